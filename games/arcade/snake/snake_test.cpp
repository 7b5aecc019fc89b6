#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "games/arcade/snake/snake.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

constexpr float kStep = Snake::kMoveTime;

class SnakeTest : public ::testing::Test {
 protected:
  SnakeTest() {
    RegisterSnakeGame();
    rig.gl().tutorialTime = 0;
    game = static_cast<Snake*>(rig.Place("Snake"));
  }
  ~SnakeTest() override { Time::timeScale = 1.f; }

  int Frames(float seconds) const { return static_cast<int>(seconds / tw.frameStep()) + 1; }
  Vector2 HeadAt() const { return game->head()->transform().localPosition2D(); }
  void PutHead(Vector2 at) const { game->head()->transform().SetLocalPosition2D(at); }
  Vector2 SectionAt(size_t k) const { return game->sections()[k]->transform().localPosition2D(); }
  float EyesAngle() const {
    return Mathf::DeltaAngle(0.f, game->head()->transform().Find("Eyes")->localAngle()) + 0.f;
  }
  std::string MainText() const {
    const Text* t = game->transform().FindComponent<Text>("Canvas/MainText/Text");
    return t ? t->text : "?";
  }
  int Sounded(std::string_view name) const { return rig.sounds()->Count(name); }
  /// Steps frames until the head has made `n` more steps.
  void UntilSteps(size_t n) {
    const size_t to = game->movesMade() + n;
    ASSERT_TRUE(tw.StepUntil([&] { return game->movesMade() >= to; }, Frames(kStep * static_cast<float>(n) + 0.5f)));
  }
  /// Which fruit template the object was made from, by its sprite.
  int FruitKind(const GameObject* fruit) const {
    const std::vector<Prefab*> prefs = Resources::LoadAll<Prefab>("Prefabs/Snake/Fruit");
    for (size_t i = 0; i < prefs.size(); ++i)
      if (fruit->name == prefs[i]->name + "(Clone)") return static_cast<int>(i);
    return -1;
  }

  TestWorld tw;
  ScreenRig rig{tw, 1};
  Snake* game = nullptr;
};

TEST_F(SnakeTest, PicturesOfPlayAreWritten) {
  rig.DrawThisScreen();
  game->SpawnCoin("");
  game->SpawnPowerup("Life");
  ASSERT_TRUE(rig.SkipTutorial());
  UntilSteps(1);
  rig.Tap({0.f, 0.f});
  UntilSteps(1);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "snake.png"), "");
}

}  // namespace
}  // namespace qv
