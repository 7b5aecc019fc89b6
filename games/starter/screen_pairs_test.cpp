// Games stacked on screens above and below each other never meet: a game's bodies, triggers and
// queries keep to its own screen, whatever its neighbour parks where their local units overlap.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "games/starter/fishing/fishing.h"
#include "games/starter/fishing/rubbish.h"
#include "games/starter/platformer/platformer.h"
#include "games/starter/starter_games.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

/// Writes down every contact callback its object gets from a collider of another screen.
struct CrossScreenSpy : Component {
  std::vector<std::string>* meetings = nullptr;

  void OnTriggerEnter2D(Collider2D& other) override { Check(other.gameObject()); }
  void OnTriggerStay2D(Collider2D& other) override { Check(other.gameObject()); }
  void OnCollisionEnter2D(const Collision2D& c) override { Check(*c.gameObject); }
  void OnCollisionStay2D(const Collision2D& c) override { Check(*c.gameObject); }

 private:
  void Check(const GameObject& other) {
    const int mine = Physics2D::ScreenOf(gameObject()), theirs = Physics2D::ScreenOf(other);
    if (mine != theirs)
      meetings->push_back(gameObject().name + " on " + std::to_string(mine) + " met " + other.name + " on " +
                          std::to_string(theirs));
  }
};

/// Puts a spy on every object with a collider in `root`'s tree that has none yet.
void Spy(GameObject& root, std::vector<std::string>& meetings) {
  if (root.GetComponent<Collider2D>() && !root.GetComponent<CrossScreenSpy>())
    root.AddComponent<CrossScreenSpy>()->meetings = &meetings;
  for (const auto& child : root.children()) Spy(*child, meetings);
}

std::string TestName(const std::string& title) {
  std::string out;
  for (char c : title)
    if (std::isalnum(static_cast<unsigned char>(c))) out += c;
  return out;
}

struct GamePair {
  std::string upper, lower;
  friend void PrintTo(const GamePair& p, std::ostream* os) { *os << p.upper << " over " << p.lower; }
};

class StackedGames : public ::testing::TestWithParam<GamePair> {
 protected:
  StackedGames() { RegisterGames(StarterGames()); }

  /// `top` on TV1 and TV4's neighbour TV2 gets `bottom`; below them the other way round, so each
  /// game lies over and under the other once.
  void Place(const std::string& top, const std::string& bottom) {
    first.gl().tutorialTime = 0;
    const std::string titles[4] = {top, bottom, bottom, top};
    for (int i = 0; i < 4; ++i) ASSERT_NE(rigs[i]->Place(titles[i]), nullptr) << titles[i];
  }

  TestWorld tw{5};
  ScreenRig first{tw, 0};
  std::unique_ptr<ScreenRig> others[3] = {std::make_unique<ScreenRig>(first, 1), std::make_unique<ScreenRig>(first, 2),
                                          std::make_unique<ScreenRig>(first, 3)};
  ScreenRig* rigs[4] = {&first, others[0].get(), others[1].get(), others[2].get()};
};

TEST_P(StackedGames, NeitherGameMeetsTheOthersObjects) {
  const GamePair& pair = GetParam();
  Place(pair.upper, pair.lower);
  ASSERT_TRUE(first.SkipTutorial());

  // The player taps about on all four screens for a while.
  std::vector<std::string> meetings;
  std::mt19937 taps(7);
  std::uniform_real_distribution<float> x(-kScreenHalfWidth, kScreenHalfWidth), y(-kScreenHalfHeight, kScreenHalfHeight);
  constexpr int kFrames = 60 * 15;
  for (int frame = 0; frame < kFrames; ++frame) {
    for (ScreenRig* rig : rigs) Spy(rig->screen(), meetings);
    if (frame % 20 == 0) rigs[(frame / 20) % 4]->Tap({x(taps), y(taps)});
    tw.StepFrames(1);
    if (meetings.size() > 5) break;
  }
  EXPECT_TRUE(meetings.empty()) << meetings.front();
}

// The case seen in play: Fishing on the screen below parks the rubbish of its lost lives right under
// the runner's column, where Platformer's pit and kill zone reach down into that screen.
TEST_F(StackedGames, PlatformersRunnerFallsThroughItsPitWhateverFishingParksBelow) {
  Place("Platformer", "Fishing");
  auto* platformer = static_cast<Platformer*>(first.game());
  auto* fishing = static_cast<Fishing*>(rigs[2]->game());
  ASSERT_TRUE(first.SkipTutorial());
  for (int kind = 0; kind < 2; ++kind) fishing->SpawnRubbishOf(kind)->GetComponent<Rubbish>()->QuickCatch();
  ASSERT_TRUE(tw.StepUntil([&] {
    const auto pieces = fishing->gameObject().GetComponentsInChildren<Rubbish>();
    return pieces.size() == 2 && pieces[0]->parked() && pieces[1]->parked();
  }, 60 * 10));

  // Nobody taps: the runner walks into the next pit and it costs a life.
  ASSERT_TRUE(tw.StepUntil([&] { return platformer->PlayerIsFalling(); }, 60 * 20));
  EXPECT_TRUE(tw.StepUntil([&] { return platformer->GetLives() == 2; }, 60 * 8))
      << "the runner rests at " << platformer->transform().Find("Player")->localPosition.y;
}

std::vector<GamePair> AllPairs() {
  std::vector<GamePair> pairs;
  const GameTable games = StarterGames();
  for (size_t i = 0; i < games.size(); ++i)
    for (size_t j = i + 1; j < games.size(); ++j) pairs.push_back({games[i].title, games[j].title});
  return pairs;
}

INSTANTIATE_TEST_SUITE_P(Starter, StackedGames, ::testing::ValuesIn(AllPairs()),
                         [](const ::testing::TestParamInfo<GamePair>& p) {
                           return TestName(p.param.upper) + "Over" + TestName(p.param.lower);
                         });

}  // namespace
}  // namespace qv
