// A minimal game for the base's tests: the skeleton, and a Game that counts what the run and the
// base asked of it. Registered as "Prefabs/TestGames/Probe"; placed under a catalogue title.
#pragma once

#include <string>
#include <vector>

#include "core/game/game.h"
#include "core/game/game_template.h"
#include "engine/resources/prefab.h"

namespace qv {

class ProbeGame final : public Game {
 public:
  int starts = 0;
  std::vector<Vector2> clicks;
  std::vector<std::string> requests;
  void Awake() override {
    InitText();
    InitTutorial();
    SetGameState("Tutorial");
  }
  void Click(Vector2 pos) override { clicks.push_back(pos); }
  void StartLevel() override { ++starts; }
  void SpawnPowerup(const std::string& powerupName) override { requests.push_back("power:" + powerupName); }
  void SpawnCoin(const std::string& fake) override { requests.push_back("coin:" + fake); }
  void ExtraLife() override { SetLives(GetLives() + 1); }
  void LostLife() override { SetLives(GetLives() - 1); }
};

/// Under "Prefabs/TestGames/<title>", so that a copy's name carries the title as the run's do.
inline void RegisterProbeGame(const std::string& title) {
  RegisterPrefab("Prefabs/TestGames/" + title, [](GameObject& root) {
    BuildGameSkeleton(root);
    root.AddComponent<ProbeGame>();
  });
}

}  // namespace qv
