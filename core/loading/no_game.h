// The loading screen of a TV screen: stands in for a game while the screen has none, shows a
// loading bar on a late screen, spins a roulette of cartridges over the unlocked titles that no
// screen holds, flashes the chosen one and hands the screen to the run to place that game.
#pragma once

#include <string>
#include <vector>

#include "core/game/game.h"

namespace qv {

class Image;
class Sprite;

class NoGame final : public Game {
 public:
  /// Spins of the roulette, and the time each adds: spin k waits k^2 * kSpinGrowth + kSpinBase real s.
  static constexpr int kSpinCount = 28;
  static constexpr float kSpinBase = 0.1f;
  static constexpr float kSpinGrowth = 0.0002f;
  /// Real seconds between the last spin and the flash.
  static constexpr float kLastWait = 0.3f;
  /// Length of the loading bar in bar time, and the full fill's horizontal scale.
  static constexpr float kLoadingBarTime = 15.f;
  static constexpr float kBarScaleFull = 2.9f;
  static constexpr float kBarHeight = 0.4f;

  // ---- The six game operations do nothing on a loading screen.
  void Click(Vector2) override {}
  void StartLevel() override {}
  void SpawnPowerup(const std::string&) override {}
  void SpawnCoin(const std::string&) override {}
  void ExtraLife() override {}
  void LostLife() override {}

  void Awake() override;

  /// The "Loading" text and bar, then the roulette (screens two to four at the start of a run).
  /// The run starts it on its own object; the work runs on the loading screen's object.
  Routine CountdownToGame(std::vector<std::string> gamesLoaded);
  /// Starts the roulette on this object (handle in randomlyChoosingCR), waits a frame and ends.
  /// `gamesLoaded` are the titles on screens now (the outgoing one included on a swap).
  Routine RandomGameChoice(std::vector<std::string> gamesLoaded, std::vector<std::string> unlockedGames);
  /// Another screen has just placed `extraGameLoaded`: this screen must not land on it.
  void UpdatePickList(const std::string& extraGameLoaded);
  /// Placed at the end of a run: nothing to do, the loading screen stands idle.
  void ClearScreen() {}
  /// The last cartridge picture of that name, or null.
  const Sprite* LoadSprite(const std::string& cartStr) const;

  // ---- Read by tests and the run.
  bool IsLoading() const { return isLoading; }
  bool IsChoosing() const { return static_cast<bool>(randomlyChoosingCR); }
  const std::string& StoredGameChoice() const { return storedGameChoice; }
  const std::vector<std::string>& StoredGamesLoaded() const { return storedGamesLoaded; }
  int StoredRandIndex() const { return storedRandIndex; }

 private:
  Routine LoadingTextMove();
  Routine StartLoadingBar(std::vector<std::string> gamesLoaded);
  Routine RandomGameChoiceCR(std::vector<std::string> gamesLoaded, std::vector<std::string> unlockedGames);
  Routine FlashGameChosen(std::string gameChoice);
  Routine FadeOut();
  Routine PickExtraRandom();
  Routine UpdatingPickListCR(std::string extraGameLoaded);
  /// One spin: "blip", a new title unlike the last, shown; then its wait.
  Routine Spin(int k);
  /// The titles the roulette may still land on; waits while there are none.
  Routine WaitForCandidates();
  std::vector<std::string> Candidates() const;
  void ShowChoice(const std::string& title);
  void SetFlashColour(Color c);

  std::vector<const Sprite*> cartridgeSprites;
  Ref<Image> cartImg;
  Ref<Image> cartImgFlash;
  Ref<Text> cartText;
  Ref<Text> cartTextFill;
  Ref<Text> cartFlashText;
  Ref<Text> cartFlashTextFill;
  Ref<GameObject> loadingBar;
  Ref<GameObject> barFill;
  float barScaleFull = kBarScaleFull;
  bool isLoading = false;
  std::vector<std::string> storedGamesLoaded;
  std::vector<std::string> storedUnlockedGames;
  int storedRandIndex = 0;
  RoutineHandle randomlyChoosingCR;
  std::string storedPrevChoice;
  std::string storedGameChoice;
  std::string storedExtraGame;
  std::vector<std::string> candidates_;
};

/// Registers the template "Prefabs/Games/NoGame".
void RegisterNoGameTemplate();

}  // namespace qv
