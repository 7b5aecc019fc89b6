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

/// The tests' window on the private state of the game, its tiles, turnips and farmhand.
class TurnipFarmerProbe {
 public:
  explicit TurnipFarmerProbe(Farming& f) : f_(f) {}
  SoilTile* tile(int i) const { return f_.soilTiles[static_cast<size_t>(i)].Get(); }
  Plant* plant(int i) const { return tile(i)->GetPlant(); }
  int state(int i) const {
    Plant* p = plant(i);
    return p ? p->State() : -1;
  }
  GameObject* clock(int i) const { return tile(i)->waterInd.Get(); }
  float clockTime(int i) const { return tile(i)->currTime; }
  bool flashing(int i) const { return static_cast<bool>(tile(i)->flashCR); }
  SpriteRenderer* tileFlash(int i) const { return tile(i)->flashObjRend.Get(); }
  Farmer& farmer() const { return *f_.farmerObj->GetComponent<Farmer>(); }
  GameObject& farmerObj() const { return *f_.farmerObj.Get(); }
  float farmerX() const { return f_.farmerObj->transform().localPosition.x; }
  GameObject* deadSpot(int number) const {  // "Dead/<number>"
    Transform* t = f_.transform().Find("Dead/" + std::to_string(number));
    return t ? &t->gameObject() : nullptr;
  }
  int lyingOn(int number) const { return deadSpot(number)->transform().childCount(); }
  GameObject& truck() const { return *f_.truckObj.Get(); }
  int inTruck() const { return truck().transform().Find("Back")->childCount(); }
  bool truckFull() const { return f_.truckFull; }
  bool waterWarning() const { return f_.waterWarningShowing; }
  bool aiTask() const { return farmer().aiTask; }
  bool userTask() const { return farmer().userTask; }
  size_t queued() const { return farmer().userTaskTiles.size(); }
  bool carrying() const { return static_cast<bool>(farmer().collectTaskCR); }
  void SetLives(int lives) { f_.Lives = lives; }
  bool nextStateGuard(int i) const { return plant(i)->nextStateTimeout; }

 private:
  Farming& f_;
};

namespace {

constexpr float kFrame = 1.f / 60.f;

int Frames(float seconds) { return static_cast<int>(seconds / kFrame) + 1; }

Vector2 TilePoint(int i) { return {turnip::kTileFirstX + turnip::kTileApart * static_cast<float>(i), turnip::kTileY}; }

int Occurrences(const std::vector<std::string>& list, std::string_view item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

class TurnipFixture : public ::testing::Test {
 protected:
  TurnipFixture() {
    Time::timeScale = 1.f;
    RegisterTurnipFarmerGame();
    rig.gl().tutorialTime = 0;
    game = static_cast<Farming*>(rig.Place("Turnip Farmer"));
  }
  ~TurnipFixture() override { Time::timeScale = 1.f; }

  TurnipFarmerProbe probe() { return TurnipFarmerProbe(*game); }
  void Play() { ASSERT_TRUE(rig.SkipTutorial()); }
  bool Until(const std::function<bool()>& done, float seconds) { return tw.StepUntil(done, Frames(seconds)); }
  bool AllPlanted() {
    for (int i = 0; i < turnip::kTileCount; ++i)
      if (probe().tile(i)->IsEmpty()) return false;
    return true;
  }
  bool Thirsty(int i) { return probe().tile(i) && !probe().tile(i)->IsWatered(); }
  /// Taps every thirsty tile that has not been tapped yet.
  void TapThirsty() {
    for (int i = 0; i < turnip::kTileCount; ++i)
      if (Thirsty(i) && probe().clock(i) && probe().clockTime(i) > 0.f) rig.Tap(TilePoint(i));
  }
  /// Plays on for `seconds`, watering every turnip as soon as it is thirsty.
  void PlayWell(float seconds) {
    for (int f = 0; f < Frames(seconds); ++f) {
      TapThirsty();
      tw.StepFrames(1);
    }
  }
  std::vector<std::string> Sounds() {
    rig.sounds()->Scan();
    return rig.sounds()->sounds();
  }

  TestWorld tw;
  ScreenRig rig{tw, 2};  // "TV3": the game sits under an offset screen
  Farming* game = nullptr;
};

// ---------------------------------------------------------------- tutorial and play

TEST_F(TurnipFixture, TheFieldIsEmptyAndStillDuringTheTutorialThenTheFarmhandPlantsEveryTile) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameState(), "Tutorial");
  ASSERT_EQ(game->Tiles().size(), static_cast<size_t>(turnip::kTileCount));
  tw.StepFrames(30);
  EXPECT_FLOAT_EQ(probe().farmerX(), 0.f);
  for (int i = 0; i < turnip::kTileCount; ++i) EXPECT_TRUE(probe().tile(i)->IsEmpty());
  rig.Tap(TilePoint(2));  // nothing is thirsty yet
  EXPECT_FALSE(probe().userTask());
  Play();
  ASSERT_TRUE(Until([&] { return AllPlanted(); }, 20.f));
  for (int i = 0; i < turnip::kTileCount; ++i) {
    ASSERT_NE(probe().plant(i), nullptr);
    EXPECT_EQ(probe().plant(i)->GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
  }
  EXPECT_EQ(probe().farmerObj().GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
  EXPECT_EQ(probe().truck().GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
}

TEST_F(TurnipFixture, TheFirstTileIsTheMiddleOneThenTheEarlierOfTwoAtTheSameDistance) {
  Play();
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
  rig.AdvanceSeconds(1.f);
  const float fill = probe().clock(2)->GetComponent<Image>()->fillAmount;
  EXPECT_LT(fill, 1.f);
  EXPECT_GT(fill, 0.9f);

  rig.Tap(TilePoint(2));
  EXPECT_TRUE(probe().userTask());
  rig.AdvanceSeconds(0.1f);
  // Stopped where it stood, and still shown until the watering.
  ASSERT_NE(probe().clock(2), nullptr);
  const float stopped = probe().clock(2)->GetComponent<Image>()->fillAmount;
  ASSERT_TRUE(Until([&] { return probe().state(2) == Plant::kGrowing1; }, 15.f));
  EXPECT_NEAR(stopped, fill, 0.05f);
  EXPECT_EQ(probe().clock(2), nullptr);
  EXPECT_FALSE(probe().tileFlash(2)->enabled());
  EXPECT_EQ(Occurrences(Sounds(), "waterplant"), 1);
  // The growth clip is stretched to twelve seconds by "GrowTime".
  EXPECT_FLOAT_EQ(probe().plant(2)->anim()->GetFloat("GrowTime"), 3.f / Plant::kTurnipTime);
  rig.AdvanceSeconds(11.5f);
  EXPECT_EQ(probe().state(2), Plant::kGrowing1);
  ASSERT_TRUE(Until([&] { return probe().state(2) == Plant::kThirst2; }, 1.f));
}

TEST_F(TurnipFixture, TapsThatFindNoThirstyTileDoNothing) {
  Play();
  ASSERT_TRUE(Until([&] { return AllPlanted(); }, 20.f));
  ASSERT_FALSE(Thirsty(4));
  for (const Vector2 at : {TilePoint(4), Vector2{0.f, -3.f}, Vector2{4.f, 3.f}}) {
    rig.Tap(at);
    EXPECT_FALSE(probe().userTask()) << at.x << "," << at.y;
  }
}

TEST_F(TurnipFixture, ATapOnTheLeavesAboveATileCountsForTheTile) {
  Play();
  ASSERT_TRUE(Until([&] { return Thirsty(2); }, 10.f));
  rig.Tap(TilePoint(2) + turnip::kLeavesTapOffset);
  EXPECT_TRUE(probe().userTask());
  EXPECT_EQ(probe().queued() + (probe().carrying() ? 1u : 0u), 1u);
}

TEST_F(TurnipFixture, ScriptedTapsGrowTurnipsAndEveryThirdFillsTheTruckFor900Once) {
  Play();
  const float truckStart = probe().truck().transform().position().x;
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
  EXPECT_GT(probe().truck().transform().position().x, truckStart + 5.f);
  EXPECT_LT(probe().truck().transform().localScale.x, 0.f);  // mirrored for the way back
  ASSERT_TRUE(Until([&] { return !probe().truckFull(); }, 10.f));
  EXPECT_NEAR(probe().truck().transform().position().x, truckStart, 0.05f);
  EXPECT_FLOAT_EQ(probe().truck().transform().localScale.x, 1.f);
  EXPECT_FALSE(game->IsLooping());
  EXPECT_EQ(rig.gl().scores.size(), 1u);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// ---------------------------------------------------------------- the picture

/// Draws the next frame of the one screen into `path`.
std::string TakePicture(TestWorld& tw, const std::string& path) {
  std::string error = "unset";
  RenderSystem::Get().RequestScreenshot(path, [&](const std::string&, const std::string& e) { error = e; });
  tw.StepFrames(1);
  return error;
}

TEST_F(TurnipFixture, APictureOfTheFieldInPlayIsWritten) {
  constexpr int kWidth = 432, kHeight = 324;
  RenderSystem::Get().SetBackend(MakeSoftwareBackend(kWidth, kHeight));
  const Vector2 centre = kScreenCentres[rig.screenIndex()];
  rig.camera().transform().localPosition = {centre.x, centre.y, -10.f};
  rig.camera().orthographicSize = kScreenWorldHeight * 0.5f;
  Play();
  game->SpawnCoin("");
  game->SpawnPowerup("Life");
  // Two grown turnips in the truck, one thirsty tile tapped, one left to run down.
  // Turnips in the truck, then one left to dry out and carried to its spot, others thirsty.
  PlayWell(37.f);
  ASSERT_TRUE(Until([&] { return probe().lyingOn(1) == 1; }, 60.f));
  game->SpawnCoin("");
  game->SpawnPowerup("Slow");
  PlayWell(4.f);
  const char* env = std::getenv("QV_TURNIP_PICTURE");
  const std::string path = env ? env : ::testing::TempDir() + "turnip.png";
  EXPECT_EQ(TakePicture(tw, path), "");
}

}  // namespace
}  // namespace qv
