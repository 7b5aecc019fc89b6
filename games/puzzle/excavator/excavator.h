// Excavator: a digging machine drives to and fro on a field of soil six tiles wide that rises
// slowly and carries it up. A tap digs the tile under the drill and drops the machine into it;
// inside the soil it digs sideways by itself. A jewel in each row scores, enemy machines drive in
// tunnel rows, and a machine carried up past the line at the top loses a life while the field
// falls back down. Prizes are buried in tiles just below the machine.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "core/game/game.h"
#include "engine/math/vector.h"
#include "games/frame/prize_slots.h"
#include "games/puzzle/excavator/excavator_content.h"

namespace qv {

class DigTile;
class Sprite;
struct Prefab;

/// Registers the template "Prefabs/Games/Excavator", its parts' templates, animations, art and
/// sounds. Idempotent.
void RegisterExcavatorGame();

class Digger final : public Game {
 public:
  static constexpr float kRiseSpeed = 0.09f;
  static constexpr float kTurnX = 3.6f;
  static constexpr float kDriveSpeed = 0.55f;
  static constexpr float kEnemyTurnX = 3.44f;
  static constexpr float kEnemySpeed = 0.25f;
  static constexpr float kTurnClose = 0.1f;
  static constexpr float kDeepestTapY = -1.5f;  // no tap digs from this deep
  static constexpr float kProbeDown = 1.1f;     // the tile under the drill
  static constexpr float kProbeAhead = 1.5f;    // the tile ahead of the drill
  static constexpr float kSideDigShort = 1.2f;  // where the machine stops before a tile ahead
  static constexpr float kSideDigClose = 0.1f;
  static constexpr float kDigDownClose = 0.3f;
  static constexpr float kDropBelowCentre = 0.15f;
  static constexpr float kDropSpeed = 3.f;
  static constexpr float kDropClose = 0.05f;
  static constexpr float kFallTargetY = -0.1f;
  static constexpr float kFallClose = 0.2f;
  static constexpr float kFallSpeed = 3.f;
  static constexpr float kNoTileWait = 0.2f;
  static constexpr int kJewelPoints = 100;
  static constexpr int kEnemyEvery = 5;
  static constexpr int kEnemyCounterAfterEscape = 3;

  void Awake() override;
  void Update() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- For the machine and the tiles.
  void DigTileBelow();
  void DropDown();
  void KeepDriving();
  void EnemyHit();
  /// The soil tile at a point in the game's units: the last hit tagged "Soil" of a point query.
  DigTile* GetTouchedTile(Vector2 localPos) const;
  const Sprite* GetSoilSprite(int spriteIndex) const;

 private:
  friend class ExcavatorProbe;  // the tests' window on the private state

  Routine SetLayers();
  void InitTiles();
  void SetNeighbourDug(int dir, int side, const DigTile& tile);
  /// The tile beside `tile` in direction `dir` (0 up, 1 right, 2 down, 3 left), or null.
  DigTile* NeighbourLoc(int dir, const DigTile& tile) const;
  DigTile* TileAt(int column, int row) const;
  void CheckSoilLevel();
  void CheckRefineryLevel();
  void ClearTopRow();
  using Row = std::array<Ref<DigTile>, excavator::kColumns>;
  Row MakeRow(bool withJewel);
  void AddNewRow();
  void AddEnemyRow();
  void MoveSoilUp(float dy);
  void MoveDigger();
  void MoveEnemy();
  void CheckDiggerHeight();
  bool CheckEnemyHeight();
  void CheckJewels(DigTile& tile);
  void UpdateHearts();
  /// The end of a dig that cannot go on (its tile left with the top row): driving again.
  void CancelDig();
  Routine WaitForDig();
  Routine DropDownCR();
  Routine CheckDigHorizontal();
  Routine DeathFall();
  frame::PrizeRules Rules(std::string mark);
  GameObject* ChoosePrizeTile();

  // Positions in the game's own units (its root's frame).
  Vector2 Local(const GameObject& o) const;
  void SetLocal(GameObject& o, Vector2 p) const;
  void MoveUp(GameObject* o, float dy) const;
  Vector2 DrillPos() const;
  float LineY(const Ref<GameObject>& line) const;

  const Prefab* tilePref = nullptr;
  Ref<GameObject> tileHolder;
  Ref<GameObject> digger;
  Ref<GameObject> drillObj;
  Ref<GameObject> top;
  std::deque<Row> digTiles;
  std::vector<Sprite*> digTileSprites;
  Ref<GameObject> digTop;
  Ref<GameObject> digWarning;
  std::vector<Prefab*> jewelPrefs;
  const Prefab* enemyPref = nullptr;
  std::array<Ref<GameObject>, 3> heartObjs;
  Color heartCol;
  Color heartGoneCol;
  int rowNumber = 6;
  int lowestRow = 6;
  bool initTilesBool = false;
  int diggerJ = 0;
  bool checkHorDig = true;
  RoutineHandle horDigCR;
  bool movingUpBool = true;
  bool diggerWarning = false;
  int enemyRowNo = 0;
  Ref<GameObject> enemyObj;
  float levelMoveSpeed = kRiseSpeed;
  Ref<GameObject> refinery;
  float diggerXTarget = kTurnX;
  Vector2 diggerDir{1.f, 0.f};
  float diggerSpeed = kDriveSpeed;
  Vector2 enemyDir{-1.f, 0.f};
  float enemyXTarget = -kEnemyTurnX;
  RoutineHandle diggingCR;
  bool digging = false;  // a dig is in progress: from its tap to the end of its drop
  RoutineHandle fallCR;
  Ref<DigTile> tileToDig;
  Ref<DigTile> sideDigTile;
  bool gameStarted = false;
};

}  // namespace qv
