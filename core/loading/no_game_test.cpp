/*
 * Runs a NoGame loading screen in a simulated world and checks what it shows, what it plays and
 * which title it hands over. LoadingRig places the screen, starts its routines on the run
 * controller of the rig, and steps frames while noting each change of the cartridge title. A run
 * counts as finished when the controller's placements list is no longer empty. The tests cover the
 * roulette alone, the loading bar that leads into it, and pick-list updates that arrive at
 * different stages. Time::timeScale is global, so the rig sets it to 1 at both ends of its life.
 */
#include "core/loading/no_game.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/catalogue/utilities.h"
#include "core/loading/game_base_content.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

std::vector<std::string> Starters() {
  return {Utilities::starterGames.begin(), Utilities::starterGames.end()};
}

bool Has(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// A loading screen on one screen, and what it showed spin by spin.
struct LoadingRig {
  explicit LoadingRig(uint32_t seed = 1, float frameStep = World::kFrameStep) : tw(seed, frameStep), rig(tw, 2) {
    RegisterGameBaseContent();
    Time::timeScale = 1.f;
    noGame = static_cast<NoGame*>(rig.PlaceTemplate("Prefabs/Games/NoGame", "NoGame"));
  }
  // timeScale outlives the rig, so it is restored here even when a failed ASSERT leaves a test
  // early.
  ~LoadingRig() { Time::timeScale = 1.f; }

  Text* CartText() const { return noGame->transform().FindComponent<Text>("Canvas/CartText/Text"); }

  // Notes once before any frame is stepped, so that a title put up as the routine starts is
  // recorded too.
  void StartRoulette(std::vector<std::string> loaded, std::vector<std::string> unlocked) {
    rig.gl().StartRoutine(noGame->RandomGameChoice(std::move(loaded), std::move(unlocked)));
    Note();
  }
  // Records the title on show whenever it changes.
  void Note() {
    NoGame* g = ref.Get() ? ref.Get() : noGame;
    const std::string& now = g->transform().FindComponent<Text>("Canvas/CartText/Text")->text;
    // Empty text and a title equal to the last one noted are dropped: "", "Duel", "Duel",
    // "Archery" leaves Duel and Archery. The list therefore counts changes, not draws.
    if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
  }
  // Steps singly because Note sees only the text left at the end of a step; one call of many
  // frames would skip the titles in between.
  void StepNoting(int frames) {
    for (int i = 0; i < frames; ++i) {
      tw.StepFrames(1);
      Note();
    }
  }
  // The limit is counted in frames at 60 to the second, so 20 gives 1200 steps whatever frame step
  // the rig was built with.
  bool RunUntilPlaced(float maxSeconds = 20.f) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60.f); ++i) {
      if (!rig.gl().placements.empty()) return true;
      StepNoting(1);
    }
    // Looks once more because the last step of the loop may have been the one that placed the
    // game.
    return !rig.gl().placements.empty();
  }
  int Blips() const {
    const auto& s = rig.sounds()->sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), "blip"));
  }

  // Must stay declared before rig: members are built in this order, and rig is constructed from
  // tw.
  TestWorld tw;
  ScreenRig rig;
  NoGame* noGame = nullptr;
  Ref<NoGame> ref;
  std::vector<std::string> shown;
};

TEST(LoadingScreen, WhenCreatedItHidesTheCartridgeTitleAndBarAndKnowsEveryCartridge) {
  LoadingRig r;
  const Transform& t = r.noGame->transform();
  EXPECT_FALSE(t.FindChild("Canvas/CartImg")->activeSelf());
  EXPECT_FALSE(t.FindChild("Canvas/CartText/Text")->activeSelf());
  EXPECT_FALSE(t.FindChild("Canvas/LoadingBar")->activeSelf());
  // Walks the whole catalogue, so a title added there without a sprite fails here under its own
  // name.
  for (const auto& info : Utilities::overallGameInfo()) {
    const Sprite* s = r.noGame->LoadSprite(info.GetTitle());
    ASSERT_NE(s, nullptr) << info.GetTitle();
    EXPECT_EQ(s->name, info.GetTitle());
  }
  EXPECT_NE(r.noGame->LoadSprite("Locked"), nullptr);
  EXPECT_EQ(r.noGame->LoadSprite("Nothing"), nullptr);
}

TEST(LoadingScreen, TheRouletteNeverGivesTheOutgoingTitleAnotherScreensTitleOrARepeat) {
  const std::vector<std::string> unlocked = Starters();
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    LoadingRig r(seed);
    r.rig.gl().unlocked = unlocked;
    // The outgoing title (listed still) and the three other screens' titles.
    const std::vector<std::string> loaded = {"Archery", "Duel", "Fishing", "Crossing"};
    std::vector<std::string> given = unlocked;
    r.StartRoulette(loaded, given);
    ASSERT_TRUE(r.RunUntilPlaced()) << seed;
    EXPECT_EQ(given, unlocked) << "the run's list is the run's";
    EXPECT_EQ(r.rig.gl().unlocked, unlocked);
    // Note merges equal neighbours, so the count reaches kSpinCount only if each spin put up a
    // title different from the one before.
    ASSERT_EQ(r.shown.size(), static_cast<size_t>(NoGame::kSpinCount)) << seed;
    for (size_t i = 0; i < r.shown.size(); ++i) {
      EXPECT_FALSE(Has(loaded, r.shown[i])) << seed << ": " << r.shown[i];
      if (i > 0) {
        EXPECT_NE(r.shown[i], r.shown[i - 1]) << seed;
      }
    }
    ASSERT_EQ(r.rig.gl().placements.size(), 1u);
    EXPECT_EQ(r.rig.gl().placements[0].screen, "TV3");
    EXPECT_EQ(r.rig.gl().placements[0].title, r.shown.back());
    EXPECT_EQ(r.Blips(), NoGame::kSpinCount);
    const auto& s = r.rig.sounds()->sounds();
    EXPECT_EQ(std::count(s.begin(), s.end(), "gameloaded"), 1);
  }
}

TEST(LoadingScreen, TheRouletteTakesAboutFourAndAHalfRealSecondsThenFlashesAndFades) {
  LoadingRig r;
  r.StartRoulette({}, Starters());
  // 28 spins (4.186 s) and the last wait (0.3 s), each wait ending on a frame.
  int frames = 0;
  // The cap of 1000 frames keeps a roulette that never settles from hanging the test; it would
  // then read about 16.7 s and fail the upper bound.
  while (r.noGame->IsChoosing() && frames < 1000) {
    r.StepNoting(1);
    ++frames;
  }
  const float chosenAt = static_cast<float>(frames) / 60.f;
  EXPECT_GE(chosenAt, 4.48f);
  // Each of the 29 waits can overrun by up to one frame, hence 29/60 s of slack: 4.486 s may grow
  // to about 4.97 s, or 298 frames.
  EXPECT_LE(chosenAt, 4.486f + 29.f / 60.f);
  // Flash in and out (0.4 s), a second's hold, a third of a second's fade: then the hand-over.
  while (r.rig.gl().placements.empty() && frames < 2000) {
    r.StepNoting(1);
    ++frames;
  }
  const float placedAfter = static_cast<float>(frames) / 60.f - chosenAt;
  // The parts add up to about 1.733 s. The window runs from about 1.713 s, roughly one frame
  // early, to 1.833 s, six frames late.
  EXPECT_GE(placedAfter, 0.4f + 1.f + 1.f / 3.f - 0.02f);
  EXPECT_LE(placedAfter, 0.4f + 1.f + 1.f / 3.f + 0.1f);
  ASSERT_EQ(r.rig.gl().placements.size(), 1u);
  EXPECT_EQ(r.CartText()->color, Color::clear());
}

// Archery is on a screen already, which leaves Duel for each spin. Blips are counted here because
// Note would record the unchanging title just once.
TEST(LoadingScreen, WithOneCandidateTheRouletteTakesIt) {
  LoadingRig r;
  r.StartRoulette({"Archery"}, {"Archery", "Duel"});
  ASSERT_TRUE(r.RunUntilPlaced());
  EXPECT_EQ(r.rig.gl().placements[0].title, "Duel");
  EXPECT_EQ(r.Blips(), NoGame::kSpinCount);
}

TEST(LoadingScreen, WithNoCandidateTheRouletteWaitsUntilTheProfileGivesOne) {
  LoadingRig r;
  r.StartRoulette({}, {});  // the profile has not been taken yet
  // Ten seconds at 60 frames each, more than twice a full roulette, so the absence of blips shows
  // that no spin began.
  r.StepNoting(600);
  EXPECT_TRUE(r.rig.gl().placements.empty());
  EXPECT_EQ(r.Blips(), 0);
  // The routine was started with empty lists, so these titles can reach it only through the run
  // controller. With Duel on a screen, Archery and Fishing remain.
  r.rig.gl().unlocked = {"Archery", "Duel", "Fishing"};
  r.rig.gl().onScreens = {"Duel"};
  ASSERT_TRUE(r.RunUntilPlaced());
  EXPECT_NE(r.rig.gl().placements[0].title, "Duel");
  for (const std::string& s : r.shown) EXPECT_NE(s, "Duel");
}

TEST(LoadingScreen, APickListUpdateDuringTheSpinsGoesOnWithoutTheNewTitle) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    LoadingRig r(seed);
    r.StartRoulette({"Archery"}, Starters());
    // One second in, well inside the 4.186 s of spins; the two asserts below confirm that the
    // update really cuts into them.
    r.StepNoting(60);
    const int cut = r.noGame->StoredRandIndex();
    ASSERT_GT(cut, 0);
    ASSERT_LT(cut, NoGame::kSpinCount);
    r.noGame->UpdatePickList("Platformer");
    // Platformer may rightly have been shown before the update, so only titles noted from this
    // index on are checked.
    const size_t before = r.shown.size();
    ASSERT_TRUE(r.RunUntilPlaced());
    for (size_t i = before; i < r.shown.size(); ++i) EXPECT_NE(r.shown[i], "Platformer") << seed;
    EXPECT_NE(r.rig.gl().placements[0].title, "Platformer");
    EXPECT_NE(r.rig.gl().placements[0].title, "Archery");
    EXPECT_EQ(r.Blips(), NoGame::kSpinCount + 1);  // the cut spin is spun again
  }
}

TEST(LoadingScreen, AnUpdateInTheLastWaitNamingTheChoiceDrawsAgain) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    LoadingRig r(seed);
    r.StartRoulette({}, Starters());
    // A full spin count while the screen is still choosing marks the last 0.3 s wait: a title is
    // drawn but not yet final.
    ASSERT_TRUE(r.tw.StepUntil([&] { return r.noGame->StoredRandIndex() == NoGame::kSpinCount; }));
    ASSERT_TRUE(r.noGame->IsChoosing());
    const std::string taken = r.noGame->StoredGameChoice();
    r.noGame->UpdatePickList(taken);
    ASSERT_TRUE(r.RunUntilPlaced());
    EXPECT_NE(r.rig.gl().placements[0].title, taken) << seed;
  }
}

TEST(LoadingScreen, AnUpdateNamingTheFlashingTitleRepicksOnce) {
  LoadingRig r;
  r.StartRoulette({}, Starters());
  ASSERT_TRUE(r.tw.StepUntil([&] { return !r.noGame->IsChoosing(); }));
  // Three frames are 0.05 s, early in the 0.4 s flash.
  r.StepNoting(3);  // flashing now
  const std::string taken = r.noGame->StoredGameChoice();
  r.noGame->UpdatePickList(taken);
  ASSERT_TRUE(r.RunUntilPlaced());
  EXPECT_NE(r.rig.gl().placements[0].title, taken);
  // The extra blip shows that the replacement costs a single draw, not a new round of spins.
  EXPECT_EQ(r.Blips(), NoGame::kSpinCount + 1);
  EXPECT_TRUE(Has(r.noGame->StoredGamesLoaded(), taken));
}

TEST(LoadingScreen, TheLoadingBarFillsFromRedThroughYellowToGreenInFifteenSeconds) {
  LoadingRig r;
  r.rig.gl().unlocked = Starters();
  r.rig.gl().onScreens = {"Archery"};
  r.rig.gl().StartRoutine(r.noGame->CountdownToGame({"Archery"}));
  const Transform& t = r.noGame->transform();
  Text* main = t.FindComponent<Text>("Canvas/MainText/Text");
  auto* fill = t.FindComponent<SpriteRenderer>("Canvas/LoadingBar/BarFill");
  EXPECT_TRUE(r.noGame->IsLoading());
  EXPECT_TRUE(main->gameObject().activeSelf());
  EXPECT_EQ(main->text, "Loading.");
  EXPECT_TRUE(t.FindChild("Canvas/LoadingBar")->activeSelf());
  r.tw.AdvanceSeconds(0.55f);
  EXPECT_EQ(main->text, "Loading..");
  // Brings the total to 7.5 s, half of the fifteen, where the bar should be yellow and half its
  // full width.
  r.tw.AdvanceSeconds(7.5f - 0.55f);
  EXPECT_NEAR(fill->color.g, Color::barYellow().g, 0.02f);
  EXPECT_NEAR(fill->transform().localScale.x, NoGame::kBarScaleFull / 2.f, 0.03f);
  // Now at 14.9 s, just short of the end; the next step of 0.15 s crosses it.
  r.tw.AdvanceSeconds(7.4f);
  EXPECT_GT(fill->color.g, 0.98f);
  EXPECT_LT(fill->color.r, 0.05f);
  EXPECT_TRUE(r.noGame->IsLoading());
  r.tw.AdvanceSeconds(0.15f);
  EXPECT_FALSE(r.noGame->IsLoading());
  EXPECT_FALSE(main->gameObject().activeSelf());
  EXPECT_FALSE(r.noGame->IsChoosing());
  // The roulette does not follow the bar at once: it is still idle at 15.05 s and has begun by
  // 15.6 s.
  r.tw.AdvanceSeconds(0.55f);
  EXPECT_TRUE(r.noGame->IsChoosing());
  EXPECT_TRUE(Has(r.noGame->StoredGamesLoaded(), "Archery"));
}

TEST(LoadingScreen, TheRouletteAfterTheBarLeavesOutTitlesPlacedWhileItFilled) {
  LoadingRig r;
  r.rig.gl().unlocked = Starters();
  r.rig.gl().onScreens = {"Archery"};
  r.rig.gl().StartRoutine(r.noGame->CountdownToGame(r.rig.gl().onScreens));
  r.tw.AdvanceSeconds(5.f);
  // Changed a third of the way through the bar, after the routine got its own list, so the
  // roulette has to read the controller's list again when it starts.
  r.rig.gl().onScreens = {"Archery", "Duel", "Fishing"};  // placed elsewhere meanwhile
  ASSERT_TRUE(r.RunUntilPlaced(30.f));
  EXPECT_EQ(r.noGame->StoredGamesLoaded(), r.rig.gl().onScreens);
  for (const std::string& title : r.shown) EXPECT_TRUE(title != "Duel" && title != "Fishing") << title;
  EXPECT_FALSE(Has(r.rig.gl().onScreens, r.rig.gl().placements[0].title));
}

TEST(LoadingScreen, DuringAPauseNothingMoves) {
  LoadingRig r;
  r.StartRoulette({}, Starters());
  r.StepNoting(30);
  const int at = r.noGame->StoredRandIndex();
  // Frames go on being stepped at scale zero, so the spin index can stay put only if the waits
  // follow scaled time.
  Time::timeScale = 0.f;
  r.StepNoting(600);
  EXPECT_EQ(r.noGame->StoredRandIndex(), at);
  Time::timeScale = 1.f;
  ASSERT_TRUE(r.RunUntilPlaced());
}

// Two entries but one distinct title: a draw that insisted on a different title because the list
// holds two would never end.
TEST(LoadingScreen, RepeatedTitlesInTheProfileCannotKeepTheRouletteDrawing) {
  LoadingRig r;
  r.StartRoulette({}, {"Duel", "Duel"});
  ASSERT_TRUE(r.RunUntilPlaced());
  EXPECT_EQ(r.rig.gl().placements[0].title, "Duel");
}

TEST(LoadingScreen, TheBarFlashAndFadeEndWhateverTheFrameStep) {
  // All but the first step are longer than the flash or the fade, and 2 s exceeds both and the
  // hold together, so a single frame can jump past their ends.
  for (float step : {0.25f, 0.9f, 2.f}) {
    LoadingRig r(1, step);
    r.rig.gl().unlocked = Starters();
    r.rig.gl().StartRoutine(r.noGame->CountdownToGame({}));
    ASSERT_TRUE(r.tw.StepUntil([&] { return !r.rig.gl().placements.empty(); }, 400)) << step;
  }
}

TEST(LoadingScreen, ItsGameOperationsDoNothing) {
  LoadingRig r;
  r.noGame->Click({0.f, 0.f});
  r.noGame->SpawnCoin("");
  r.noGame->SpawnPowerup("Life");
  r.noGame->ClearScreen();
  // The screen is still queried below, so this call must leave the object alive.
  r.noGame->DestroyGame();
  EXPECT_EQ(r.rig.gl().Count("MissedCoin"), 0);
  EXPECT_EQ(r.rig.gl().Count("MissedPowerup"), 0);
  EXPECT_EQ(r.noGame->GameState(), "");
}

}  // namespace
}  // namespace qv
