#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "games/starter/duel/duel.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

class DuelTest : public ::testing::Test {
 protected:
  DuelTest() {
    RegisterDuelGame();
    rig.gl().tutorialTime = 0;
    duel = static_cast<Duel*>(rig.Place("Duel"));
  }
  ~DuelTest() override { Time::timeScale = 1.f; }

  DuelCowboy& player() const { return *duel->playerCowboy(); }
  DuelCowboy& enemy() const { return *duel->enemyCowboy(); }
  std::string MainText() const {
    Transform* t = duel->transform().Find("Canvas/MainText/Text");
    return t ? t->gameObject().GetComponent<Text>()->text : "";
  }
  bool MainTextShown() const {
    Transform* t = duel->transform().Find("Canvas/MainText/Text");
    return t && t->gameObject().activeInHierarchy();
  }
  void StartPlay() { ASSERT_TRUE(rig.SkipTutorial()); }
  /// Frames until both cowboys have turned and the player may shoot.
  bool UntilTurn(float maxSeconds = 10.f) {
    return tw.StepUntil([this] { return duel->canClickNow(); }, static_cast<int>(maxSeconds / tw.frameStep()));
  }
  Vector2 Local(const GameObject& o) const {
    const Vector3 p = rig.screen().transform().InverseTransformPoint(o.transform().position());
    return {p.x, p.y};
  }
  /// Taps at the enemy's chest, then steps until the bout is decided.
  void ShootEnemy() {
    rig.Tap(Local(enemy().gameObject()));
    tw.StepUntil([this] { return !duel->BoutOpen(); }, 300);
  }

  TestWorld tw;
  ScreenRig rig{tw, 2};
  Duel* duel = nullptr;
};

TEST_F(DuelTest, TutorialHandsOverToPacing) {
  ASSERT_NE(duel, nullptr);
  EXPECT_EQ(duel->GameState(), "Tutorial");
  EXPECT_FALSE(duel->gameStartedNow());
  StartPlay();
  EXPECT_TRUE(duel->gameStartedNow());
  EXPECT_TRUE(duel->canSpawnPower);
  EXPECT_EQ(MainText(), "5");
}

TEST_F(DuelTest, AShotAtTheEnemyWinsTheBout) {
  StartPlay();
  ASSERT_TRUE(UntilTurn());
  ShootEnemy();
  EXPECT_FALSE(enemy().gameObject().activeSelf());
  EXPECT_EQ(rig.gl().Count("AddScore(250)"), 1);
  EXPECT_EQ(duel->GetLives(), 3);
}

}  // namespace
}  // namespace qv
