/*
 * Plays the game on a test screen with simulated taps and stepped frames, and checks what the
 * field, the farmhand, the truck, the lives and the prizes do. A probe reads the state through the
 * parts' public methods, and a fixture adds the helpers that skip the tutorial, water thirsty
 * turnips and collect the sounds. Most tests first call Play, wait with a time limit until the
 * field reaches the wanted situation, then act and check. Since the farmhand works by himself
 * between the steps, many of them rely on the order in which he plants, waters and clears the
 * tiles.
 */
#include "games/starter/turnip_farmer/plant.h"
#include "games/starter/turnip_farmer/turnip_farmer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "games/starter/turnip_farmer/farmer.h"
#include "games/starter/turnip_farmer/field.h"
#include "games/starter/turnip_farmer/turnip_farmer_content.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

/// The game, its tiles, turnips and farmhand as the tests read them, through their public parts.
class TurnipFarmerProbe {
 public:
  // Holds just a reference, so a probe costs nothing to make for each question but must not
  // outlive the game.
  explicit TurnipFarmerProbe(Farming& f) : f_(f) {}
  SoilTile* tile(int i) const { return f_.Tiles()[static_cast<size_t>(i)].Get(); }
  Plant* plant(int i) const { return tile(i)->GetPlant(); }
  // Gives -1 for a tile without a turnip, so a wait on some state can poll an empty tile without
  // touching a null pointer.
  int state(int i) const {
    Plant* p = plant(i);
    return p ? p->State() : -1;
  }
  GameObject* clock(int i) const { return tile(i)->waterClock(); }
  float clockTime(int i) const { return tile(i)->clockTime(); }
  bool flashing(int i) const { return tile(i)->flashing(); }
  SpriteRenderer* tileFlash(int i) const { return tile(i)->flashRenderer(); }
  Farmer& farmer() const { return *f_.farmerObject()->GetComponent<Farmer>(); }
  GameObject& farmerObj() const { return *f_.farmerObject(); }
  float farmerX() const { return f_.farmerObject()->transform().localPosition.x; }
  // Numbers run from 1, as the template names the spots. The result is null for a number with no
  // spot, which lyingOn does not check, so pass it 1 to 3.
  GameObject* deadSpot(int number) const {  // "Dead/<number>"
    Transform* t = f_.transform().Find("Dead/" + std::to_string(number));
    return t ? &t->gameObject() : nullptr;
  }
  int lyingOn(int number) const { return deadSpot(number)->transform().childCount(); }
  GameObject& truck() const { return *f_.truck(); }
  // Loaded turnips are children of "Back", so counting the children gives the load.
  int inTruck() const { return truck().transform().Find("Back")->childCount(); }
  bool truckFull() const { return f_.TruckFull(); }
  bool waterWarning() const { return f_.waterWarning(); }
  // Busy covers the farmhand's automatic work and UserTasking the work that taps have asked for;
  // the tests tell the two apart throughout.
  bool aiTask() const { return farmer().Busy(); }
  bool userTask() const { return farmer().UserTasking(); }
  size_t queued() const { return farmer().Queue().size(); }
  bool carrying() const { return farmer().Carrying(); }
  void SetLives(int lives) { f_.SetLives(lives); }
  bool nextStateGuard(int i) const { return plant(i)->NextStateGuarded(); }
  void SetTruckFull(bool full) { f_.SetTruckFull(full); }
  GameObject* prizeOn(int i) const { return tile(i)->prize(); }
  /// The tile the prize floats over, or -1.
  int TileOf(const GameObject* prize) const {
    // The check for a null prize matters: a tile without a prize also returns null, so without it
    // a missing prize would seem to float over the first such tile.
    for (int i = 0; i < static_cast<int>(f_.Tiles().size()); ++i)
      if (prize && prizeOn(i) == prize) return i;
    return -1;
  }
  bool floating(bool coin) const { return f_.floating(coin); }

 private:
  Farming& f_;
};


// Uses the same arithmetic as the template, so the farmhand's x on a tile can be compared with
// this one exactly. Tile 0 is at -2.4, tile 2 at 0 and tile 4 at 2.4.
Vector2 TilePoint(int i) { return {turnip::kTileFirstX + turnip::kTileApart * static_cast<float>(i), turnip::kTileY}; }

// Sounds are collected from the start of the test, so the counts are running totals and not the
// number since the last look.
int Occurrences(const std::vector<std::string>& list, std::string_view item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

class TurnipFixture : public GameOnScreenTest<Farming> {
 protected:
  // "TV3": the game sits under an offset screen
  TurnipFixture() : GameOnScreenTest(RegisterTurnipFarmerGame, "Turnip Farmer", 2) {}

  TurnipFarmerProbe probe() { return TurnipFarmerProbe(*game); }
  // A failed ASSERT here leaves this helper but not the test that called it, which goes on with
  // the failure recorded.
  void Play() { ASSERT_TRUE(rig.SkipTutorial()); }
  // Counts a tile as planted whatever its turnip's state, since a dead one still occupies its tile
  // until it is lifted.
  bool AllPlanted() {
    for (int i = 0; i < turnip::kTileCount; ++i)
      if (probe().tile(i)->IsEmpty()) return false;
    return true;
  }
  bool Thirsty(int i) { return probe().tile(i) && !probe().tile(i)->IsWatered(); }
  /// Taps every thirsty tile that has not been tapped yet.
  void TapThirsty() {
    // A clock alone does not show that a tile still needs a tap, because it stays up after the tap
    // until the watering. The time above zero is the further condition that keeps this from
    // tapping the same tile in every frame.
    for (int i = 0; i < turnip::kTileCount; ++i)
      if (Thirsty(i) && probe().clock(i) && probe().clockTime(i) > 0.f) rig.Tap(TilePoint(i));
  }
  /// Plays on for `seconds`, watering every turnip as soon as it is thirsty.
  void PlayWell(float seconds) {
    // Looks for thirst before each single frame, so a clock is stopped within a frame of
    // appearing.
    for (int f = 0; f < Frames(seconds); ++f) {
      TapThirsty();
      tw.StepFrames(1);
    }
  }
  std::vector<std::string> Sounds() {
    // Scans first, so that sounds begun since the last call are in the list too.
    rig.sounds()->Scan();
    return rig.sounds()->sounds();
  }
};

// ---------------------------------------------------------------- tutorial and play

TEST_F(TurnipFixture, TheFieldIsEmptyAndStillDuringTheTutorialThenTheFarmhandPlantsEveryTile) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameState(), "Tutorial");
  ASSERT_EQ(game->Tiles().size(), static_cast<size_t>(turnip::kTileCount));
  tw.StepFrames(30);
  EXPECT_FLOAT_EQ(probe().farmerX(), 0.f);
  for (int i = 0; i < turnip::kTileCount; ++i) EXPECT_TRUE(probe().tile(i)->IsEmpty());
  // Goes through the real tap path during the tutorial, to show that it gives the farmhand no
  // work.
  rig.Tap(TilePoint(2));  // nothing is thirsty yet
  EXPECT_FALSE(probe().userTask());
  Play();
  ASSERT_TRUE(Until([&] { return AllPlanted(); }, 20.f));
  for (int i = 0; i < turnip::kTileCount; ++i) {
    ASSERT_NE(probe().plant(i), nullptr);
    // Turnips are made during play and not by the game template, so their layer is checked apart
    // from that of the farmhand and the truck.
    EXPECT_EQ(probe().plant(i)->GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
  }
  EXPECT_EQ(probe().farmerObj().GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
  EXPECT_EQ(probe().truck().GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
}

TEST_F(TurnipFixture, TheFirstTileIsTheMiddleOneThenTheEarlierOfTwoAtTheSameDistance) {
  Play();
  // The farmhand starts at x 0, right at the middle tile. Both neighbours must still be empty at
  // that moment, or the next check could not tell which was planted second.
  ASSERT_TRUE(Until([&] { return !probe().tile(2)->IsEmpty(); }, 5.f));
  EXPECT_TRUE(probe().tile(1)->IsEmpty());
  EXPECT_TRUE(probe().tile(3)->IsEmpty());
  ASSERT_TRUE(Until([&] { return !probe().tile(1)->IsEmpty() || !probe().tile(3)->IsEmpty(); }, 5.f));
  EXPECT_FALSE(probe().tile(1)->IsEmpty());  // x -1.2 and x 1.2 are as near: the earlier child wins
  EXPECT_TRUE(probe().tile(3)->IsEmpty());
}

TEST_F(TurnipFixture, AThirstyTileFlashesAndShowsItsClockATapStopsItAndTheFarmhandWatersIt) {
  Play();
  ASSERT_TRUE(Until([&] { return Thirsty(2); }, 10.f));
  EXPECT_EQ(probe().state(2), Plant::kThirst1);
  ASSERT_NE(probe().clock(2), nullptr);
  EXPECT_TRUE(probe().tileFlash(2)->enabled());
  // The clock hangs under the holder beside its tile, on the screen's layer in front of the field.
  Canvas* clockCanvas = probe().clock(2)->GetComponent<Canvas>();
  ASSERT_NE(clockCanvas, nullptr);
  EXPECT_TRUE(clockCanvas->overrideSorting);
  EXPECT_EQ(clockCanvas->sortingLayerName, "TV3");
  EXPECT_EQ(clockCanvas->sortingOrder, SoilTile::kIndicatorOrder);
  EXPECT_EQ(probe().clock(2)->parent()->name, "PlantIndHolder");
  // After one second the clock must have started to empty, yet have lost less than a tenth.
  rig.AdvanceSeconds(1.f);
  const float fill = probe().clock(2)->GetComponent<Image>()->fillAmount;
  EXPECT_LT(fill, 1.f);
  EXPECT_GT(fill, 0.9f);

  rig.Tap(TilePoint(2));
  EXPECT_TRUE(probe().userTask());
  rig.AdvanceSeconds(0.1f);
  // Stopped where it stood, and still shown until the watering.
  ASSERT_NE(probe().clock(2), nullptr);
  // Read before the wait for the watering, because the clock is gone afterwards and could no
  // longer be asked.
  const float stopped = probe().clock(2)->GetComponent<Image>()->fillAmount;
  ASSERT_TRUE(Until([&] { return probe().state(2) == Plant::kGrowing1; }, 15.f));
  EXPECT_NEAR(stopped, fill, 0.05f);
  EXPECT_EQ(probe().clock(2), nullptr);
  EXPECT_FALSE(probe().tileFlash(2)->enabled());
  EXPECT_EQ(Occurrences(Sounds(), "waterplant"), 1);
  // The growth clip is stretched to twelve seconds by "GrowTime".
  EXPECT_FLOAT_EQ(probe().plant(2)->anim()->GetFloat("GrowTime"), 3.f / Plant::kTurnipTime);
  // At 11.5 s the turnip must still be growing and by 12.5 s be thirsty again, which brackets the
  // twelve seconds from both sides.
  rig.AdvanceSeconds(11.5f);
  EXPECT_EQ(probe().state(2), Plant::kGrowing1);
  ASSERT_TRUE(Until([&] { return probe().state(2) == Plant::kThirst2; }, 1.f));
}

TEST_F(TurnipFixture, TapsThatFindNoThirstyTileDoNothing) {
  Play();
  ASSERT_TRUE(Until([&] { return AllPlanted(); }, 20.f));
  // With the nearest empty tile planted next, the order is 2, 1, 0, 3, 4. Tile 4 is the newest and
  // still a seed, so a tap on it finds a turnip that wants no water.
  ASSERT_FALSE(Thirsty(4));
  for (const Vector2 at : {TilePoint(4), Vector2{0.f, -3.f}, Vector2{4.f, 3.f}}) {
    rig.Tap(at);
    EXPECT_FALSE(probe().userTask()) << at.x << "," << at.y;
  }
}

TEST_F(TurnipFixture, ATapOnTheLeavesAboveATileCountsForTheTile) {
  Play();
  ASSERT_TRUE(Until([&] { return Thirsty(2); }, 10.f));
  // This point is 0.8 above the tile's middle, outside the tile's own box, which ends at 0.45; the
  // leaves' box alone can answer it.
  rig.Tap(TilePoint(2) + turnip::kLeavesTapOffset);
  EXPECT_TRUE(probe().userTask());
  // A tap made while something is carried joins the queue after the delivery, so the task is
  // accounted for either by the queue or by full hands.
  EXPECT_EQ(probe().queued() + (probe().carrying() ? 1u : 0u), 1u);
}

TEST_F(TurnipFixture, ScriptedTapsGrowTurnipsAndEveryThirdFillsTheTruckFor900Once) {
  Play();
  const float truckStart = probe().truck().transform().position().x;
  // Waters every frame for up to 80 s and stops at the very frame the truck counts as full, before
  // it has earned anything.
  ASSERT_TRUE([&] {
    for (int f = 0; f < Frames(80.f); ++f) {
      TapThirsty();
      tw.StepFrames(1);
      if (probe().truckFull()) return true;
    }
    return false;
  }());
  EXPECT_EQ(probe().inTruck(), Farming::kTruckLoad);
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_TRUE(rig.gl().scores.empty());
  // Off to the right, emptied there for 900, then back to its place; the engine loops meanwhile.
  EXPECT_TRUE(game->IsLooping());
  ASSERT_TRUE(Until([&] { return !rig.gl().scores.empty(); }, 10.f));
  EXPECT_EQ(rig.gl().scores, std::vector<int>{Farming::kTruckPoints});
  EXPECT_EQ(probe().inTruck(), 0);
  // The truck's goal is 7.6 - (-3.55) = 11.15 to the right of its place. Comparing with the start
  // rather than a fixed x keeps the check true for a screen that is itself offset.
  EXPECT_GT(probe().truck().transform().position().x, truckStart + 5.f);
  EXPECT_LT(probe().truck().transform().localScale.x, 0.f);  // mirrored for the way back
  ASSERT_TRUE(Until([&] { return !probe().truckFull(); }, 10.f));
  EXPECT_NEAR(probe().truck().transform().position().x, truckStart, 0.05f);
  EXPECT_FLOAT_EQ(probe().truck().transform().localScale.x, 1.f);
  EXPECT_FALSE(game->IsLooping());
  // Still a single score after the return, so the drive back does not pay a second time.
  EXPECT_EQ(rig.gl().scores.size(), 1u);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// ---------------------------------------------------------------- clocks, deaths and lives

TEST_F(TurnipFixture, AnUntappedClockTurnsRedWarnsAndKillsTheTurnipButTheLifeGoesOnDelivery) {
  Play();
  ASSERT_TRUE(Until([&] { return Thirsty(2); }, 10.f));
  Image* face = probe().clock(2)->GetComponent<Image>();
  // The clock turns red at two thirds of its time. This stops half a second short of that, and the
  // next second carries it half a second past, so both colours are seen close to the change.
  rig.AdvanceSeconds(SoilTile::kTotalTime * 2.f / 3.f - 0.5f);
  EXPECT_EQ(face->color, HtmlColor("#0084FF"));
  EXPECT_FALSE(probe().waterWarning());
  rig.AdvanceSeconds(1.f);
  EXPECT_EQ(face->color, Color(1.f, 0.f, 0.f, 1.f));
  EXPECT_TRUE(probe().waterWarning());
  EXPECT_TRUE(static_cast<bool>(game->timerWarningCR));
  EXPECT_EQ(Occurrences(Sounds(), "Warning"), 1);
  ASSERT_TRUE(Until([&] { return probe().plant(2)->IsDead(); }, 14.f));
  EXPECT_EQ(probe().state(2), Plant::kDead1);
  EXPECT_EQ(probe().clock(2), nullptr);
  // Drying out costs nothing yet; the life goes when the farmhand lays the turnip on its spot.
  EXPECT_EQ(game->GetLives(), 3);
  ASSERT_TRUE(Until([&] { return probe().lyingOn(1) == 1; }, 20.f));
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(Occurrences(Sounds(), "lostlife"), 1);
  EXPECT_FALSE(static_cast<bool>(game->flashLifeWarningCR));
}

TEST_F(TurnipFixture, ATurnipLeftAtItsSecondThirstDiesAsState7) {
  Play();
  ASSERT_TRUE(Until([&] { return Thirsty(2); }, 10.f));
  // The one tap of this test. It brings the turnip through its first thirst, and the second is
  // left to run out.
  rig.Tap(TilePoint(2));
  ASSERT_TRUE(Until([&] { return probe().state(2) == Plant::kThirst2; }, 20.f));
  ASSERT_TRUE(Until([&] { return probe().plant(2) && probe().plant(2)->IsDead(); }, SoilTile::kTotalTime + 1.f));
  EXPECT_EQ(probe().state(2), Plant::kDead2);
}

TEST_F(TurnipFixture, ThreeDeadTurnipsLieOnTheirSpotsInOrderAndEndTheRunOnce) {
  Play();
  // Nothing is watered in this test, so the turnips dry out one after another and are laid down
  // from spot 1 to spot 3, one life each.
  ASSERT_TRUE(Until([&] { return probe().lyingOn(1) == 1; }, 70.f));
  EXPECT_EQ(game->GetLives(), 2);
  ASSERT_TRUE(Until([&] { return probe().lyingOn(2) == 1; }, 20.f));
  EXPECT_EQ(game->GetLives(), 1);
  EXPECT_TRUE(static_cast<bool>(game->flashLifeWarningCR));
  // One life is left and flashing, which must not count as the end of the run.
  EXPECT_EQ(rig.gl().gameOvers, 0);
  ASSERT_TRUE(Until([&] { return probe().lyingOn(3) == 1; }, 20.f));
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(Occurrences(Sounds(), "lostlife"), 3);
  // The two turnips still dying after the run is lost go to a spot that exists and end nothing more.
  rig.AdvanceSeconds(30.f);
  EXPECT_EQ(rig.gl().gameOvers, 1);
}

TEST_F(TurnipFixture, ALifeTakesBackTheLatestDeadTurnipAndStopsTheLastLifeFlashing) {
  Play();
  ASSERT_TRUE(Until([&] { return probe().lyingOn(2) == 1; }, 90.f));
  ASSERT_EQ(game->GetLives(), 1);
  ASSERT_TRUE(static_cast<bool>(game->flashLifeWarningCR));
  // Called directly instead of through a prize, so the lives and spots are known exactly at each
  // step.
  game->ExtraLife();  // at 1 life: the one on "Dead/2"
  tw.StepFrames(1);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(probe().lyingOn(2), 0);
  EXPECT_EQ(probe().lyingOn(1), 1);
  EXPECT_FALSE(static_cast<bool>(game->flashLifeWarningCR));
  game->ExtraLife();  // at 2 lives: the one on "Dead/1"
  tw.StepFrames(1);
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_EQ(probe().lyingOn(1), 0);
}

TEST_F(TurnipFixture, TheDeadSpotIsAlwaysOneOfTheThreeWhateverTheLives) {
  // The spot is 4 minus the lives, kept within 1 to 3: two lives give spot 2, while four lives
  // would give 0 and get 1, and no lives would give 4 and get 3.
  struct Case {
    int lives;
    int spot;  // "Dead/<spot>"
  } cases[] = {{3, 1}, {2, 2}, {1, 3}, {0, 3}, {-1, 3}, {4, 1}};
  for (const Case& c : cases) {
    // Sets the number straight away, which also reaches values that ordinary play would not, such
    // as -1.
    probe().SetLives(c.lives);
    EXPECT_EQ(game->DeadTarget(), probe().deadSpot(c.spot)) << c.lives;
  }
  // A life given at full lives removes nothing and breaks nothing.
  probe().SetLives(3);
  game->ExtraLife();
  EXPECT_EQ(game->GetLives(), 4);
  EXPECT_EQ(game->DeadTarget(), probe().deadSpot(1));
}

TEST_F(TurnipFixture, ATappedTurnipCannotDieItsClockStandsUntilTheWatering) {
  Play();
  ASSERT_TRUE(Until([&] { return Thirsty(2); }, 10.f));
  probe().tile(2)->PauseInd();  // the tap's stop, with no farmhand sent
  // Longer than a whole clock, so a clock that had merely slowed down would have killed the turnip
  // by now.
  rig.AdvanceSeconds(SoilTile::kTotalTime + 5.f);
  EXPECT_FALSE(probe().plant(2)->IsDead());
  EXPECT_EQ(probe().state(2), Plant::kThirst1);
  EXPECT_NE(probe().clock(2), nullptr);
  // A tap now sends the farmhand; the watering takes the clock away.
  rig.Tap(TilePoint(2));
  ASSERT_TRUE(Until([&] { return probe().state(2) == Plant::kGrowing1; }, 10.f));
  EXPECT_EQ(probe().clock(2), nullptr);
}

TEST_F(TurnipFixture, WaterWarningsComeAtMostOnceInFiveSecondsAndNotDuringAHurryWarning) {
  Play();
  // Both are started before a frame passes, as when two clocks turn red together; a single sound
  // shows that the second gave way.
  game->StartRoutine(game->ShowTimerWarning());
  game->StartRoutine(game->ShowTimerWarning());
  tw.StepFrames(1);
  EXPECT_EQ(Occurrences(Sounds(), "Warning"), 1);
  // 0.2 s before the gap ends a request is still refused. The next 0.4 s carry the time 0.2 s
  // beyond it, where a new warning is allowed.
  rig.AdvanceSeconds(Farming::kWaterWarningGap - 0.2f);
  game->StartRoutine(game->ShowTimerWarning());
  tw.StepFrames(1);
  EXPECT_EQ(Occurrences(Sounds(), "Warning"), 1);
  rig.AdvanceSeconds(0.4f);
  ASSERT_FALSE(static_cast<bool>(game->timerWarningCR));
  game->StartRoutine(game->ShowTimerWarning());
  tw.StepFrames(1);
  EXPECT_EQ(Occurrences(Sounds(), "Warning"), 2);
  // While the warning runs, none other starts, even after the five seconds.
  rig.AdvanceSeconds(Farming::kWaterWarningGap + 0.1f);
  // Checked only if the warning is still running by then, since otherwise nothing stands in the
  // way of a new one.
  if (game->timerWarningCR) {
    game->StartRoutine(game->ShowTimerWarning());
    tw.StepFrames(1);
    EXPECT_EQ(Occurrences(Sounds(), "Warning"), 2);
  }
}

TEST_F(TurnipFixture, ATileMadeThirstyWhileItsFlashStillFadesStartsNoFlashAndNoClock) {
  Play();
  ASSERT_TRUE(Until([&] { return AllPlanted(); }, 20.f));
  // The tile planted last, whose seed has not sprouted, so the calls below are the first to make
  // it thirsty.
  SoilTile* tile = probe().tile(4);
  ASSERT_TRUE(tile->IsWatered());
  tile->NeedsWatering(true);
  ASSERT_NE(probe().clock(4), nullptr);
  tile->NeedsWatering(false);
  tw.StepFrames(1);
  EXPECT_EQ(probe().clock(4), nullptr);
  // Proves the situation is the intended one: the clock has gone but the flash has not finished
  // fading.
  ASSERT_TRUE(probe().flashing(4));
  tile->NeedsWatering(true);
  tw.StepFrames(1);
  EXPECT_EQ(probe().clock(4), nullptr);
}

// ---------------------------------------------------------------- the turnip's steps

TEST_F(TurnipFixture, ARepeatedClipEventIsIgnoredButAWateringAlwaysMovesTheTurnipOn) {
  Play();
  ASSERT_TRUE(Until([&] { return probe().plant(2) != nullptr; }, 5.f));
  Plant* plant = probe().plant(2);
  ASSERT_EQ(probe().state(2), Plant::kSeed);
  // Without the guard these two calls would take the seed through its first thirst and on to
  // growing, as if it had been watered.
  plant->NextState();
  plant->NextState();  // the same event again within half a second
  EXPECT_EQ(probe().state(2), Plant::kThirst1);
  ASSERT_TRUE(probe().nextStateGuard(2));
  // Watered at once, while the guard still holds: it grows on all the same.
  probe().tile(2)->WaterTile();
  // Watering does not pass through the guard. If it did, a quick watering would be swallowed and
  // the turnip would stay thirsty.
  EXPECT_EQ(probe().state(2), Plant::kGrowing1);
  EXPECT_TRUE(probe().tile(2)->IsWatered());
  rig.AdvanceSeconds(Plant::kTimeout + 0.1f);
  EXPECT_FALSE(probe().nextStateGuard(2));
}

// ---------------------------------------------------------------- the farmhand

TEST_F(TurnipFixture, WithNothingToDoTheFarmhandWalksBackToTheMiddleAndStandsThere) {
  Play();
  ASSERT_TRUE(Until([&] { return AllPlanted(); }, 20.f));
  // The last planting ends at tile 4, so the farmhand is still busy and away from the middle when
  // the wait begins.
  ASSERT_TRUE(probe().aiTask());
  ASSERT_NE(probe().farmerX(), 0.f);
  // Compared exactly with 0, since a walk ends on its goal itself and not merely near it.
  ASSERT_TRUE(Until([&] { return probe().farmerX() == 0.f; }, 10.f));
  EXPECT_FALSE(probe().aiTask());
  EXPECT_EQ(probe().farmerObj().GetComponent<Animator>()->GetInteger("State"), 0);
  tw.StepFrames(30);
  EXPECT_FALSE(probe().aiTask());
  EXPECT_FLOAT_EQ(probe().farmerX(), 0.f);
}

TEST_F(TurnipFixture, ATapWhileWalkingToPlantStopsTheWalkAndTheTileWaitsForTheQueue) {
  Play();
  // The middle tile is thirsty while the farmhand walks on to plant the first one.
  ASSERT_TRUE(Until([&] { return Thirsty(2); }, 10.f));
  ASSERT_TRUE(probe().tile(0)->IsEmpty());
  ASSERT_TRUE(probe().aiTask());
  // He is heading left to tile 0 at this point, so an x that grows after the tap can only mean he
  // has turned back to the middle tile.
  const float before = probe().farmerX();
  rig.Tap(TilePoint(2));
  tw.StepFrames(2);
  EXPECT_GT(probe().farmerX(), before);  // turned round toward the thirsty tile
  ASSERT_TRUE(Until([&] { return probe().state(2) == Plant::kGrowing1; }, 10.f));
  // The planting he was on the way to was dropped, not finished first.
  EXPECT_TRUE(probe().tile(0)->IsEmpty());
  ASSERT_TRUE(Until([&] { return !probe().userTask(); }, 2.f));
  // The automatic work resumes at once and plants it.
  ASSERT_TRUE(Until([&] { return !probe().tile(0)->IsEmpty(); }, 10.f));
}

TEST_F(TurnipFixture, TwoTapsOnOneTileWaterItOnceAndTapsOnTwoTilesWaterThemInTapOrder) {
  Play();
  ASSERT_TRUE(Until([&] { return AllPlanted(); }, 20.f));
  // Both must be thirsty at once, so that the order of the watering comes from the taps and not
  // from which clock started first.
  ASSERT_TRUE(Until([&] { return Thirsty(3) && Thirsty(0); }, 20.f));
  rig.Tap(TilePoint(3));
  rig.Tap(TilePoint(3));
  rig.Tap(TilePoint(0));
  // Three taps leave two entries, because the second tap on tile 3 adds none.
  ASSERT_TRUE(Until([&] { return probe().queued() == 2; }, 5.f));
  ASSERT_TRUE(Until([&] { return probe().state(3) == Plant::kGrowing1 || probe().state(0) == Plant::kGrowing1; }, 15.f));
  EXPECT_EQ(probe().state(3), Plant::kGrowing1);
  // The other tile must still be waiting in the same frame, which shows that tile 3 was served
  // first.
  EXPECT_EQ(probe().state(0), Plant::kThirst1);
  ASSERT_TRUE(Until([&] { return probe().state(0) == Plant::kGrowing1; }, 15.f));
  ASSERT_TRUE(Until([&] { return !probe().userTask(); }, 2.f));
  EXPECT_EQ(Occurrences(Sounds(), "waterplant"), 2);
}

TEST_F(TurnipFixture, ATapWhileATurnipIsCarriedWaitsUntilItIsDelivered) {
  Play();
  // Nobody waters here, so the first turnip to be carried is a dead one, and its delivery will
  // cost a life.
  ASSERT_TRUE(Until([&] { return probe().carrying(); }, 70.f));
  ASSERT_EQ(game->GetLives(), 3);
  int thirsty = -1;
  // Picks a tile whose clock is still running; if there are several, the one with the highest
  // number is kept.
  for (int i = 0; i < turnip::kTileCount; ++i)
    if (Thirsty(i) && probe().clockTime(i) > 0.f) thirsty = i;
  ASSERT_GE(thirsty, 0);
  rig.Tap(TilePoint(thirsty));
  tw.StepFrames(1);
  EXPECT_TRUE(probe().userTask());
  // The tap is noted as a task but is not queued yet, since the hands are full.
  EXPECT_EQ(probe().queued(), 0u);
  ASSERT_TRUE(Until([&] { return !probe().carrying(); }, 10.f));
  EXPECT_EQ(game->GetLives(), 2);  // delivered first
  tw.StepFrames(1);
  EXPECT_EQ(probe().queued(), 1u);
  ASSERT_TRUE(Until([&] { return probe().tile(thirsty)->IsWatered(); }, 10.f));
  EXPECT_FALSE(probe().plant(thirsty)->IsDead());
}

TEST_F(TurnipFixture, WhileTheTruckIsAwayAGrownTurnipNearestKeepsTheFarmhandStanding) {
  Play();
  // Marks the truck as full without sending it off, so grown turnips have nowhere to go for as
  // long as the test needs.
  probe().SetTruckFull(true);
  int grown = -1;
  ASSERT_TRUE([&] {
    for (int f = 0; f < Frames(60.f); ++f) {
      TapThirsty();
      tw.StepFrames(1);
      // Waits for a grown turnip while the farmhand has neither kind of work, which is when he has
      // stopped because of it.
      for (int i = 0; i < turnip::kTileCount; ++i)
        if (probe().plant(i) && probe().plant(i)->IsGrown() && !probe().aiTask() && !probe().userTask()) grown = i;
      if (grown >= 0) return true;
    }
    return false;
  }());
  const float x = probe().farmerX();
  // Makes sure the point used for this tile really finds it, in the coordinates of the offset
  // screen.
  ASSERT_EQ(game->GetTouchedTile(rig.WorldPoint(TilePoint(grown))), probe().tile(grown));
  rig.AdvanceSeconds(1.f);
  EXPECT_FLOAT_EQ(probe().farmerX(), x);
  EXPECT_FALSE(probe().tile(grown)->IsEmpty());
  // Once the truck can be loaded again he must fetch the turnip, so he was waiting and not stuck.
  probe().SetTruckFull(false);
  ASSERT_TRUE(Until([&] { return probe().tile(grown)->IsEmpty(); }, 10.f));
}

TEST_F(TurnipFixture, ATapDuringAPlantingsClosingWaitLeavesTheTurnipPlanted) {
  Play();
  ASSERT_TRUE(Until([&] { return probe().plant(2) != nullptr; }, 3.f));
  ASSERT_TRUE(probe().aiTask());
  // Moves the seed on by hand, because its own three seconds would outlast the short wait that
  // closes the planting.
  probe().plant(2)->NextState();  // thirsty at once, while the farmhand still stands by it
  rig.Tap(TilePoint(2));
  ASSERT_TRUE(Until([&] { return probe().state(2) == Plant::kGrowing1; }, 5.f));
  EXPECT_FALSE(probe().tile(2)->IsEmpty());
  ASSERT_TRUE(Until([&] { return !probe().userTask(); }, 2.f));
  ASSERT_TRUE(Until([&] { return AllPlanted(); }, 20.f));
  // The turnip must still hang under its tile: breaking off the closing wait must not undo a
  // planting already made.
  EXPECT_EQ(probe().plant(2)->transform().parent(), &probe().tile(2)->transform());
}

TEST_F(TurnipFixture, ATapDuringTheWaitBeforeAPickUpCancelsItAndTheTurnipIsFetchedLater) {
  Play();
  // The farmhand has reached a dead turnip and waits before lifting it.
  int dead = -1;
  // Catches the short wait before the lifting: the turnip is dead, the farmhand is busy with empty
  // hands, and his x is exactly the tile's.
  ASSERT_TRUE(Until([&] {
    for (int i = 0; i < turnip::kTileCount; ++i)
      if (probe().plant(i) && probe().plant(i)->IsDead() && probe().aiTask() && !probe().carrying() &&
          probe().farmerX() == TilePoint(i).x)
        dead = i;
    return dead >= 0;
  }, 70.f));
  int thirsty = -1;
  for (int i = 0; i < turnip::kTileCount; ++i)
    if (Thirsty(i) && probe().clockTime(i) > 0.f) thirsty = i;
  ASSERT_GE(thirsty, 0);
  rig.Tap(TilePoint(thirsty));
  // One second gives a pick-up that was not cancelled time to happen, so empty hands here mean
  // that it was dropped.
  rig.AdvanceSeconds(1.f);
  EXPECT_FALSE(probe().carrying());
  ASSERT_NE(probe().plant(dead), nullptr);
  EXPECT_FALSE(probe().tile(dead)->IsEmpty());
  ASSERT_TRUE(Until([&] { return probe().tile(thirsty)->IsWatered(); }, 10.f));
  ASSERT_TRUE(Until([&] { return probe().lyingOn(1) == 1; }, 20.f));
}

class TurnipSpeed : public TurnipFixture, public ::testing::WithParamInterface<float> {};

// Covers planting, the walk back to the middle and a tapped watering at several time scales. The
// larger the step in one frame, the more easily a walk could jump over its goal.
TEST_P(TurnipSpeed, EveryWalkEndsOnItsGoalWhateverTheGameSpeed) {
  Play();
  Time::timeScale = GetParam();
  // Long frames at a high speed step past the goal's window: the walk still ends there.
  ASSERT_TRUE(Until([&] { return AllPlanted(); }, 20.f));
  ASSERT_TRUE(Until([&] { return probe().farmerX() == 0.f && !probe().aiTask(); }, 10.f));
  ASSERT_TRUE(Until([&] { return Thirsty(0); }, 10.f));
  rig.Tap(TilePoint(0));
  ASSERT_TRUE(Until([&] { return probe().state(0) == Plant::kGrowing1; }, 10.f));
  EXPECT_FLOAT_EQ(probe().farmerX(), TilePoint(0).x);
}

INSTANTIATE_TEST_SUITE_P(Table, TurnipSpeed, ::testing::Values(1.f, 4.f, 12.f, 30.f));

// ---------------------------------------------------------------- prizes

struct PrizeCase {
  const char* name;  // "Coin" or a power-up
  const char* fake;  // for a coin
  const char* collected;  // the call at a harvest, or "" for none
  const char* missed;     // the call at a death, or "" for none
};

class TurnipPrize : public TurnipFixture, public ::testing::WithParamInterface<PrizeCase> {
 protected:
  void Request() {
    const PrizeCase& c = GetParam();
    if (std::string(c.name) == "Coin") {
      // Coins and power-ups are asked for through different calls, kept in separate slots and
      // cancelled separately, so each helper here chooses by the name.
      game->SpawnCoin(c.fake);
    } else {
      game->SpawnPowerup(c.name);
    }
  }
  GameObject* Prize() {
    return std::string(GetParam().name) == "Coin" ? game->spawnedCoin.Get() : game->spawnedPower.Get();
  }
  bool IsCoin() { return std::string(GetParam().name) == "Coin"; }
  std::vector<std::string> Reports() {
    std::vector<std::string> r;
    // Drops the background colour request, which tells nothing about prizes, so the remaining
    // calls can be compared as a whole list.
    for (const std::string& call : rig.gl().calls)
      if (call != "GetNewBGColor") r.push_back(call);
    return r;
  }
  std::vector<std::string> Expect(const char* call) {
    // An empty name stands for no call at all. Comparing whole lists means that an unexpected
    // extra call fails the test too.
    return *call ? std::vector<std::string>{call} : std::vector<std::string>{};
  }
};

TEST_P(TurnipPrize, WaitsForPlayFloatsOverATileAndIsWonWhenItsTurnipIsHarvested) {
  rig.gl().applyLife = false;
  Request();
  tw.StepFrames(5);
  EXPECT_EQ(Prize(), nullptr);  // asked for during the tutorial: it waits
  Play();
  ASSERT_TRUE(Until([&] { return Prize() != nullptr; }, 2.f));
  EXPECT_FALSE(static_cast<bool>(IsCoin() ? game->spawnCoinCR : game->spawnPowerCR));
  EXPECT_EQ(Prize()->name, GetParam().name);
  EXPECT_EQ(Prize()->parent(), &game->gameObject());
  // Noted while the prize still floats, because after the harvest it can no longer be looked up.
  const int tile = probe().TileOf(Prize());
  ASSERT_GE(tile, 0);
  EXPECT_TRUE(probe().floating(IsCoin()));
  // Turned back into the game's own coordinates, as the whole game sits under an offset screen and
  // the tiles' places are given without that offset.
  const Vector3 over = game->transform().InverseTransformPoint(Prize()->transform().position());
  EXPECT_NEAR(over.x, TilePoint(tile).x, 1e-4f);
  // The prize bobs up and down, so its height may differ from the raised place by the depth of the
  // bob.
  EXPECT_NEAR(over.y, TilePoint(tile).y + Farming::kPrizeRaise, Farming::kBobDepth + 1e-3f);
  EXPECT_TRUE(DrawnOn(*Prize(), "TV3"));
  // A Ref turns null once its object is destroyed, which is the sign the loop below waits for; a
  // plain pointer would be left dangling.
  const Ref<GameObject> prize = Prize();
  ASSERT_TRUE([&] {
    for (int f = 0; f < Frames(90.f); ++f) {
      TapThirsty();
      tw.StepFrames(1);
      if (!prize.Get()) return true;
    }
    return false;
  }());
  EXPECT_EQ(Reports(), Expect(GetParam().collected));
  EXPECT_FALSE(probe().floating(IsCoin()));
  EXPECT_EQ(probe().prizeOn(tile), nullptr);
  // The slot is free again.
  Request();
  // A prize that had left its slot taken would block this second request.
  tw.StepFrames(1);
  EXPECT_NE(Prize(), nullptr);
}

TEST_P(TurnipPrize, IsLostWhenItsTurnipDries) {
  Play();
  Request();
  // Unlike a request made in the tutorial, one made in play puts the prize on the field at once,
  // before a frame has passed.
  ASSERT_NE(Prize(), nullptr);
  const Ref<GameObject> prize = Prize();
  ASSERT_TRUE(Until([&] { return !prize.Get(); }, 60.f));
  const int dead = [&] {
    int n = 0;
    // The whole condition before the question mark is tested first, so an empty tile adds 0 and
    // its null turnip is not touched.
    for (int i = 0; i < turnip::kTileCount; ++i) n += probe().plant(i) && probe().plant(i)->IsDead() ? 1 : 0;
    return n;
  }();
  EXPECT_GE(dead, 1);
  EXPECT_EQ(Reports(), Expect(GetParam().missed));
  EXPECT_FALSE(probe().floating(IsCoin()));
  Request();
  tw.StepFrames(1);
  EXPECT_NE(Prize(), nullptr);
}

// A fake coin reports its collection but not its loss. The generator appends "Fake" because two
// rows are called "Coin" and test names must be unique.
INSTANTIATE_TEST_SUITE_P(Table, TurnipPrize,
                         ::testing::Values(PrizeCase{"Coin", "", "CollectCoin", "MissedCoin"},
                                           PrizeCase{"Coin", "fake", "FakeCollect", ""},
                                           PrizeCase{"Life", "", "StartPowerup(Life)", "MissedPowerup"},
                                           PrizeCase{"Slow", "", "StartPowerup(Slow)", "MissedPowerup"},
                                           PrizeCase{"Points", "", "StartPowerup(Points)", "MissedPowerup"},
                                           PrizeCase{"CoinBag", "", "StartPowerup(CoinBag)", "MissedPowerup"}),
                         [](const ::testing::TestParamInfo<PrizeCase>& p) { return std::string(p.param.name) + (*p.param.fake ? "Fake" : ""); });

TEST_F(TurnipFixture, ACoinAndAPowerUpNeverShareATile) {
  Play();
  // Twenty rounds, since a single pair could lie apart by chance even if nothing prevented
  // sharing.
  for (int round = 0; round < 20; ++round) {
    game->SpawnCoin("");
    game->SpawnPowerup("Slow");
    ASSERT_NE(game->spawnedCoin.Get(), nullptr);
    ASSERT_NE(game->spawnedPower.Get(), nullptr);
    EXPECT_NE(probe().TileOf(game->spawnedCoin.Get()), probe().TileOf(game->spawnedPower.Get()));
    // Clears both slots, so that the next round places a fresh pair instead of finding the old
    // one.
    game->CancelPowerup("Coin");
    game->CancelPowerup("Slow");
    tw.StepFrames(1);
  }
}

// ---------------------------------------------------------------- the picture

TEST_F(TurnipFixture, APictureOfTheFieldInPlayIsWritten) {
  // Asked for before play starts, so that the pictures below have this screen drawn.
  rig.DrawThisScreen();
  Play();
  game->SpawnCoin("");
  game->SpawnPowerup("Life");
  // Turnips in the truck, then one left to dry out and carried to its spot, others thirsty.
  PlayWell(37.f);
  const char* env = std::getenv("QV_TURNIP_PICTURE");
  // The other pictures' names replace the last four characters, so a path given in the variable
  // should end in an extension like ".png".
  const std::string path = env ? env : ::testing::TempDir() + "turnip.png";
  // The farmhand at the shelf with the first dead turnip: below the spots, not over them.
  ASSERT_TRUE(Until([&] { return probe().carrying() && probe().farmerX() > turnip::kDeadX[0] - 0.12f; }, 60.f));
  // Taken as soon as his x passes 3.42 - 0.12 = 3.3, just short of the first spot, while he still
  // holds the turnip.
  EXPECT_EQ(rig.WritePicture(path.substr(0, path.size() - 4) + "_delivery.png"), "");
  ASSERT_TRUE(Until([&] { return probe().lyingOn(1) == 1; }, 60.f));
  game->SpawnCoin("");
  game->SpawnPowerup("Slow");
  PlayWell(4.f);
  EXPECT_EQ(rig.WritePicture(path), "");
  // A grown turnip on its way to the truck, which holds some already.
  ASSERT_TRUE([&] {
    for (int f = 0; f < Frames(120.f); ++f) {
      TapThirsty();
      tw.StepFrames(1);
      // Past x -1 on the way left and with something already loaded, so the farmhand, his turnip
      // and the filling truck are all in view.
      if (probe().carrying() && probe().inTruck() >= 1 && probe().farmerX() < -1.f) return true;
    }
    return false;
  }());
  const std::string second = path.substr(0, path.size() - 4) + "_truck.png";
  EXPECT_EQ(rig.WritePicture(second), "");
  // A water warning over the field.
  ASSERT_TRUE(Until([&] { return static_cast<bool>(game->timerWarningCR); }, 60.f));
  // Lets the warning run briefly, so the picture is not taken on its very first frame.
  rig.AdvanceSeconds(0.4f);
  EXPECT_EQ(rig.WritePicture(path.substr(0, path.size() - 4) + "_warning.png"), "");
}

}  // namespace
}  // namespace qv
