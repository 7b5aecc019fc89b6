/*
 * Tests the shared game frame by playing a tiny game on a simulated screen. The Frame fixture
 * registers a prefab holding FrameGame, places it through ScreenRig, and the tests call the game's
 * methods, which forward to the frame functions. Routines and removals need time, so tests step
 * frames or advance seconds before checking their results. What the run was told is read from
 * rig.gl(), what was played from rig.sounds(), and the rest from the game's own fields. Two
 * table-driven suites run one body over many rows, for the prize slot and for the lives.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/game/game_template.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/ui/text.h"
#include "games/frame/game_clock.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/prize_slots.h"
#include "games/frame/scoring.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

// A game built on the frame: prizes on its "PowerPos" once it may host, pairs 0.3 apart.
class FrameGame final : public Game {
 public:
  // Both flags must be true for a prize to be placed; tests clear one of them to keep a request
  // waiting.
  bool canSpawnPowerup = true;
  bool gameStarted = true;
  frame::PrizeRules rules;
  void Awake() override {
    InitText();
    InitTutorial();
    // The flags are read through this at the time of each call, so a change made while a prize is
    // waiting takes effect.
    rules.mayHost = [this] { return canSpawnPowerup && gameStarted; };
    rules.chooseCarrier = [this](bool) {
      Transform* t = transform().Find("PowerPos");
      // Gives null when the game has no "PowerPos", as in the Archery prefab of the layer test.
      return t ? &t->gameObject() : nullptr;
    };
    rules.place = frame::PairApart({0.f, 0.3f});
    // An arbitrary order that the placed-prize test looks for on the coin's renderer.
    rules.sortingOrder = 7;
  }
  void Click(Vector2) override {}
  void StartLevel() override {}
  void SpawnPowerup(const std::string& powerupName) override { frame::RequestPowerup(*this, powerupName, rules); }
  void SpawnCoin(const std::string& fake) override { frame::RequestCoin(*this, fake, rules); }
  void ExtraLife() override { frame::GainLife(*this); }
  void LostLife() override { frame::LoseLife(*this); }
};

class Frame : public ::testing::Test {
 protected:
  Frame() {
    // The prefab has to be registered before PlaceTemplate asks for it by name. FrameGame is added
    // last so that the skeleton and "PowerPos" exist by the time its code runs.
    RegisterPrefab("Prefabs/TestGames/Boxing", [](GameObject& root) {
      BuildGameSkeleton(root);
      GameObject::Create("PowerPos", &root)->transform().localPosition = {1.f, 0.5f, 0.f};
      root.AddComponent<FrameGame>();
    });
    game = static_cast<FrameGame*>(rig.PlaceTemplate("Prefabs/TestGames/Boxing", "Boxing"));
    // Drops whatever was recorded while the game was being placed, so that tests compare only the
    // calls they cause.
    rig.gl().calls.clear();
  }
  // timeScale is global, so it is put back for the next test whatever this one did to it.
  ~Frame() override { Time::timeScale = 1.f; }
  std::string TextOf(std::string_view path) const {
    // The component is used without a null check, so the path must name an existing text.
    return game->transform().FindComponent<Text>(path)->text;
  }
  TestWorld tw;
  // Declared after tw because it is built from it, and so destroyed before it. Screens count from
  // zero: number 3 has the sorting layer "TV4".
  ScreenRig rig{tw, 3};
  FrameGame* game = nullptr;
};

// ---------------------------------------------------------------- prize slots

struct SlotCase {
  const char* label;
  // Makes the requests under test, starting from a freshly placed game.
  std::function<void(FrameGame&, ScreenRig&)> act;
  // The exact calls the run must have received, in order; an empty list means that it must hear
  // nothing.
  std::vector<std::string> calls;
  bool coinPlaced;
  // True while a placing routine is still waiting; a coin placed at once leaves the handle empty.
  bool coinHandle;
  const char* coinFake;
};

class PrizeSlot : public Frame, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(PrizeSlot, FollowsTheOneSlotRules) {
  const SlotCase& c = GetParam();
  // No frame is stepped between the act and the checks, so a coin just collected or missed must
  // already count as not alive.
  c.act(*game, rig);
  EXPECT_EQ(rig.gl().calls, c.calls);
  EXPECT_EQ(Game::Alive(game->spawnedCoin), c.coinPlaced);
  EXPECT_EQ(static_cast<bool>(game->spawnCoinCR), c.coinHandle);
  EXPECT_EQ(game->coinFake, c.coinFake);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, PrizeSlot,
    ::testing::Values(
        SlotCase{"PlacedAtOnceLeavesAnEmptyHandle", [](FrameGame& g, ScreenRig&) { g.SpawnCoin(""); }, {}, true, false, ""},
        SlotCase{"WaitsUntilTheGameMayHost",
                 [](FrameGame& g, ScreenRig&) {
                   // With hosting refused, the request becomes a waiting routine: no coin yet, but
                   // a handle.
                   g.gameStarted = false;
                   g.SpawnCoin("");
                 },
                 {}, false, true, ""},
        SlotCase{"ABusySlotIgnoresTheRequest",
                 [](FrameGame& g, ScreenRig&) {
                   g.SpawnCoin("");
                   // The second request must change nothing: the first coin stays, coinFake is not
                   // overwritten and the run is told nothing.
                   g.SpawnCoin("fake");
                 },
                 {}, true, false, ""},
        SlotCase{"ABusyPlacingRoutineIgnoresTheRequest",
                 [](FrameGame& g, ScreenRig&) {
                   g.gameStarted = false;
                   g.SpawnCoin("fake");
                   // Here the slot is busy with a routine and not yet with a coin, and the
                   // repeated request is dropped just the same.
                   g.SpawnCoin("fake");
                 },
                 {}, false, true, "fake"},
        SlotCase{"ARealCoinCollected",
                 [](FrameGame& g, ScreenRig&) {
                   g.SpawnCoin("");
                   frame::CollectCoin(g);
                 },
                 {"CollectCoin"}, false, false, ""},
        SlotCase{"ARealCoinMissed",
                 [](FrameGame& g, ScreenRig&) {
                   g.SpawnCoin("");
                   frame::MissCoin(g);
                 },
                 {"MissedCoin"}, false, false, ""},
        SlotCase{"ABonusCoinCollected",
                 [](FrameGame& g, ScreenRig&) {
                   // A coin requested as "fake" is a bonus coin, and collecting it reports
                   // FakeCollect in place of CollectCoin.
                   g.SpawnCoin("fake");
                   frame::CollectCoin(g);
                 },
                 {"FakeCollect"}, false, false, ""},
        SlotCase{"ABonusCoinMissedReportsNothing",
                 [](FrameGame& g, ScreenRig&) {
                   g.SpawnCoin("fake");
                   frame::MissCoin(g);
                 },
                 {}, false, false, ""},
        SlotCase{"ARealRequestMeetingABonusCoinIsHandedBack",
                 [](FrameGame& g, ScreenRig&) {
                   g.SpawnCoin("fake");
                   // The real coin cannot take the slot that the bonus coin holds, so the run is
                   // told at once that it was missed. The bonus coin stays placed and coinFake
                   // stays "fake".
                   g.SpawnCoin("");
                 },
                 {"MissedCoin"}, true, false, "fake"},
        SlotCase{"ARealRequestMeetingABonusCoinBeingPlacedIsHandedBack",
                 [](FrameGame& g, ScreenRig&) {
                   // Hosting is refused first so that the bonus coin is still waiting when the
                   // real request arrives; the answer is the same MissedCoin, and the waiting
                   // routine lives on.
                   g.canSpawnPowerup = false;
                   g.SpawnCoin("fake");
                   g.SpawnCoin("");
                 },
                 {"MissedCoin"}, false, true, "fake"}),
    [](const auto& p) { return p.param.label; });

TEST_F(Frame, APlacedPrizeSitsOnItsCarrierOnTheScreensLayerNamedAndWithItsSound) {
  game->SpawnCoin("");
  GameObject* coin = game->spawnedCoin.Get();
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name, "Coin");
  EXPECT_EQ(coin->tag, "Powerup");
  EXPECT_EQ(coin->transform().parent()->gameObject().name, "PowerPos");
  auto* sprite = coin->GetComponent<SpriteRenderer>();
  EXPECT_EQ(sprite->sortingLayerName, "TV4");
  EXPECT_EQ(sprite->sortingOrder, 7);
  game->SpawnPowerup("Slow");
  GameObject* power = game->spawnedPower.Get();
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(power->name, "Slow");
  // Two prizes on one carrier are set 0.3 apart.
  EXPECT_FLOAT_EQ(power->transform().localPosition.y, 0.3f);
  // The second prize also moves the one already there: each ends 0.3 from the carrier on opposite
  // sides, the power above and the coin below.
  EXPECT_FLOAT_EQ(coin->transform().localPosition.y, -0.3f);
  rig.sounds()->Scan();
  EXPECT_EQ(rig.sounds()->sounds(), (std::vector<std::string>{"coinspawn", "powerup"}));
}

TEST_F(Frame, APrizeWaitingToBePlacedComesOnceTheGameMayHost) {
  game->canSpawnPowerup = false;
  game->SpawnPowerup("Points");
  // Several frames pass to show that the request keeps waiting and neither places the prize nor
  // gives up.
  tw.StepFrames(5);
  EXPECT_FALSE(game->spawnedPower);
  EXPECT_TRUE(game->spawnPowerCR);
  game->canSpawnPowerup = true;
  // One frame is enough because the waiting routine asks mayHost again, then places the prize and
  // leaves its handle empty.
  tw.StepFrames(1);
  EXPECT_TRUE(game->spawnedPower);
  EXPECT_FALSE(game->spawnPowerCR);
}

TEST_F(Frame, ACollectedLifeGivesTheGameALifeThroughTheRun) {
  game->SetLives(1);
  // Sets up the state of a game on its last life, flash running, so that the gained life has
  // something to stop. Lives go from 1 to 2, the handle empties and the warning picture is
  // cleared.
  game->flashLifeWarningCR = game->StartRoutine(game->FlashLifeWarning());
  game->SpawnPowerup("Life");
  ASSERT_TRUE(frame::CollectTouched(*game, *game->spawnedPower.Get()));
  EXPECT_EQ(rig.gl().calls, std::vector<std::string>{"StartPowerup(Life)"});
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_FALSE(game->flashLifeWarningCR);
  EXPECT_EQ(rig.lifeWarning()->color, Color::clear());
  // The collected prize's reference is checked a frame later, once its object has been destroyed.
  tw.StepFrames(1);
  EXPECT_FALSE(game->spawnedPower);
}

TEST_F(Frame, SomethingElseTouchedIsNotAPrize) {
  game->SpawnCoin("");
  // The rock belongs to the game but fills neither prize slot, so touching it must report nothing
  // even while a coin is out.
  GameObject* other = GameObject::Create("Rock", &game->gameObject());
  EXPECT_FALSE(frame::CollectTouched(*game, *other));
  EXPECT_TRUE(rig.gl().calls.empty());
}

TEST_F(Frame, ThePairByKindPutsTheCoinLeftAndThePowerupRightWhicheverCameFirst) {
  for (const bool coinFirst : {true, false}) {
    // Empties the slots left by the previous round, and the frame after it lets the old prizes go,
    // so both rounds start alike.
    frame::MissPrizes(*game);
    tw.StepFrames(1);
    auto request = [&](bool coin) {
      // The rule is told which kind is about to be placed, so it has to be set again before each
      // request.
      game->rules.place = frame::CoinLeftPowerupRight({0.3f, 0.f}, coin);
      coin ? game->SpawnCoin("") : game->SpawnPowerup("Slow");
    };
    request(coinFirst);
    GameObject* first = coinFirst ? game->spawnedCoin.Get() : game->spawnedPower.Get();
    ASSERT_NE(first, nullptr);
    // A prize alone sits in the middle of the carrier; it moves aside only when the second one
    // arrives.
    EXPECT_EQ(first->transform().localPosition, (Vector3{0.f, 0.f, 0.f}));
    request(!coinFirst);
    ASSERT_NE(game->spawnedCoin.Get(), nullptr);
    ASSERT_NE(game->spawnedPower.Get(), nullptr);
    EXPECT_EQ(game->spawnedCoin->transform().localPosition, (Vector3{-0.3f, 0.f, 0.f})) << "coin first: " << coinFirst;
    EXPECT_EQ(game->spawnedPower->transform().localPosition, (Vector3{0.3f, 0.f, 0.f})) << "coin first: " << coinFirst;
  }
}

// ---------------------------------------------------------------- lives

TEST_F(Frame, TheLivesDisplayTintsHeldAndLostIcons) {
  std::vector<Ref<GameObject>> icons;
  for (int i = 0; i < 3; ++i) {
    GameObject* o = GameObject::Create("Heart", &game->gameObject());
    o->AddComponent<SpriteRenderer>();
    icons.emplace_back(o);
  }
  icons.emplace_back();  // a missing icon is skipped
  // Icons whose index is below the number of lives count as held: with 2 lives, 0 and 1 turn white
  // and 2 turns red.
  game->SetLives(2);
  frame::TintLives(*game, icons, Color::white(), Color::red());
  EXPECT_EQ(icons[0]->GetComponent<SpriteRenderer>()->color, Color::white());
  EXPECT_EQ(icons[1]->GetComponent<SpriteRenderer>()->color, Color::white());
  EXPECT_EQ(icons[2]->GetComponent<SpriteRenderer>()->color, Color::red());
}

struct LifeCase {
  const char* label;
  std::vector<char> steps;  // 'l' lose, 'g' gain
  int lives;
  // Whether the flash must still be running 2.5 seconds after the last step, which holds only with
  // one life left.
  bool lastLifeFlash;
  int gameOvers;
  bool flashingOnToItsEnd = false;  // a last-life flash ends at the end of its cycle
};

class Lives : public Frame, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(Lives, CountFlashAndEndTheRun) {
  const LifeCase& c = GetParam();
  for (char s : c.steps) {
    if (s == 'l') game->LostLife();
    if (s == 'g') game->ExtraLife();
    // Frames pass after each step so that routines started by one change have run before the next.
    tw.StepFrames(2);
  }
  EXPECT_EQ(game->GetLives(), c.lives);
  // After the third loss the flash is still finishing its cycle, so that row expects it running
  // here and stopped at the later check.
  EXPECT_EQ(game->IsRunning(game->flashLifeWarningCR), c.lastLifeFlash || c.flashingOnToItsEnd);
  EXPECT_EQ(rig.gl().gameOvers, c.gameOvers);
  rig.AdvanceSeconds(2.5f);
  EXPECT_EQ(game->IsRunning(game->flashLifeWarningCR), c.lastLifeFlash) << "only while one life is left";
  // During a flash the colour depends on the moment, so it is checked only where the flash must
  // have ended.
  if (!c.lastLifeFlash) {
    EXPECT_EQ(rig.lifeWarning()->color, Color::clear());
  }
}

// A game starts with three lives, so the steps l, l, g give 2, 1 and 2: the flash starts at 1 and
// is stopped by the regained life.
INSTANTIATE_TEST_SUITE_P(Tables, Lives,
                         ::testing::Values(LifeCase{"OneLost", {'l'}, 2, false, 0},
                                           LifeCase{"TwoLostFlashes", {'l', 'l'}, 1, true, 0},
                                           LifeCase{"RegainedStopsTheFlash", {'l', 'l', 'g'}, 2, false, 0},
                                           LifeCase{"AllLostEndsTheRun", {'l', 'l', 'l'}, 0, false, 1, true},
                                           LifeCase{"ExtraAtTwo", {'l', 'g'}, 3, false, 0}),
                         [](const auto& p) { return p.param.label; });

TEST_F(Frame, ALostLifeFlashesOnceAndSoundsOnce) {
  // Forgets earlier sounds so that the list checked at the end holds just those of this loss.
  rig.sounds()->Clear();
  game->LostLife();
  // The warning is visible a quarter of a second in and gone by 0.55 seconds; with two lives left
  // it does not repeat.
  rig.AdvanceSeconds(0.25f);
  EXPECT_GT(rig.lifeWarning()->color.a, 0.1f);
  rig.AdvanceSeconds(0.3f);
  EXPECT_EQ(rig.lifeWarning()->color, Color::clear());
  rig.sounds()->Scan();
  EXPECT_EQ(rig.sounds()->sounds(), std::vector<std::string>{"lostlife"});
}

TEST_F(Frame, ALifeLostAtNoneLeftDoesNothing) {
  game->SetLives(0);
  bool refreshed = false;
  rig.sounds()->Clear();
  // With no life to lose, the callback, sound, flash and game over must all stay away, so the run
  // cannot be ended twice.
  EXPECT_EQ(frame::LoseLife(*game, [&] { refreshed = true; }), 0);
  tw.StepFrames(1);
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_FALSE(refreshed);
  EXPECT_EQ(rig.gl().gameOvers, 0);
  EXPECT_FALSE(game->flashLifeWarningCR);
  rig.sounds()->Scan();
  EXPECT_TRUE(rig.sounds()->sounds().empty());
}

TEST_F(Frame, AGameThatEndsTheRunLaterDoesNotEndItOnItsLastLife) {
  game->SetLives(1);
  // With ByTheGame the step from 1 life to 0 reports no game over, unlike the default used by
  // LostLife, where the table expects one. The empty callback stands for no display to refresh.
  frame::LoseLife(*game, {}, frame::RunEnd::ByTheGame);
  EXPECT_EQ(rig.gl().gameOvers, 0);
}

// ---------------------------------------------------------------- clock

TEST_F(Frame, TheClockCountsDownWarnsOnceAndRunsOut) {
  frame::GameClock clock({.maximum = 5.f, .warningAt = 2});
  // The starting 5 is noted by hand because countChanged reports only later changes.
  std::vector<int> counts{clock.shownCount()};
  int warnings = 0;
  bool expired = false;
  // Five seconds at 60 ticks a second take about 300 ticks; the limit of 400 ends the loop if the
  // clock never expires.
  for (int frame = 0; frame < 400 && !expired; ++frame) {
    const auto step = clock.Tick(*game, 1.f / 60.f);
    if (step.countChanged) counts.push_back(clock.shownCount());
    if (step.warned) {
      ++warnings;
      EXPECT_EQ(TextOf("Canvas/MainText/Text"), "Hurry Up");
    }
    expired = step.expired;
    tw.StepFrames(1);
  }
  EXPECT_TRUE(expired);
  EXPECT_FALSE(clock.running());
  EXPECT_EQ(counts, (std::vector<int>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(warnings, 1);
  // A whole second is passed in, which would change the count if the clock were still running.
  EXPECT_FALSE(clock.Tick(*game, 1.f).countChanged) << "a stopped clock stands";
}

TEST_F(Frame, AWarningAlreadyRunningIsNotRestartedNorItsTextChanged) {
  game->ChangeText("Watch out!");
  // No words are given, so the text set above stays. storeHandle keeps the routine in
  // timerWarningCR, where the clock can find it running.
  EXPECT_TRUE(frame::DangerWarning(*game, {.storeHandle = true}));
  const RoutineHandle first = game->timerWarningCR;
  frame::GameClock clock({.maximum = 3.f, .warningAt = 2});
  // 70 ticks take about 1.17 of the 3 seconds, leaving 1.83, shown as 2, so the clock has reached
  // its warning count. No frames are stepped, so the first warning cannot have ended by itself.
  for (int i = 0; i < 70; ++i) clock.Tick(*game, 1.f / 60.f);
  EXPECT_EQ(clock.shownCount(), 2);
  EXPECT_EQ(game->timerWarningCR, first);
  EXPECT_EQ(TextOf("Canvas/MainText/Text"), "Watch out!");
  // A direct request is refused as well while the stored warning runs.
  EXPECT_FALSE(frame::DangerWarning(*game, {.words = "Again", .storeHandle = true}));
}

// ---------------------------------------------------------------- scoring and layers

TEST_F(Frame, ScoringStartsTheRunsPointsAndTheFloatingNumber) {
  rig.gl().scoreMult = 2.f;
  frame::Score(*game, 150, rig.WorldPoint({0.f, 1.f}));
  // The run receives the plain 150, while the floating number shows it multiplied: 150 times 2
  // gives "+300".
  EXPECT_EQ(rig.gl().scores, std::vector<int>{150});
  Transform* canvas = game->transform().Find("Canvas");
  // The popup was created last, so it is the canvas's last child.
  Text* popup = canvas->GetChild(canvas->childCount() - 1)->gameObject().GetComponent<Text>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->text, "+300");
}

TEST_F(Frame, TheLayerRoutineWaitsForTheScreensLayer) {
  RegisterPrefab("Prefabs/TestGames/Archery", [](GameObject& root) {
    BuildGameSkeleton(root);
    GameObject::Create("Target", &root)->AddComponent<SpriteRenderer>()->sortingLayerName = "TV1";
    root.AddComponent<FrameGame>();
  });
  // Instantiated directly, not through PlaceTemplate, so that the game has no screen layer until
  // the test names one.
  GameObject* made = Instantiate("Prefabs/TestGames/Archery", &rig.screen().transform());
  auto* g = made->GetComponent<FrameGame>();
  auto* target = made->transform().FindComponent<SpriteRenderer>("Target");
  g->StartRoutine(frame::WaitForLayer(*g, [g, target] { frame::PutOnScreenLayer(*g, target->gameObject()); }));
  // Until the layer is named the routine must leave the target on the "TV1" it was built with.
  tw.StepFrames(3);
  EXPECT_EQ(target->sortingLayerName, "TV1");
  // Index 1 stands for "TV2", a different layer from the starting one, so the change can be seen
  // after a single frame.
  g->SetMaskLayerStr(1);
  tw.StepFrames(1);
  EXPECT_EQ(target->sortingLayerName, "TV2");
}

}  // namespace
}  // namespace qv
