/*
 * Plays Swordfight on a test screen with real taps and stepped frames, and checks what a player
 * would see and hear: arrows, marker colours, count, sounds, lives, score and prizes. The
 * fixture's helpers follow the order of a round and have to be called in that order: leave the
 * tutorial, wait for the arrows, tap the guards, then let the fight and its outcome run. Times are
 * measured from the moment an enemy exists, which the tests take as the start of a round. Later
 * fixtures reuse the same flow for tap heights and prize kinds, and a separate one runs two games
 * at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "games/arcade/swordfight/swordfight.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

// A second copy of the template's kRailY, which sits in an unnamed namespace there and cannot be
// reached from here. Move the rail and both have to change, or the taps near the line land on the
// wrong side.
constexpr float kRailLocalY = -0.55f;  // the rail's height in the screen's units
constexpr float kFirstArrowSet = 1.2f;  // from the start of a round
constexpr float kCountStarts = 3.5f;
// Follows from the count's start: eight numbers of one second each, 3.5 + 8 = 11.5.
constexpr float kFightStarts = 11.5f;

class SwordfightTest : public GameOnScreenTest<Pirate> {
 protected:
  SwordfightTest() : GameOnScreenTest(RegisterSwordfightGame, "Swordfight", 0) {}

  // A missing label gives "?" and not an empty string, so a check for an empty count fails if the
  // label itself is gone.
  std::string Text(const char* path) const {
    // The type needs its namespace here because this method's own name hides it inside the class.
    const qv::Text* t = game->transform().FindComponent<qv::Text>(path);
    return t ? t->text : "?";
  }
  std::string MainText() const { return Text("Canvas/MainText/Text"); }
  std::string Count() const { return Text("Canvas/MainText/Count"); }
  void ForgetSounds() { rig.sounds()->Forget(); }
  // The marker is the "Click" child of each arrow. The index starts at 0, while the objects are
  // named from "Arrow1".
  Color MarkerOf(int i) const { return game->arrow(i)->transform().FindComponent<SpriteRenderer>("Click")->color; }
  /// Through the tutorial to a round's start: the enemy on his way in, the arrows flashing.
  void UntilRound() {
    // A failed ASSERT leaves only the function it stands in, so these helpers have to return void
    // and the calling test carries on after the failure is recorded.
    ASSERT_TRUE(rig.SkipTutorial());
    ASSERT_TRUE(tw.StepUntil([&] { return game->enemyPirate() != nullptr; }, Frames(2.f)));
  }
  void UntilArrowsSet() { ASSERT_TRUE(tw.StepUntil([&] { return game->arrowsSet().size() == 3u; }, Frames(5.f))); }
  // Taps a full unit off the rail, clear of the boundary. Whatever is not "Up" counts as a low
  // guard.
  void Guard(const std::string& dir) { rig.Tap({0.f, dir == "Up" ? kRailLocalY + 1.f : kRailLocalY - 1.f}); }
  static std::string Other(const std::string& dir) { return dir == "Up" ? "Down" : "Up"; }
  /// Sets all three guards: right ones, or with the one at `wrong` the other way.
  void GuardAll(int wrong = -1) {
    // A guard tapped ahead of its arrow is ignored, so all three arrows have to be set before the
    // taps go in.
    UntilArrowsSet();
    // With arrows Up, Down, Up and `wrong` at 1 the taps are Up, Up, Up: only the second one
    // misses. The default of -1 matches no index, so every guard is right.
    for (int k = 0; k < 3; ++k) Guard(k == wrong ? Other(game->arrowsSet()[static_cast<size_t>(k)]) : game->arrowsSet()[static_cast<size_t>(k)]);
  }
  /// From the guards to the end of the fight and the outcome's three seconds.
  void UntilFightEnds() {
    // Clicks close when the count runs out, which is the moment the fight begins. From the third
    // arrow at 3.2 s that is about 8.3 s away, well inside the limit.
    ASSERT_TRUE(tw.StepUntil([&] { return !game->canClickNow(); }, Frames(12.f)));
    // Three seconds of the enemy's stabs, three of the outcome, and a small margin so that the
    // last frame's work is done too.
    rig.AdvanceSeconds(3.f + 3.f + 0.05f);
  }
};

// ---------------------------------------------------------------- the round

TEST_F(SwordfightTest, TheTutorialComesInTheFirstFrameAndHandsOverToARound) {
  ASSERT_NE(game, nullptr);
  tw.StepFrames(1);
  EXPECT_EQ(game->GameState(), "Tutorial");
  rig.Tap({0.f, 2.f});
  // Outside a round the list has no entries at all. Once a round opens it holds three empty
  // strings, so the two states can be told apart.
  EXPECT_TRUE(game->guards().empty()) << "taps do nothing in the tutorial";
  ASSERT_TRUE(rig.SkipTutorial());
  EXPECT_TRUE(game->gameStartedNow());
  EXPECT_EQ(game->enemyPirate(), nullptr) << "a second's wait before the first round";
  // The two steps close in on the one-second wait from both sides: no enemy at 0.9 s, one there by
  // 1.05 s.
  rig.AdvanceSeconds(0.9f);
  EXPECT_EQ(game->enemyPirate(), nullptr);
  rig.AdvanceSeconds(0.15f);
  ASSERT_NE(game->enemyPirate(), nullptr);
  EXPECT_EQ(game->GameState(), "Playing");
  GameObject& player = *game->playerPirate();
  EXPECT_EQ(player.name, "Player");
  EXPECT_EQ(player.transform().localPosition, Pirate::kPlayerAt);
  GameObject& enemy = *game->enemyPirate();
  EXPECT_EQ(enemy.name, "Enemy");
  // The pirate is built facing right, so a negative x scale turns the enemy towards the player.
  EXPECT_LT(enemy.transform().localScale.x, 0.f);
  EXPECT_GT(enemy.transform().localPosition.x, 5.f);
  EXPECT_TRUE(game->canSpawnPowerNow());
  // The walk-in: a fixed 0.05 a frame to x 0.1.
  const float x0 = enemy.transform().localPosition.x;
  tw.StepFrames(10);
  EXPECT_NEAR(enemy.transform().localPosition.x, x0 - 0.5f, 1e-3f);
  // Exact equality on a float holds only if the walk ends on the stand position itself. A walk
  // that merely stepped past it would run into the 200-frame limit.
  ASSERT_TRUE(tw.StepUntil([&] { return enemy.transform().localPosition.x == Pirate::kEnemyStandX; }, 200));
  EXPECT_FLOAT_EQ(enemy.transform().localPosition.y, -0.55f);
}

TEST_F(SwordfightTest, ArrowsSettleOneASecondThenTheCountRunsEightToOneAndTheFightFollows) {
  UntilRound();
  const float roundStart = Time::time;
  ForgetSounds();
  ASSERT_TRUE(tw.StepUntil([&] { return game->canClickNow(); }, Frames(2.f)));
  EXPECT_NEAR(Time::time - roundStart, kFirstArrowSet, 0.03f);
  EXPECT_EQ(game->arrowsSet().size(), 1u);
  EXPECT_EQ(MainText(), "Defend");
  EXPECT_EQ(Sounded("arr"), 1);
  UntilArrowsSet();
  // One arrow a second after the first: 1.2, 2.2 and 3.2 s.
  EXPECT_NEAR(Time::time - roundStart, kFirstArrowSet + 2.f, 0.03f);
  for (int i = 0; i < 3; ++i) {
    const Sprite* s = game->arrow(i)->GetComponent<SpriteRenderer>()->sprite;
    EXPECT_EQ(s, Resources::Load<Sprite>(game->arrowsSet()[static_cast<size_t>(i)] == "Up" ? "Sprites/Pirate/Up"
                                                                                           : "Sprites/Pirate/Down"));
  }
  std::vector<std::string> counts;
  ASSERT_TRUE(tw.StepUntil(
      [&] {
        // This runs once per step, so a number is stored only when the label differs from the last
        // one stored, and the blank label before the count is skipped.
        if (!Count().empty() && (counts.empty() || counts.back() != Count())) {
          if (counts.empty()) {
            EXPECT_NEAR(Time::time - roundStart, kCountStarts, 0.03f);
          }
          counts.push_back(Count());
          // Prizes may still be asked for while 3 shows and are refused from 2 on.
          if (Count() == "2") {
            EXPECT_FALSE(game->canSpawnPowerNow());
          }
          if (Count() == "3") {
            EXPECT_TRUE(game->canSpawnPowerNow());
          }
        }
        // The end is tested after the recording above, so a number that appears in a step is
        // stored before the wait can stop.
        return !game->canClickNow();
      },
      Frames(10.f)));
  EXPECT_EQ(counts, (std::vector<std::string>{"8", "7", "6", "5", "4", "3", "2", "1"}));
  EXPECT_NEAR(Time::time - roundStart, kFightStarts, 0.03f);
  EXPECT_EQ(Count(), "");
}

struct TapCase {
  // Becomes part of the test's name, where GoogleTest allows no spaces or punctuation; hence
  // "OnTheLine".
  const char* label;
  float localY;
  const char* dir;
};
// GoogleTest finds this by argument lookup and prints the label in failures instead of the
// struct's raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.label; }

class SwordfightTaps : public SwordfightTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(SwordfightTaps, TheRailSplitsHighGuardsFromLowOnes) {
  const TapCase& c = GetParam();
  UntilRound();
  ASSERT_TRUE(tw.StepUntil([&] { return game->canClickNow(); }, Frames(2.f)));
  rig.Tap({1.f, c.localY});
  EXPECT_EQ(game->guards()[0], c.dir);
}

// The middle pair pins the comparison: exactly -0.55 is high and -0.56 is low, so "at or above"
// cannot turn into "above" unnoticed.
INSTANTIATE_TEST_SUITE_P(Heights, SwordfightTaps,
                         ::testing::Values(TapCase{"Above", 2.f, "Up"}, TapCase{"OnTheLine", kRailLocalY, "Up"},
                                           TapCase{"JustBelow", kRailLocalY - 0.01f, "Down"},
                                           TapCase{"Deck", -3.f, "Down"}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(SwordfightTest, GuardsFollowTheArrowsAsTheySettleAndCannotBeChanged) {
  UntilRound();
  Guard("Up");
  EXPECT_EQ(game->guards(), (std::vector<std::string>{"", "", ""})) << "before the first arrow";
  ASSERT_TRUE(tw.StepUntil([&] { return game->canClickNow(); }, Frames(2.f)));
  // An arrow without a guard keeps the neutral marker; the colour changes only when its guard is
  // judged.
  EXPECT_EQ(MarkerOf(1), HtmlColor("#B3A8A8A8"));
  const std::string first = game->arrowsSet()[0];
  Guard(first);
  EXPECT_EQ(MarkerOf(0), HtmlColor("#84FF8A80")) << "green at once";
  // One arrow is set and its guard is already given, so this tap has no arrow to answer and has to
  // be dropped, not saved for the second.
  Guard("Up");
  EXPECT_EQ(game->guards()[1], "") << "not ahead of the arrows";
  ASSERT_TRUE(tw.StepUntil([&] { return game->arrowsSet().size() == 2u; }, Frames(2.f)));
  Guard(Other(game->arrowsSet()[1]));
  EXPECT_EQ(MarkerOf(1), HtmlColor("#FF838D80")) << "red at once";
  UntilArrowsSet();
  Guard(game->arrowsSet()[2]);
  Guard(Other(game->arrowsSet()[2]));  // a fourth input changes nothing
  EXPECT_EQ(game->guards()[0], first);
  EXPECT_EQ(game->guards()[1], Other(game->arrowsSet()[1]));
  EXPECT_EQ(game->guards()[2], game->arrowsSet()[2]);
}

TEST_F(SwordfightTest, AMissingGuardAtFourHurriesWithIconAndSoundAndAllThreeMadeDoNot) {
  UntilRound();
  GuardAll();
  ForgetSounds();
  // The 4 comes at 3.5 + 4 = 7.5 s into the round, long after the third arrow, so a guard missing
  // by then is really late.
  ASSERT_TRUE(tw.StepUntil([&] { return Count() == "4"; }, Frames(10.f)));
  EXPECT_EQ(Sounded("Warning"), 0);
  EXPECT_NE(MainText(), "Hurry!");
  UntilFightEnds();
  // Next round: only two guards.
  UntilArrowsSet();
  Guard(game->arrowsSet()[0]);
  Guard(game->arrowsSet()[1]);
  ForgetSounds();
  ASSERT_TRUE(tw.StepUntil([&] { return Count() == "4"; }, Frames(10.f)));
  EXPECT_EQ(MainText(), "Hurry!");
  EXPECT_EQ(Sounded("Warning"), 1);
  EXPECT_TRUE(game->transform().FindChild("Canvas/MainText/HurryIcon")->activeSelf());
}

// ---------------------------------------------------------------- the fight

TEST_F(SwordfightTest, ThreeGoodGuardsClashThriceWinTwoHundredAndBringANewEnemy) {
  UntilRound();
  // The reference turns false once its object is destroyed, which is how the fading out is checked
  // below without touching a dead object.
  const Ref<GameObject> first = game->enemyPirate();
  const Color firstCoat = first->transform().FindComponent<SpriteRenderer>("Body")->color;
  GuardAll();
  ASSERT_TRUE(tw.StepUntil([&] { return !game->canClickNow(); }, Frames(12.f)));
  ForgetSounds();
  // Each stab clip lasts 0.9 s with its sword check at 0.45 s, so three of them fit into the three
  // seconds.
  rig.AdvanceSeconds(3.05f);
  EXPECT_EQ(Sounded("swordclash"), 3) << "one clash per parried stab";
  EXPECT_EQ(Sounded("bleed"), 0);
  rig.AdvanceSeconds(1.f);
  EXPECT_EQ(rig.gl().Count("AddScore(200)"), 1);
  EXPECT_EQ(Sounded("dead"), 1);
  Transform* canvas = game->transform().Find("Canvas");
  // The unwanted text would have no known path, so the canvas's direct children are searched by
  // content.
  for (int i = 0; i < canvas->childCount(); ++i) {
    const qv::Text* t = canvas->GetChild(i)->gameObject().GetComponent<qv::Text>();
    EXPECT_FALSE(t && t->text == "+200") << "no point text";
  }
  rig.AdvanceSeconds(1.1f);
  EXPECT_FALSE(first) << "faded out within about a second";
  EXPECT_EQ(game->GetLives(), 3);
  ASSERT_TRUE(tw.StepUntil([&] { return game->enemyPirate() != nullptr; }, Frames(2.f)));
  EXPECT_GT(game->enemyPirate()->transform().localPosition.x, 5.f);
  (void)firstCoat;
}

TEST_F(SwordfightTest, OneBadGuardBleedsCostsALifeAndTheSameEnemyParriesTheCounterStabs) {
  UntilRound();
  const Ref<GameObject> enemy = game->enemyPirate();
  // Only the second guard is wrong, which gives two clashes and one cut.
  GuardAll(1);
  ASSERT_TRUE(tw.StepUntil([&] { return !game->canClickNow(); }, Frames(12.f)));
  ForgetSounds();
  rig.AdvanceSeconds(3.05f);
  EXPECT_EQ(Sounded("swordclash"), 2);
  EXPECT_EQ(Sounded("bleed"), 1);
  EXPECT_EQ(Sounded("dead"), 1);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(Sounded("lostlife"), 1);
  EXPECT_TRUE(game->enemyParries());
  ForgetSounds();
  // The second half of the fight: the player strikes back, but while the enemy parries, these
  // stabs clash and earn nothing. The flag is cleared before the next round.
  rig.AdvanceSeconds(3.f);
  EXPECT_EQ(Sounded("swordclash"), 3) << "every counter-stab is parried";
  EXPECT_FALSE(game->enemyParries());
  EXPECT_EQ(rig.gl().Count("AddScore(200)"), 0);
  EXPECT_TRUE(enemy);
  EXPECT_EQ(game->enemyPirate(), enemy.Get());
  EXPECT_EQ(game->guards(), (std::vector<std::string>{"", "", ""})) << "a new round";
  // The skull "3" turned solid.
  EXPECT_EQ(game->transform().FindComponent<SpriteRenderer>("Skulls/3")->color, Color::white());
  // Skulls turn solid from "3" down to "1", so after one lost life the second still has the
  // half-transparent tint from the template.
  EXPECT_EQ(game->transform().FindComponent<SpriteRenderer>("Skulls/2")->color, HtmlColor("#FFFFFF80"));
}

TEST_F(SwordfightTest, EveryStabSoundsEvenWhenTheSameStabComesTwiceInARow) {
  UntilRound();
  // Rounds until one has the same direction twice in a row (three rounds in four do).
  bool repeated = false;
  // Only Up-Down-Up and Down-Up-Down have no repeat, 2 of 8 orders. With even chances, eight
  // rounds without one come up once in 4^8 = 65536 runs.
  for (int round = 0; round < 8 && !repeated; ++round) {
    GuardAll();
    // A copy, because the next round starts the arrow list afresh. On a repeat the same stab clip
    // plays twice running, and its event has to fire both times.
    const std::vector<std::string> dirs = game->arrowsSet();
    repeated = dirs[0] == dirs[1] || dirs[1] == dirs[2];
    ASSERT_TRUE(tw.StepUntil([&] { return !game->canClickNow(); }, Frames(12.f)));
    ForgetSounds();
    rig.AdvanceSeconds(3.05f);
    EXPECT_EQ(Sounded("swordclash"), 3) << dirs[0] << dirs[1] << dirs[2];
    rig.AdvanceSeconds(3.f);
    ASSERT_TRUE(tw.StepUntil([&] { return game->enemyPirate() != nullptr; }, Frames(2.f)));
  }
  EXPECT_TRUE(repeated);
}

TEST_F(SwordfightTest, NoGuardsAtAllCostOneLifeAndThreeLostRoundsEndTheRunWithNoFourth) {
  UntilRound();
  for (int round = 0; round < 3; ++round) {
    // Clicks are also closed between rounds, so the wait for them to open comes first; without it
    // the next wait could end at once, before the round had begun.
    ASSERT_TRUE(tw.StepUntil([&] { return game->canClickNow(); }, Frames(5.f)));
    ASSERT_TRUE(tw.StepUntil([&] { return !game->canClickNow(); }, Frames(12.f)));
    rig.AdvanceSeconds(3.05f);
    // A round costs one life however many guards were missed: 2, 1, then 0.
    EXPECT_EQ(game->GetLives(), 2 - round);
  }
  EXPECT_EQ(rig.gl().gameOvers, 1);
  // The lost round plays out, but no new round opens.
  ForgetSounds();
  rig.AdvanceSeconds(3.f);
  EXPECT_EQ(Sounded("swordclash"), 3);
  // Longer than the 1.2 s a new round needs for its first arrow, so the silence shows that none
  // was opened.
  rig.AdvanceSeconds(5.f);
  EXPECT_FALSE(game->canClickNow());
  EXPECT_TRUE(game->arrowsSet().size() == 3u) << "the last round's arrows stay";
  EXPECT_EQ(Sounded("arr"), 0);
  // A life lost at none does nothing.
  game->LostLife();
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  for (const char* s : {"Skulls/1", "Skulls/2", "Skulls/3"})
    EXPECT_EQ(game->transform().FindComponent<SpriteRenderer>(s)->color, Color::white());
}

TEST_F(SwordfightTest, ALifeWonBackFadesTheSkullThatTurnedLast) {
  UntilRound();
  EXPECT_TRUE(WarnsAtTheLastLifeUntilOneIsWon(*game));
  EXPECT_EQ(game->transform().FindComponent<SpriteRenderer>("Skulls/2")->color, HtmlColor("#FFFFFF80"));
  EXPECT_EQ(game->transform().FindComponent<SpriteRenderer>("Skulls/3")->color, Color::white());
  // One life is missing here, so the second call would make 4; the total stays at 3.
  game->ExtraLife();
  game->ExtraLife();
  EXPECT_EQ(game->GetLives(), 3);
}

// ---------------------------------------------------------------- prizes

class SwordfightPrize : public SwordfightTest, public ::testing::WithParamInterface<PrizeOutcome> {};

TEST_P(SwordfightPrize, RidesOnTheEnemyAndIsWonWithHimOrLostWithTheRound) {
  const PrizeOutcome& c = GetParam();
  rig.gl().applyLife = false;
  // Asked for before there is an enemy, so the prize has to wait and appear with him.
  AskFor(*game, c.kind);
  UntilRound();
  tw.StepFrames(1);
  const Ref<GameObject>& slot = SlotOf(*game, c.kind);
  ASSERT_TRUE(Game::Alive(slot));
  // `slot` is the game's own reference and may change later. This copy keeps hold of the very
  // object that has to be gone at the end.
  const Ref<GameObject> prize = slot;
  EXPECT_EQ(prize->name, PrizeName(c.kind));
  EXPECT_EQ(prize->transform().parent()->gameObject().name, "PowerPos");
  EXPECT_EQ(prize->transform().parent()->parent(), &game->enemyPirate()->transform());
  EXPECT_EQ(prize->transform().localPosition, Vector3(0.f, 0.f, 0.f));
  // The enemy is mirrored by a negative x scale, so the prize needs a negative one of its own for
  // the product to come out positive.
  EXPECT_GT(prize->transform().lossyScale().x, 0.f) << "its picture reads the right way round";
  EXPECT_TRUE(DrawnOn(*prize, "TV1"));
  EXPECT_EQ(Sounded(c.kind.coin ? "coinspawn" : "powerup"), 1);
  rig.gl().calls.clear();
  // No wrong guard wins the round and the prize; a wrong first guard loses both.
  GuardAll(c.won ? -1 : 0);
  UntilFightEnds();
  EXPECT_FALSE(Game::Alive(prize));
  EXPECT_TRUE(Settled(rig, c));
  EXPECT_FALSE(game->spawnCoinCR);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SwordfightPrize, ::testing::ValuesIn(AllPrizeOutcomes()), PrizeLabel);

TEST_F(SwordfightTest, ACoinAndAPowerUpSitApartAndASettledCoinLetsTheNextOneCome) {
  UntilRound();
  game->SpawnCoin("");
  game->SpawnPowerup("Slow");
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedCoin));
  ASSERT_TRUE(Game::Alive(game->spawnedPower));
  // A prize alone sits at the centre of "PowerPos"; two together move a quarter unit to either
  // side.
  EXPECT_EQ(game->spawnedCoin->transform().localPosition, Vector3(0.25f, 0.f, 0.f));
  EXPECT_EQ(game->spawnedPower->transform().localPosition, Vector3(-0.25f, 0.f, 0.f));
  GuardAll();
  UntilFightEnds();
  EXPECT_EQ(rig.gl().coinsCollected, 1);
  EXPECT_EQ(rig.gl().powerupsStarted, std::vector<std::string>{"Slow"});
  // The next round: a settled coin does not block the next one.
  game->SpawnCoin("");
  tw.StepFrames(1);
  EXPECT_TRUE(Game::Alive(game->spawnedCoin));
  // A power-up asked for once the count shows 2 waits for the next round.
  ASSERT_TRUE(tw.StepUntil([&] { return Count() == "2"; }, Frames(12.f)));
  game->SpawnPowerup("Points");
  tw.StepFrames(1);
  EXPECT_FALSE(Game::Alive(game->spawnedPower));
  // The 2 appears at 9.5 s and the fight starts at 11.5 s, so there is still time to guard and win
  // this round.
  GuardAll();
  UntilFightEnds();
  EXPECT_EQ(rig.gl().coinsCollected, 2);
  EXPECT_TRUE(Game::Alive(game->spawnedPower)) << "on the new enemy";
  EXPECT_FALSE(game->spawnPowerCR);
}

// ---------------------------------------------------------------- two screens

class SwordfightScreens : public SameGameOnTwoScreensTest<Pirate> {
 protected:
  SwordfightScreens() : SameGameOnTwoScreensTest(RegisterSwordfightGame, "Swordfight", 0, 2, 2) {}
};

TEST_F(SwordfightScreens, EachGameSplitsTapsAtItsOwnRail) {
  ASSERT_TRUE(upper.SkipTutorial());
  ASSERT_TRUE(tw.StepUntil([&] { return a->canClickNow() && b->canClickNow(); }, 60 * 4));
  EXPECT_NE(a->tapLine(), b->tapLine());
  // Each tap is given in its own screen's units, at -0.55 + 0.3 = -0.25, just above that screen's
  // rail. A rail height shared between the games would misjudge one of them.
  upper.Tap({0.f, kRailLocalY + 0.3f});
  lower.Tap({0.f, kRailLocalY + 0.3f});
  EXPECT_EQ(a->guards()[0], "Up");
  EXPECT_EQ(b->guards()[0], "Up") << "high on its own screen, though far below the other's rail";
}

// ---------------------------------------------------------------- the picture

TEST_F(SwordfightTest, PicturesOfTheGuardsAndTheFightAreWritten) {
  rig.DrawThisScreen();
  game->SpawnCoin("");
  game->SpawnPowerup("Points");
  UntilRound();
  // The wrong third guard puts both marker colours into the first picture.
  GuardAll(2);
  rig.AdvanceSeconds(1.f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "swordfight_guards.png"), "");
  ASSERT_TRUE(tw.StepUntil([&] { return !game->canClickNow(); }, Frames(12.f)));
  // The stab's furthest point, kStabHit in the template, so the picture catches the blades as they
  // meet.
  rig.AdvanceSeconds(0.45f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "swordfight_fight.png"), "");
}

}  // namespace
}  // namespace qv
