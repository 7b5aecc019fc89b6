/*
 * Stands in for the run controller in tests and records what the game asks of it. Calls are noted
 * as text in one shared list, which keeps their order across kinds, and the counters and value
 * lists beside it hold the details. Little is acted out: background colours are lent and taken
 * back, and a started "Life" powerup can grant its extra life.
 */
#include "testing/run/fake_run_controller.h"

#include <algorithm>

#include "core/catalogue/utilities.h"
#include "core/game/game.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace qv {

FakeRunController* FakeRunController::Create() {
  return GameObject::Create("GL")->AddComponent<FakeRunController>();
}

// Compares whole entries, so calls with arguments must be given in full: "AddScore(5)" is counted,
// "AddScore" finds nothing.
int FakeRunController::Count(std::string_view call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

std::vector<std::string> FakeRunController::PrizeCalls() const {
  std::vector<std::string> out;
  // Score entries are dropped by their beginning, whatever the points, and the rest keep their
  // order.
  for (const std::string& c : calls)
    if (c.rfind("AddScore", 0) != 0 && c != "GameOver") out.push_back(c);
  return out;
}

Routine FakeRunController::AddScore(int points) {
  calls.push_back("AddScore(" + std::to_string(points) + ")");
  scores.push_back(points);
  // Makes this a coroutine that ends without waiting for a frame.
  co_return;
}

void FakeRunController::GameOver() {
  calls.emplace_back("GameOver");
  ++gameOvers;
}

void FakeRunController::CollectCoin() {
  calls.emplace_back("CollectCoin");
  ++coinsCollected;
}

void FakeRunController::FakeCollect() {
  calls.emplace_back("FakeCollect");
  ++fakeCollects;
}

void FakeRunController::MissedCoin() {
  calls.emplace_back("MissedCoin");
  ++missedCoins;
}

void FakeRunController::MissedPowerup() {
  calls.emplace_back("MissedPowerup");
  ++missedPowerups;
}

void FakeRunController::StartPowerup(std::string_view powerupName, Game& game) {
  calls.push_back("StartPowerup(" + std::string(powerupName) + ")");
  powerupsStarted.emplace_back(powerupName);
  if (applyLife && powerupName == "Life") game.ExtraLife();
}

Color FakeRunController::GetNewBGColor() {
  // As the run does: one of the eight colours that no other screen holds.
  std::string pick;
  // Fewer entries than colours means at least one is free, so the loop below can end. With none
  // free the first colour is lent again and gets a second entry.
  if (colorsInUse_.size() < Utilities::tutorialScreenColors.size()) {
    do {
      pick = Utilities::tutorialScreenColors[static_cast<size_t>(
          Random::Range(0, static_cast<int>(Utilities::tutorialScreenColors.size())))];
    } while (std::find(colorsInUse_.begin(), colorsInUse_.end(), pick) != colorsInUse_.end());
  } else {
    pick = Utilities::tutorialScreenColors[0];
  }
  colorsInUse_.push_back(pick);
  const Color c = HtmlColor(pick);
  colorsGiven.push_back(c);
  calls.emplace_back("GetNewBGColor");
  return c;
}

void FakeRunController::RemoveCol(Color color) {
  colorsReturned.push_back(color);
  calls.emplace_back("RemoveCol");
  const auto it = std::find(colorsInUse_.begin(), colorsInUse_.end(), ToHtmlStringRGB(color));
  // Erases one entry only, so a colour lent twice stays in use until it is returned twice. A
  // colour that was not lent is recorded but changes nothing here.
  if (it != colorsInUse_.end()) colorsInUse_.erase(it);
}

// A set value wins even when it is 0; otherwise the real controller's time is used.
int FakeRunController::TutorialTime() const { return tutorialTime ? *tutorialTime : RunController::TutorialTime(); }

void FakeRunController::PlaceChosenGame(GameObject& screen, const std::string& title) {
  calls.push_back("PlaceChosenGame(" + screen.name + ", " + title + ")");
  placements.push_back({screen.name, title});
}

}  // namespace qv
