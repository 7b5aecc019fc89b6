// A recording stand-in for the run controller "GL": every call a game makes is logged in order,
// and what the base reads (score multiplier, switches, colours, titles) is set by the test.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/game/run_controller.h"
#include "engine/core/component.h"

namespace qv {

class FakeRunController final : public Component, public RunController {
 public:
  /// A new scene object "GL" carrying a fake.
  static FakeRunController* Create();

  // ---- What the test sets.
  float scoreMult = 1.f;
  bool effects = true;
  bool debug = false;
  bool gameOver = false;
  /// Overrides the tutorial countdown's start (the base's default otherwise).
  std::optional<int> tutorialTime;
  /// StartPowerup("Life", game) calls the game's ExtraLife, as the run does.
  bool applyLife = true;
  std::vector<std::string> unlocked;
  std::vector<std::string> onScreens;

  // ---- What the games did.
  std::vector<std::string> calls;   // "AddScore(100)", "MissedCoin", "StartPowerup(Life)", ...
  std::vector<int> scores;
  int gameOvers = 0;
  int coinsCollected = 0;
  int fakeCollects = 0;
  int missedCoins = 0;
  int missedPowerups = 0;
  std::vector<std::string> powerupsStarted;
  std::vector<Color> colorsGiven;
  std::vector<Color> colorsReturned;
  struct Placement {
    std::string screen;
    std::string title;
  };
  std::vector<Placement> placements;
  /// How many calls of this exact text were made.
  int Count(std::string_view call) const;
  /// The calls about coins and power-ups, in order: all but the points and the end of the run.
  std::vector<std::string> PrizeCalls() const;

  // ---- RunController.
  Routine AddScore(int points) override;
  void GameOver() override;
  void CollectCoin() override;
  void FakeCollect() override;
  void MissedCoin() override;
  void MissedPowerup() override;
  void StartPowerup(std::string_view powerupName, Game& game) override;
  float GetScoreMult() const override { return scoreMult; }
  bool GetEffectsBool() const override { return effects; }
  bool GetDebugBool() const override { return debug; }
  bool IsGameOver() const override { return gameOver; }
  Color GetNewBGColor() override;
  void RemoveCol(Color color) override;
  int TutorialTime() const override;
  std::vector<std::string> UnlockedTitles() const override { return unlocked; }
  std::vector<std::string> TitlesOnScreens() const override { return onScreens; }
  void PlaceChosenGame(GameObject& screen, const std::string& title) override;

 private:
  std::vector<std::string> colorsInUse_;
};

}  // namespace qv
