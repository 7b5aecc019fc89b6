/*
 * Runs the digging game as a frame step plus a few routines that share flags. Awake finds the
 * parts and SetLayers builds the soil once the layer is known; after StartLevel, Update recycles
 * rows, moves everything and launches sideways digs. A tap goes from Click through WaitForDig to
 * the machine's clip events, which call DigTileBelow and DropDown, and DropDownCR ends the dig.
 * The flag digging covers that whole path, while checkHorDig is a request for one sideways probe.
 * Tiles can leave with the top row during any wait, so the routines test Present again before
 * using them.
 */
#include "games/puzzle/excavator/excavator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"
#include "games/puzzle/excavator/dig_tile.h"
#include "games/puzzle/excavator/digger_scr.h"

namespace qv {

namespace {

using namespace excavator;

Animator* AnimatorOf(const Ref<GameObject>& o) { return o ? o->GetComponent<Animator>() : nullptr; }

// Zero counts as positive, so a drill exactly over a tile's centre is treated as lying to its
// right.
float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }

/// Drives `o` along `dir`; near `xTarget` it turns round, mirrored, to drive to the other side.
void DriveAndTurn(GameObject& o, Vector2& dir, float& xTarget, float speed) {
  o.transform().localPosition += Vector3{dir.x, dir.y, 0.f} * (speed * Time::deltaTime);
  // Flipping the target along with the direction makes the turn happen once: at x = 3.52 with
  // target 3.6 the gap is 0.08, and afterwards the target is -3.6 and the gap 7.12.
  if (std::fabs(o.transform().localPosition.x - xTarget) < Digger::kTurnClose) {
    o.transform().localScale = {-o.transform().localScale.x, 1.f, 1.f};
    xTarget = -xTarget;
    dir = -dir;
  }
}

/// A tile that is still part of the field (one removed with the top row stays findable until the
/// end of its frame).
bool Present(const Ref<DigTile>& tile) { return tile && !tile->gameObject().IsDestroyed(); }

Vector3 GridPosition(int column, int row) {
  return {kFirstColumnX + kTilePitch * static_cast<float>(column), kFirstRowY - kTilePitch * static_cast<float>(row), 0.f};
}

}  // namespace

// ---------------------------------------------------------------- positions in the game's units

// The game's distances and speeds are the screen's units; the screen itself is scaled into the
// world, so every position is read and written in the root's frame.
Vector2 Digger::Local(const GameObject& o) const {
  const Vector3 p = transform().InverseTransformPoint(o.transform().position());
  return {p.x, p.y};
}

// Only x and y are converted; the object's world z is put back afterwards, so moving it does not
// change its depth.
void Digger::SetLocal(GameObject& o, Vector2 p) const {
  const float z = o.transform().position().z;
  Vector3 w = transform().TransformPoint({p.x, p.y, 0.f});
  w.z = z;
  o.transform().SetPosition(w);
}

void Digger::MoveUp(GameObject* o, float dy) const {
  if (o) SetLocal(*o, Local(*o) + Vector2{0.f, dy});
}

Vector2 Digger::DrillPos() const {
  const GameObject* d = drillObj ? drillObj.Get() : digger.Get();
  return d ? Local(*d) : Vector2{};
}

float Digger::LineY(const Ref<GameObject>& line) const { return line ? Local(*line).y : 0.f; }

// ---------------------------------------------------------------- creation

void Digger::Awake() {
  const Transform& root = transform();
  tileHolder = root.FindChild("Tiles");
  tilePref = Resources::Load<Prefab>(kTileTemplate);
  digger = root.FindChild("Digger");
  if (digger) digger->transform().localScale = {1.f, 1.f, 1.f};
  drillObj = digger ? digger->transform().FindChild("Drill") : nullptr;
  digTiles.clear();
  digTileSprites = Resources::LoadAll<Sprite>(kDigSprites);
  diggerXTarget = kTurnX;
  // The soil does not exist until this routine's callback has run. Code that needs tiles therefore
  // checks initTilesBool first.
  StartRoutine(SetLayers());
  top = root.FindChild("Top");
  digTop = root.FindChild("DiggerTop");
  digWarning = root.FindChild("WarningLine");
  jewelPrefs = Resources::LoadAll<Prefab>(kJewelFolder);
  enemyPref = Resources::Load<Prefab>(kEnemyTemplate);
  refinery = root.FindChild("Refinery");
  for (size_t i = 0; i < heartObjs.size(); ++i) heartObjs[i] = root.FindChild("Hearts/Heart" + std::to_string(i + 1));
  InitTutorial();
  InitText();
  heartCol = ParseHtmlColor("#E23B3B").value_or(Color::red());
  heartGoneCol = ParseHtmlColor("#857B7B").value_or(Color::black());
  SetGameState("Tutorial");
}

Routine Digger::SetLayers() {
  co_await frame::WaitForLayer(*this, [this] {
    if (GameObject* d = digger.Get()) frame::PutOnScreenLayer(*this, *d);
    InitTiles();
    if (GameObject* r = refinery.Get()) frame::PutOnScreenLayer(*this, *r);
  });
}

// Two counters place a row. rowNumber only grows and gives the position inside the holder, which
// itself moves up; lowestRow is the index the row will have in digTiles. The caller must append
// the row next, or Location().Y no longer matches the deque. Without a template or holder the row
// comes back empty and neither counter moves.
Digger::Row Digger::MakeRow(bool withJewel) {
  Row row;
  if (!tilePref || !tileHolder) return row;
  const int jewelColumn = Random::Range(0, kColumns);
  for (int c = 0; c < kColumns; ++c) {
    GameObject* o = Instantiate(*tilePref, &tileHolder->transform());
    o->transform().localPosition = GridPosition(c, rowNumber);
    frame::PutOnScreenLayer(*this, *o);
    auto* tile = o->GetComponent<DigTile>();
    if (!tile) continue;
    tile->SetLocation({c, lowestRow});
    if (withJewel && c == jewelColumn && !jewelPrefs.empty()) {
      const Prefab* jewel = jewelPrefs[static_cast<size_t>(Random::Range(0, static_cast<int>(jewelPrefs.size())))];
      GameObject* j = Instantiate(*jewel, &o->transform());
      j->transform().localPosition = {0.f, 0.f, 0.f};
      frame::PutOnScreenLayer(*this, *j);
      tile->SetHasJewels(true);
    }
    row[static_cast<size_t>(c)] = tile;
  }
  ++rowNumber;
  ++lowestRow;
  return row;
}

void Digger::InitTiles() {
  rowNumber = 0;
  lowestRow = 0;
  for (int n = 0; n < kStartRows; ++n) digTiles.push_back(MakeRow(true));
  initTilesBool = true;
}

// ---------------------------------------------------------------- the grid

DigTile* Digger::TileAt(int column, int row) const {
  if (column < 0 || column >= kColumns || row < 0 || row >= static_cast<int>(digTiles.size())) return nullptr;
  return digTiles[static_cast<size_t>(row)][static_cast<size_t>(column)].Get();
}

DigTile* Digger::NeighbourLoc(int dir, const DigTile& tile) const {
  const Point p = tile.Location();
  switch (dir) {
    case 0:
      return p.Y - 1 >= 0 ? TileAt(p.X, p.Y - 1) : nullptr;
    case 1:
      return p.X + 1 <= kColumns - 1 ? TileAt(p.X + 1, p.Y) : nullptr;
    case 2:
      return p.Y + 1 < lowestRow ? TileAt(p.X, p.Y + 1) : nullptr;
    case 3:
      return p.X - 1 >= 0 ? TileAt(p.X - 1, p.Y) : nullptr;
    default:
      return nullptr;
  }
}

void Digger::SetNeighbourDug(int dir, int side, const DigTile& tile) {
  if (DigTile* n = NeighbourLoc(dir, tile)) n->SetSideDug(side);
}

const Sprite* Digger::GetSoilSprite(int spriteIndex) const {
  if (spriteIndex < 0 || static_cast<size_t>(spriteIndex) >= digTileSprites.size()) return nullptr;
  return digTileSprites[static_cast<size_t>(spriteIndex)];
}

DigTile* Digger::GetTouchedTile(Vector2 localPos) const {
  const Vector3 w = transform().TransformPoint({localPos.x, localPos.y, 0.f});
  GameObject* touched = nullptr;
  // Zero direction and zero length make this a query at a single point. The tag test passes over
  // other colliders there, such as the machine's own.
  for (const RaycastHit2D& hit : Physics2D::RaycastAll({w.x, w.y}, Vector2{}, 0.f)) {
    if (hit.collider && hit.collider->gameObject().CompareTag("Soil")) touched = &hit.collider->gameObject();
  }
  return touched ? touched->GetComponent<DigTile>() : nullptr;
}

// ---------------------------------------------------------------- the frame step

void Digger::Update() {
  if (!gameStarted) return;
  const float dt = Time::deltaTime;
  CheckSoilLevel();
  MoveDigger();
  CheckRefineryLevel();
  if (movingUpBool) MoveSoilUp(levelMoveSpeed * dt);
  // While the field falls back the machine is still above the line for a few frames; one loss
  // per rise is all it costs.
  if (!IsRunning(fallCR)) CheckDiggerHeight();
  // CheckEnemyHeight returns true when it has just removed the enemy, which skips the move for
  // that frame.
  if (enemyObj && !CheckEnemyHeight()) MoveEnemy();
  // The request is used up here, so one probe runs at a time. CheckDigHorizontal sets it again
  // when it finds nothing to dig, otherwise KeepDriving does after the sideways dig. A downward
  // dig holds it back until it ends.
  if (checkHorDig && !digging) {
    checkHorDig = false;
    horDigCR = StartRoutine(CheckDigHorizontal());
  }
}

// The tile in column 0 stands for its whole row, and at most one row leaves per call.
void Digger::CheckSoilLevel() {
  if (!initTilesBool || digTiles.empty()) return;
  const DigTile* first = digTiles.front()[0].Get();
  if (first && Local(first->gameObject()).y > LineY(top)) ClearTopRow();
}

void Digger::CheckRefineryLevel() {
  if (GameObject* r = refinery.Get(); r && Local(*r).y > LineY(top)) {
    Destroy(r);
    refinery.Reset();
  }
}

void Digger::MoveDigger() {
  if (GameObject* d = digger.Get()) DriveAndTurn(*d, diggerDir, diggerXTarget, diggerSpeed);
}

// The machine, the enemy and the refinery are not children of the tile holder, so each must get
// the same shift or it would slide against the soil. The lines at the top stay put and serve as
// fixed marks. DeathFall passes a negative dy to bring the field down.
void Digger::MoveSoilUp(float dy) {
  MoveUp(tileHolder.Get(), dy);
  MoveUp(digger.Get(), dy);
  MoveUp(enemyObj.Get(), dy);
  MoveUp(refinery.Get(), dy);
}

void Digger::CheckDiggerHeight() {
  const GameObject* d = digger.Get();
  if (!d) return;
  const float y = Local(*d).y;
  if (y > LineY(digTop)) {
    LostLife();
    fallCR = StartRoutine(DeathFall());
  }
  if (y > LineY(digWarning)) {
    // The flag limits the warning to once per stay above the line; being at or below the line arms
    // it again.
    if (!diggerWarning) {
      diggerWarning = true;
      if (!timerWarningCR) timerWarningCR = StartRoutine(TimerWarning(true, true));
    }
  } else {
    diggerWarning = false;
  }
}

bool Digger::CheckEnemyHeight() {
  GameObject* e = enemyObj.Get();
  if (!e || Local(*e).y <= LineY(digTop)) return false;
  Destroy(e);
  enemyObj.Reset();
  // Restarting at 3 brings the next enemy soon: the rows cleared at counts 3 and 4 add plain soil,
  // and the one at 5 adds a tunnel.
  enemyRowNo = kEnemyCounterAfterEscape;
  return true;
}

void Digger::MoveEnemy() {
  if (GameObject* e = enemyObj.Get()) DriveAndTurn(*e, enemyDir, enemyXTarget, kEnemySpeed);
}

// ---------------------------------------------------------------- rows

void Digger::ClearTopRow() {
  for (Ref<DigTile>& ref : digTiles.front()) {
    DigTile* tile = ref.Get();
    if (!tile) continue;
    // Settled through the slots, and only while the slot still holds this tile's own prize.
    if (!tile->HasPowerup().empty()) {
      GameObject* prize = tile->PowerupObj();
      // Testing the prize for null first keeps a vanished prize from matching an empty slot. A
      // slot that has since received another prize does not match either, so nothing is counted as
      // missed for it.
      if (prize && prize == spawnedCoin.Get()) frame::MissCoin(*this);
      if (prize && prize == spawnedPower.Get()) frame::MissPowerup(*this);
      tile->ClearPowerup();
    }
    Destroy(&tile->gameObject());
  }
  digTiles.pop_front();
  // Indices must close up before the new row is made. With 8 rows, lowestRow drops to 7, a tile at
  // Y 3 moves to 2, and the new row takes Y 7 and brings lowestRow back to 8.
  --lowestRow;
  for (Row& row : digTiles)
    for (Ref<DigTile>& ref : row)
      if (DigTile* t = ref.Get()) t->SetLocation({t->Location().X, t->Location().Y - 1});
  // The count starts at 0, so the first cleared row already brings an enemy. If one is still alive
  // at a multiple of 5, plain soil is added and the chance returns at the next multiple.
  if (enemyRowNo % kEnemyEvery == 0 && !enemyObj) {
    AddEnemyRow();
  } else {
    AddNewRow();
  }
  ++enemyRowNo;
}

void Digger::AddNewRow() { digTiles.push_back(MakeRow(true)); }

// Builds a finished tunnel: every tile is marked dug, which keeps sideways digs and prizes away
// from it. The end tiles open only inwards, giving shapes 8 on the left and 9 on the right, and
// those between open both ways, giving shape 10.
void Digger::AddEnemyRow() {
  Row row = MakeRow(false);
  for (int c = 0; c < kColumns; ++c) {
    DigTile* t = row[static_cast<size_t>(c)].Get();
    if (!t) continue;
    t->SetDug();
    if (c > 0) t->SetSideDug(3);
    if (c < kColumns - 1) t->SetSideDug(1);
  }
  const int e = Random::Range(0, kColumns);
  enemyDir = {-1.f, 0.f};
  enemyXTarget = -kEnemyTurnX;
  if (enemyPref && row[static_cast<size_t>(e)]) {
    // The enemy hangs under the root, not under its tile, because DriveAndTurn compares its local
    // x with a turning point in the root's units. It then takes the world position of a random
    // tile of the row.
    GameObject* enemy = Instantiate(*enemyPref, &transform());
    frame::PutOnScreenLayer(*this, *enemy);
    enemy->transform().SetPosition(row[static_cast<size_t>(e)]->transform().position());
    enemyObj = enemy;
  }
  digTiles.push_back(row);
}

// ---------------------------------------------------------------- digging

void Digger::CheckJewels(DigTile& tile) {
  if (tile.HasJewels()) {
    const Vector3 w = tile.transform().position();
    const GameObject* prize = tile.PowerupObj();
    // Every child other than the dig animation and the buried prize counts as a jewel and scores
    // 100. The prize is settled separately below, so it must not be destroyed or scored here.
    for (int i = tile.transform().childCount() - 1; i >= 0; --i) {
      GameObject& child = tile.transform().GetChild(i)->gameObject();
      if (child.name == "DigAnim" || &child == prize || child.IsDestroyed()) continue;
      Destroy(&child);
      PlaySound("gem");
      frame::Score(*this, kJewelPoints, {w.x, w.y},
                   frame::ScoreShow{.colour = Color::white(), .showTime = 0.5f, .numberFirst = true});
    }
    tile.SetHasJewels(false);
  }
  if (!tile.HasPowerup().empty()) {
    GameObject* prize = tile.PowerupObj();
    if (prize && prize == spawnedCoin.Get()) frame::CollectCoin(*this);
    if (prize && prize == spawnedPower.Get()) frame::CollectPowerup(*this);
    tile.ClearPowerup();
  }
}

// Where the tap lands is ignored; the drill's position decides which tile is dug.
void Digger::Click(Vector2) {
  const GameObject* d = digger.Get();
  if (digging || !d || d->transform().localPosition.y <= kDeepestTapY) return;
  // No soil yet, or none under the drill: nothing to dig, and no dig left waiting.
  if (!initTilesBool || !GetTouchedTile(DrillPos() + Vector2{0.f, -kProbeDown})) return;
  // In progress from here to the end of the drop, also when the wait below ends at once.
  digging = true;
  diggingCR = StartRoutine(WaitForDig());
}

// Undoes all that a started dig may have changed: the clip, the stopped speed and the held-back
// sideways probe. Leaving digging set would make Click refuse every later tap.
void Digger::CancelDig() {
  if (Animator* a = AnimatorOf(digger)) a->Play("IdleDrive");
  tileToDig.Reset();
  diggerSpeed = kDriveSpeed;
  checkHorDig = true;
  digging = false;
  diggingCR = {};
}

Routine Digger::WaitForDig() {
  const Vector2 below{0.f, -kProbeDown};
  const Ref<DigTile> first = GetTouchedTile(DrillPos() + below);
  tileToDig = first;
  if (first) {
    const float ahead = DrillPos().x - Local(first->gameObject()).x;
    // Equal signs mean the drill has already passed the tile's centre. Driving right at x = 0.4
    // over a tile centred at 0.1, the difference is 0.3 and both are positive, so the dig waits
    // for another tile to come under the drill. Otherwise the centre still lies ahead and the
    // first tile is kept.
    if (Sign(diggerDir.x) == Sign(ahead)) {
      for (;;) {
        DigTile* next = GetTouchedTile(DrillPos() + below);
        if (next && next != first.Get()) {
          tileToDig = next;
          break;
        }
        co_await NextFrame();
      }
    }
  }
  while (Present(tileToDig) && std::fabs(DrillPos().x - Local(tileToDig->gameObject()).x) >= kDigDownClose) co_await NextFrame();
  if (!Present(tileToDig)) {
    CancelDig();
    co_return;
  }
  if (Animator* a = AnimatorOf(digger)) a->Play("DigDown", 0, 0.f);
  diggerSpeed = 0.f;
  // A sideways approach may still be waiting for its stopping point. Left running, it could start
  // "DigSide" over the downward dig and claim a second tile.
  if (IsRunning(horDigCR)) {
    StopRoutine(horDigCR);
    horDigCR = {};
    checkHorDig = false;
  }
}

// Only animation and sound start here; the tile counts as dug, and its contents are collected, in
// DropDown.
void Digger::DigTileBelow() {
  if (!Present(tileToDig)) return;
  DigTile* tile = tileToDig.Get();
  tile->PlayDigUp();
  PlaySound("newdrill");
}

void Digger::DropDown() {
  if (!Present(tileToDig)) {
    // The tile went with the top row while the drill was at it.
    if (digging) CancelDig();
    return;
  }
  DigTile* tile = tileToDig.Get();
  tile->SetDug();
  // Both halves of the opening are drawn: the top of this tile and the bottom (side 2) of the one
  // above. In the top row there is no neighbour and the second call does nothing.
  tile->SetSideDug(0);
  CheckJewels(*tile);
  SetNeighbourDug(0, 2, *tile);
  StartRoutine(DropDownCR());
}

Routine Digger::DropDownCR() {
  for (;;) {
    GameObject* d = digger.Get();
    if (!d) co_return;
    if (!Present(tileToDig)) {
      CancelDig();
      co_return;
    }
    DigTile* tile = tileToDig.Get();
    // The target is read anew each frame because the soil, and the tile with it, may keep moving
    // during the drop.
    const float target = Local(tile->gameObject()).y - kDropBelowCentre;
    const Vector2 p = Local(*d);
    if (std::fabs(p.y - target) <= kDropClose) {
      SetLocal(*d, {p.x, target});
      break;
    }
    const float step = kDropSpeed * Time::deltaTime;
    // Clamping limits the move to one step without overshooting: with a frame of 0.02 s the step
    // is 0.06, so a gap of -0.5 moves the machine by -0.06 and a gap of -0.055 by just that.
    SetLocal(*d, {p.x, p.y + std::clamp(target - p.y, -step, step)});
    co_await NextFrame();
  }
  diggerJ = tileToDig->Location().Y;
  diggerSpeed = kDriveSpeed;
  checkHorDig = true;
  digging = false;
  diggingCR = {};
}

Routine Digger::CheckDigHorizontal() {
  const Ref<DigTile> tile = GetTouchedTile(DrillPos() + Vector2{diggerDir.x * kProbeAhead, 0.f});
  if (!Present(tile) || tile->IsDug()) {
    // The pause spaces out the probes while there is only open space or a dug tile ahead, instead
    // of repeating the query every frame.
    co_await Wait(kNoTileWait);
    checkHorDig = true;
    co_return;
  }
  const float dir = diggerDir.x;
  // The stopping point lies 1.2 short of the centre on the side the machine comes from. For a tile
  // at x = 2 it is 0.8 when driving right; for one at -2 it is -0.8 when driving left.
  while (Present(tile) && std::fabs(DrillPos().x - (Local(tile->gameObject()).x - kSideDigShort * dir)) >= kSideDigClose)
    co_await NextFrame();
  if (!Present(tile)) {
    // Gone with the top row before the machine got there.
    horDigCR = {};
    checkHorDig = true;
    co_return;
  }
  diggerSpeed = 0.f;
  // The tile is handed over to KeepDriving, which the end of the clip calls. checkHorDig stays
  // false until then, so no new probe starts while the machine stands still.
  sideDigTile = tile;
  if (Animator* a = AnimatorOf(digger)) a->Play("DigSide", 0, 0.f);
  PlaySound("newdrill");
  tile->PlayDigUp();
  horDigCR = {};
}

void Digger::KeepDriving() {
  diggerSpeed = kDriveSpeed;
  if (Present(sideDigTile)) {
    DigTile* tile = sideDigTile.Get();
    tile->SetDug();
    CheckJewels(*tile);
    // Driving right breaks through the tile's left side, so that side and the right side of the
    // tile behind are opened; driving left mirrors this.
    if (diggerDir.x > 0.f) {
      tile->SetSideDug(3);
      SetNeighbourDug(3, 1, *tile);
    } else {
      tile->SetSideDug(1);
      SetNeighbourDug(1, 3, *tile);
    }
    // Records the row just entered, from which ChoosePrizeTile counts downwards.
    diggerJ = tile->Location().Y;
  }
  sideDigTile.Reset();
  checkHorDig = true;
}

void Digger::StartLevel() { gameStarted = true; }

// ---------------------------------------------------------------- lives

void Digger::EnemyHit() {
  // Unlike an escape at the top, a collision leaves enemyRowNo as it is, so the next enemy waits
  // for the regular multiple of 5.
  if (GameObject* e = enemyObj.Get()) Destroy(e);
  enemyObj.Reset();
  LostLife();
}

void Digger::UpdateHearts() { frame::TintLives(*this, heartObjs, heartCol, heartGoneCol); }

void Digger::LostLife() {
  frame::LoseLife(*this, [this] { UpdateHearts(); });
}

void Digger::ExtraLife() {
  frame::GainLife(*this, [this] { UpdateHearts(); });
}

Routine Digger::DeathFall() {
  // The rise has to stop, or Update would push the field up while this routine pulls it down.
  // fallCR also keeps Update from taking another life until the fall is over.
  movingUpBool = false;
  // Down at most to the target, so a long frame cannot carry the field past it.
  for (;;) {
    const GameObject* d = digger.Get();
    if (!d) break;
    const float above = Local(*d).y - kFallTargetY;
    if (above <= kFallClose) break;
    MoveSoilUp(-std::min(kFallSpeed * Time::deltaTime, above));
    co_await NextFrame();
  }
  movingUpBool = true;
  // Counts the warning as already given, so a machine still above the line does not trigger
  // another; the next height check clears the flag if it is below.
  diggerWarning = true;
  fallCR = {};
}

// ---------------------------------------------------------------- prizes

GameObject* Digger::ChoosePrizeTile() {
  if (!initTilesBool || digTiles.empty()) return nullptr;
  const int c = Random::Range(0, kColumns);
  // One or two rows below the recorded one, held to the last row: with 8 rows and diggerJ 6, both
  // draws give row 7.
  const int r = std::min(static_cast<int>(digTiles.size()) - 1, diggerJ + Random::Range(1, 3));
  DigTile* tile = TileAt(c, r);
  // An unsuitable tile gives null without another draw, so a carrier is not found on every call. A
  // tile thus holds a jewel or a prize, not both.
  if (!tile || tile->IsDug() || !tile->HasPowerup().empty() || tile->HasJewels()) return nullptr;
  return &tile->gameObject();
}

frame::PrizeRules Digger::Rules(std::string mark) {
  frame::PrizeRules rules;
  rules.mayHost = [this] { return gameStarted; };
  rules.chooseCarrier = [this](bool) { return ChoosePrizeTile(); };
  // The mark is captured by value because the rule can run after Rules has returned. Storing the
  // prize's address lets the tile later check that the slot still holds this object.
  rules.place = [mark](GameObject& prize, GameObject& carrier, GameObject*) {
    prize.transform().localPosition = {0.f, 0.f, 0.f};
    if (auto* tile = carrier.GetComponent<DigTile>()) tile->SetPowerup(mark, &prize);
  };
  rules.sortingOrder = kPrizeOrder;
  rules.sound = frame::PrizeSound::BeforeCreating;
  return rules;
}

void Digger::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, Rules("Coin")); }

void Digger::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, Rules(powerupName)); }

}  // namespace qv
