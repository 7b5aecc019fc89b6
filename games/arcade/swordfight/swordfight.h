// Swordfight: two pirates duel on a deck. Each round three arrows flash and settle, telling where
// the enemy will stab, high or low; while an eight-count runs the player taps above or below the
// rail once per arrow, in order, to set the guards. Three good guards and the player lunges and
// beats the enemy, who carries the prizes; one bad guard costs a life, the prizes are lost, and
// the same enemy parries the player's three counter-stabs and fights on.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/game/game.h"
#include "games/frame/prize_slots.h"

namespace qv {

class Animator;
class Text;
class Sprite;
struct Prefab;

/// Registers the template "Prefabs/Games/Swordfight", the pirate and bleed templates, their
/// animations, the art and the sounds. Idempotent.
void RegisterSwordfightGame();

class Pirate final : public Game {
 public:
  static constexpr int kWinPoints = 200;
  static constexpr Vector3 kPlayerAt{-0.1f, -0.55f, 0.f};
  static constexpr float kEnemyEnterX = 5.3f;
  static constexpr float kEnemyStandX = 0.1f;
  static constexpr float kWalkStep = 0.05f;  // a fixed step per frame
  static constexpr Vector2 kCoinPaired{0.25f, 0.f};
  static constexpr Vector2 kPowerPaired{-0.25f, 0.f};
  static constexpr int kFullLives = 3;
  static constexpr int kArrows = 3;

  void Awake() override;
  void Start() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- Called by the pirates' stab clips.
  void SwordSound();
  void BleedCheck();

  void MissedPowerups() { frame::MissPrizes(*this); }
  void CollectPowerups() { frame::CollectPrizes(*this); }
  void UserClick(const std::string& dir);

  // ---- Read-only views for the game's checks.
  bool gameStartedNow() const { return gameStarted; }
  bool canClickNow() const { return canClick; }
  bool canSpawnPowerNow() const { return canSpawnPower; }
  const std::vector<std::string>& arrowsSet() const { return arrowDirs; }
  const std::vector<std::string>& guards() const { return userClicks; }
  float tapLine() const { return yCoord; }
  GameObject* playerPirate() const { return player.Get(); }
  GameObject* enemyPirate() const { return enemy.Get(); }
  GameObject* arrow(int i) const { return arrows[static_cast<size_t>(i)].Get(); }
  bool enemyParries() const { return enemyBlocking; }

 private:
  Routine LevelStart();
  void NewRound();
  void SpawnPirate();
  void SpawnNewEnemy();
  void RandomisePirate(GameObject& pirate);
  Routine MoveEnemyOnScreen();
  Routine RandomArrows();
  Routine ArrowFlash(int arrIndex);
  Routine ArrowAssign(int arrIndex);
  Routine StartFighting();
  Routine KillEnemy();
  Routine HitNoiseWait();
  void ShowCount(const std::string& count);
  void TintClick(int arrIndex, Color c);
  void SetArrowSprite(int arrIndex, const Sprite* s);
  const Sprite* ArrowSprite(int arrIndex) const;
  void TintSkull(int index, Color c);
  /// Plays `steps` on layer 0 and `sword` on layer 1, each from its beginning.
  static void Play(GameObject* pirate, const char* steps, const char* sword);

  bool gameStarted = false;
  Color greyArrow, correct, incorrect, fadeSkullCol;
  std::array<Ref<GameObject>, kArrows> arrows;
  std::array<bool, kArrows> arrowBools{};
  std::vector<std::string> arrowDirs;
  std::vector<std::string> userClicks;
  int userClickNo = 0;
  float yCoord = 0.f;
  Ref<Text> countText, countFillText;
  bool canClick = false;
  bool canSpawnPower = false;
  Ref<GameObject> player, enemy;
  const Prefab* piratePref = nullptr;
  const Prefab* bleedPref = nullptr;
  std::array<Ref<GameObject>, 3> skulls;
  std::array<const char*, 2> stabAttacks{"StabUp", "StabDown"};
  const Sprite* upSprite = nullptr;
  const Sprite* downSprite = nullptr;
  bool enemyBlocking = false;
  int clashCheck = 0;
  int bleedCheck = 0;
  std::vector<std::string> bodyColors{"#E57373", "#5FA65C", "#DEB642", "#A351DE", "#5058DD"};
  std::vector<std::string> shirtColors{"#647D65", "#B0B0B0", "#FDFCD3", "#CB8E4A", "#3BBAAA"};
  std::vector<std::string> skinColors{"#EFCEB5", "#D2996C", "#794E2C", "#FDE7D6"};
  std::vector<std::string> beardColors{"#EFEEEE", "#493D3D", "#822D2D", "#6F542C", "#F6EE78"};
  frame::PrizeRules prizeRules;
};

}  // namespace qv
