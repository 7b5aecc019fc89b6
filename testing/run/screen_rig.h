// One TV screen of the play scene, for testing a game on it: the screen object "TV<n>" at its
// place and scale, tagged "TV", with its collider, its "LifeWarning" sprite and its sprite mask;
// the sorting layers "TV1".."TV4"; a play camera; and a recording run controller "GL". The rig
// places a game's template under the screen as the run does, then skips or runs the tutorial,
// steps frames and taps in the screen's own units. GameOnScreenTest is the fixture most game tests
// stand on: one game on one rig.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/game/game.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/math/vector.h"
#include "testing/run/fake_run_controller.h"
#include "testing/run/sound_recorder.h"
#include "testing/test_world.h"

namespace qv {

class Camera;
class SpriteRenderer;

class ScreenRig {
 public:
  /// Builds the screen with index 0..3 ("TV1".."TV4") in `tw`'s world.
  explicit ScreenRig(TestWorld& tw, int screenIndex = 0);
  /// Another screen of the same scene, sharing `first`'s camera and run controller.
  ScreenRig(ScreenRig& first, int screenIndex);

  TestWorld& tw() { return tw_; }
  GameObject& screen() const { return *screen_.Get(); }
  FakeRunController& gl() const { return *gl_.Get(); }
  Camera& camera() const { return *camera_.Get(); }
  SpriteRenderer* lifeWarning() const;
  int screenIndex() const { return index_; }

  /// Places the template "Prefabs/Games/<title>" under the screen as the run does: built, named
  /// `title`, given the screen's layer, with a sound recorder on it. Null if the template is missing.
  Game* Place(std::string_view title);
  /// The same from any template path, named `name`.
  Game* PlaceTemplate(std::string_view templatePath, std::string_view name);
  Game* game() const { return game_.Get(); }
  SoundRecorder* sounds() const { return sounds_.Get(); }
  /// How many times the placed game has played `clip`.
  int Sounded(std::string_view clip) const { return sounds_ ? sounds_->Count(clip) : 0; }
  /// The placed game's main text ("Canvas/MainText/Text"), "?" where it has none.
  std::string MainText() const;

  /// Steps frames until the tutorial overlay has gone and play has started (true), within
  /// `maxSeconds` of frames. Set gl().tutorialTime = 0 before Place for a short countdown.
  bool SkipTutorial(float maxSeconds = 30.f);
  void StepFrames(int frames = 1) { tw_.StepFrames(frames); }
  void AdvanceSeconds(float seconds) { tw_.AdvanceSeconds(seconds); }
  int Frames(float seconds) const { return tw_.Frames(seconds); }

  /// A point in the screen's units as a world point, and as the pixel the play camera shows it at.
  Vector2 WorldPoint(Vector2 local) const;
  Vector2 PixelOf(Vector2 local) const;
  /// A tap as the run hands it on: the game's Click with the world point.
  void Tap(Vector2 local);

  // ---- Pictures, for looking at a game.
  /// Draws from now on into an offscreen surface of that size (432 x 324 is one screen at
  /// 1334 x 750), with the camera over this screen alone.
  void DrawThisScreen(int width = kPictureWidth, int height = kPictureHeight);
  /// Writes the next drawn frame as a PNG (steps one frame); returns the error, empty on success.
  std::string WritePicture(const std::string& path);
  static constexpr int kPictureWidth = 432;
  static constexpr int kPictureHeight = 324;

 private:
  void BuildScreen();

  TestWorld& tw_;
  int index_;
  Ref<GameObject> screen_;
  Ref<FakeRunController> gl_;
  Ref<Camera> camera_;
  Ref<Game> game_;
  Ref<SoundRecorder> sounds_;
};

/// Every sprite below `object`, hidden ones too, is drawn on the sorting layer `layer`.
::testing::AssertionResult DrawnOn(const GameObject& object, std::string_view layer);

/// Two lives lost and one won back: the game's life warning flashes at the last life and stops
/// once a life is won back.
::testing::AssertionResult WarnsAtTheLastLifeUntilOneIsWon(Game& game);

/// A fixture with one game of type `G` placed on one screen as the run does, its tutorial countdown
/// at zero, and the time scale back at 1 before and after each test (a test may hurry the game).
template <class G>
class GameOnScreenTest : public ::testing::Test {
 protected:
  GameOnScreenTest(void (*registerGame)(), std::string_view title, int screenIndex = 1, uint32_t seed = 1,
                   float frameStep = World::kFrameStep)
      : tw(seed, frameStep), rig(tw, screenIndex) {
    Time::timeScale = 1.f;
    registerGame();
    rig.gl().tutorialTime = 0;
    game = static_cast<G*>(rig.Place(title));
  }
  ~GameOnScreenTest() override { Time::timeScale = 1.f; }

  int Frames(float seconds) const { return tw.Frames(seconds); }
  /// Steps frames until `done` holds, within `seconds`.
  bool Until(const std::function<bool()>& done, float seconds) { return tw.StepUntilWithin(done, seconds); }
  int Sounded(std::string_view clip) const { return rig.Sounded(clip); }
  std::string MainText() const { return rig.MainText(); }
  /// A part of the game by its path below the game's object; the path must be there.
  GameObject& Part(std::string_view path) const { return game->transform().Find(path)->gameObject(); }

  TestWorld tw;
  ScreenRig rig;
  G* game = nullptr;
};

/// A fixture with the same game of type `G` on two screens of one scene, `a` on `upper` and `b` on
/// `lower`, sharing the camera and the run controller, the tutorial countdown at zero: for showing
/// that each game meets only its own screen's objects.
template <class G>
class SameGameOnTwoScreensTest : public ::testing::Test {
 protected:
  SameGameOnTwoScreensTest(void (*registerGame)(), std::string_view title, int upperIndex, int lowerIndex,
                           uint32_t seed)
      : tw(seed), upper(tw, upperIndex), lower(upper, lowerIndex) {
    registerGame();
    upper.gl().tutorialTime = 0;
    a = static_cast<G*>(upper.Place(title));
    b = static_cast<G*>(lower.Place(title));
  }
  ~SameGameOnTwoScreensTest() override { Time::timeScale = 1.f; }

  TestWorld tw;
  ScreenRig upper;
  ScreenRig lower;
  G* a = nullptr;
  G* b = nullptr;
};

}  // namespace qv
