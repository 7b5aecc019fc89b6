// What a mini-game may ask of the run: the operations of the run controller "GL" that games and the
// mini-game base call. The run controller implements it; tests use a recording fake.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/utilities.h"
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/routine/routine.h"

namespace qv {

class Game;
class GameObject;

class RunController {
 public:
  virtual ~RunController() = default;

  // ---- The seven operations games call.
  /// Adds `points` to the run in about ten steps; the game starts it on its own object.
  virtual Routine AddScore(int points) = 0;
  /// Ends the run; only the first call of a run counts.
  virtual void GameOver() = 0;
  /// A real coin was taken.
  virtual void CollectCoin() = 0;
  /// A bonus coin was taken.
  virtual void FakeCollect() = 0;
  /// The pending real coin was lost.
  virtual void MissedCoin() = 0;
  /// The pending power-up was lost.
  virtual void MissedPowerup() = 0;
  /// A power-up was taken in `game`.
  virtual void StartPowerup(std::string_view powerupName, Game& game) = 0;

  // ---- Read by the mini-game base.
  /// Level multiplier times score multiplier.
  virtual float GetScoreMult() const = 0;
  virtual bool GetEffectsBool() const = 0;
  virtual bool GetDebugBool() const = 0;
  virtual bool IsGameOver() const = 0;
  /// A tutorial background colour that no other screen holds.
  virtual Color GetNewBGColor() = 0;
  /// Gives a tutorial background colour back to the pool.
  virtual void RemoveCol(Color color) = 0;

  // ---- Read by the mini-game base and the loading screen; each has a default so that a run
  // controller written before it keeps building. The play scene's GL overrides them.
  /// Seconds the tutorial countdown starts from: the short test timing while debugging.
  virtual int TutorialTime() const { return GetDebugBool() ? kDebugTutorialTime : Utilities::tutTime; }
  /// A copy of the profile's unlocked titles (GL's GetUnlockedGames); empty until the profile is taken.
  virtual std::vector<std::string> UnlockedTitles() const { return {}; }
  /// The titles placed on screens now (GL's gamesLoaded).
  virtual std::vector<std::string> TitlesOnScreens() const { return {}; }
  /// The loading screen on `screen` has chosen `title`: GL's ReplaceGame(tvObj, initGame), which
  /// opens the screen and puts the game in place of the loading screen.
  virtual void PlaceChosenGame(GameObject& screen, const std::string& title) {
    (void)screen;
    (void)title;
  }

  /// The tutorial countdown of the debug test table.
  static constexpr int kDebugTutorialTime = 1;

  /// The run controller of the current scene: the component on the object "GL" that implements
  /// this interface; null when there is none.
  static RunController* Find();
};

/// A handle to the run controller that reads as none once its component is gone, so a game never
/// calls into a destroyed run: `if (GL) GL->AddScore(100)`.
class RunControllerRef {
 public:
  RunControllerRef() = default;
  explicit RunControllerRef(RunController* run);
  RunController* Get() const;
  RunController* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  Ref<Component> component_;
};

}  // namespace qv
