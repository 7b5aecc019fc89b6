/*
 * Runs a tilting-board ball game from its tutorial through repeated tries. Awake gathers the scene
 * objects and builds the first board once a layer is ready; StartLevel then opens input and starts
 * the clock. A tapped arrow both tilts the board and pushes the ball, while Update eases the tilt
 * away. The ball's contacts call back into Fall, LevelComplete or CollectPowerup, and each ending
 * of a try starts a reset routine that restores the ball and a fresh clock. The ballInPlay flag
 * lets a try end only once, and canClick and canSpawnPowerup hold back taps and prizes meanwhile.
 */
#include "games/puzzle/labyrinth/labyrinth.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"
#include "games/puzzle/labyrinth/labyrinth_content.h"

namespace qv {

using namespace labyrinth;

namespace {

/// A read angle above 180 counts as that angle minus 360, so tilts are signed.
float Signed(float deg) { return deg > 180.f ? deg - 360.f : deg; }

}  // namespace

// Index 4 falls on the origin and each step adds one kGridDist, so i = 0 gives -4 * kGridDist and
// i = 8 gives +4 * kGridDist. i grows to the right and j upward, which makes [0, 8] the top-left
// cell.
Vector2 Labyrinth::CellPosition(int i, int j) {
  return {-4.f * kGridDist + static_cast<float>(i) * kGridDist, -4.f * kGridDist + static_cast<float>(j) * kGridDist};
}

// ---------------------------------------------------------------- creation

void Labyrinth::Awake() {
  gridHolder = transform().FindChild("Grid");
  sqPref = Resources::Load<Prefab>(kSquareTemplate);
  wallPref = Resources::Load<Prefab>(kWallTemplate);
  holePref = Resources::Load<Prefab>(kHoleTemplate);
  finishPref = Resources::Load<Prefab>(kFinishTemplate);
  countDownObj = transform().FindChild("Canvas/CountDown");
  clock.fillImage = transform().FindComponent<Image>("Canvas/CountDown/CountCircle");
  clock.countText = transform().FindComponent<Text>("Canvas/CountDown/Count");
  clock.countTextFill = transform().FindComponent<Text>("Canvas/CountDown/CountFill");
  for (size_t k = 0; k < heartObjs.size(); ++k) heartObjs[k] = transform().FindChild("Hearts/Heart" + std::to_string(k + 1));
  heartCol = HtmlColor("#E23B3B");
  heartGoneCol = HtmlColor("#857B7B");
  ballObj = transform().FindChild("Ball");
  InitText();
  InitTutorial();
  SetGameState("Tutorial");
  // Both the ball and the new cells are put on the screen layer, so the board is not built before
  // the wait ends. The ball becomes a child of the grid here; ToStart and UpdateBallRot rely on
  // that, as they write its local position and rotation.
  StartRoutine(frame::WaitForLayer(*this, [this] {
    GameObject* ball = ballObj.Get();
    GameObject* grid = gridHolder.Get();
    if (!ball || !grid) return;
    frame::PutOnScreenLayer(*this, *ball);
    ball->transform().SetParent(&grid->transform(), true);
    SetupGrid();
  }));
}

// The range is tested before the casts, since a negative index would become a huge size_t. A slot
// that holds no cell also gives null, so callers must test the result.
GameObject* Labyrinth::Cell(int i, int j) const {
  if (i < 0 || i >= kCells || j < 0 || j >= kCells) return nullptr;
  return gridObjs[static_cast<size_t>(i)][static_cast<size_t>(j)].Get();
}

Rigidbody2D* Labyrinth::BallBody() const { return ballObj ? ballObj->GetComponent<Rigidbody2D>() : nullptr; }

// ---------------------------------------------------------------- the board

void Labyrinth::SetupGrid() {
  GameObject* grid = gridHolder.Get();
  if (!grid || !sqPref) return;
  // About one board in thirty of the rings' random draws leaves no way to the finish (a hole on a
  // ring's only way in, or both openings on a corner that holds the hole), and a reset keeps the
  // board: such a board would cost every life left. It is drawn again until a way exists.
  board = DrawPassableBoard();
  for (int i = 0; i < kCells; ++i) {
    for (int j = 0; j < kCells; ++j) {
      GameObject* cell = Instantiate(*sqPref, &grid->transform());
      const Vector2 at = CellPosition(i, j);
      cell->transform().localPosition = {at.x, at.y, 0.f};
      const Board::Cell& plan = board.at(i, j);
      for (size_t k = 0; k < plan.walls.size(); ++k) {
        if (!plan.Stands(k) || !wallPref) continue;
        GameObject* wall = Instantiate(*wallPref, &cell->transform());
        wall->transform().localPosition = {};
        // The wall picture has its bar along the top edge and is otherwise clear, so a part
        // centred on the cell needs only a turn in the plane to put the bar on the planned side.
        wall->transform().localRotation = Quaternion::Euler(0.f, 0.f, WallRot(plan.walls[k]));
      }
      if (plan.hole && holePref) {
        GameObject* hole = Instantiate(*holePref, &cell->transform());
        hole->transform().localPosition = {};
        // PrizeCell recognises a cell with a hole by looking for a child of this name, so the two
        // strings must stay the same.
        hole->name = "Hole";
      }
      if (i == kFinishI && j == kFinishJ && finishPref) {
        GameObject* finish = Instantiate(*finishPref, &cell->transform());
        finish->transform().localPosition = {};
      }
      frame::PutOnScreenLayer(*this, *cell);
      gridObjs[static_cast<size_t>(i)][static_cast<size_t>(j)] = cell;
    }
  }
  // LevelComplete cleared both flags and ResetNewLevel does not set them, so they come back here
  // with the new board. Before the game has started they are left for StartLevel.
  if (gameStarted) {
    canSpawnPowerup = true;
    canClick = true;
  }
}

// Walls, holes and the finish are children of their cells, so only the cells are named here.
// Emptying each slot makes Cell return null until SetupGrid fills it again.
void Labyrinth::DestroyGrid() {
  for (auto& column : gridObjs)
    for (Ref<GameObject>& cell : column) {
      if (GameObject* c = cell.Get()) Destroy(c);
      cell.Reset();
    }
}

// ---------------------------------------------------------------- taps, tilt and push

GameObject* Labyrinth::GetTouchedArrow(Vector2 pos) const {
  GameObject* touched = nullptr;
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(pos, Vector2{}, 0.f))
    if (hit.collider && hit.collider->gameObject().CompareTag("Arrow")) touched = &hit.collider->gameObject();
  return touched;
}

void Labyrinth::Click(Vector2 pos) {
  if (!canClick) return;
  // The arrow object's name is itself the direction passed on, so renaming an arrow in the
  // template would leave its taps without effect.
  if (GameObject* arrow = GetTouchedArrow(pos)) TiltBoard(arrow->name);
}

// Each tap changes one axis and keeps the other, so Right then Up leaves the board tilted both
// ways. From flat, Right gives max(0 - 30, -30) = -30 about Y. A second tap reads that back as
// 330, which Signed turns into -30, and max(-60, -30) stays at -30; unsigned, 330 - 30 = 300 would
// slip past the limit. Left from -30 returns to 0.
void Labyrinth::TiltBoard(const std::string& dir) {
  GameObject* grid = gridHolder.Get();
  if (!grid) return;
  const Vector3 e = grid->transform().localRotation.eulerAngles();
  float aboutX = Signed(e.x), aboutY = Signed(e.y);
  Vector2 push;
  if (dir == "Right") {
    aboutY = std::max(aboutY - kMaxTilt, -kMaxTilt);
    push = {1.f, 0.f};
  } else if (dir == "Left") {
    aboutY = std::min(aboutY + kMaxTilt, kMaxTilt);
    push = {-1.f, 0.f};
  } else if (dir == "Down") {
    aboutX = std::max(aboutX - kMaxTilt, -kMaxTilt);
    push = {0.f, -1.f};
  } else if (dir == "Up") {
    aboutX = std::min(aboutX + kMaxTilt, kMaxTilt);
    push = {0.f, 1.f};
  } else {
    return;
  }
  grid->transform().localRotation = Quaternion::Euler(aboutX, aboutY, 0.f);
  // The force depends on the direction alone, so a tap pushes just as hard when the tilt is
  // already at its limit.
  if (Rigidbody2D* body = BallBody()) body->AddForce(push * kPush, ForceMode2D::Force);
}

void Labyrinth::Update() {
  if (!gameStarted) return;
  UpdateBallRot();
  UpdateTilt();
}

// As a child of the grid the ball would tilt with it, so it is turned by the opposite angles to
// keep its painted shine facing the screen. Local z is held at zero to keep the ball in the
// board's plane.
void Labyrinth::UpdateBallRot() {
  GameObject* ball = ballObj.Get();
  GameObject* grid = gridHolder.Get();
  if (!ball || !grid) return;
  const Vector3 e = grid->transform().localRotation.eulerAngles();
  ball->transform().localRotation = Quaternion::Euler(-e.x, -e.y, 0.f);
  ball->transform().localPosition.z = 0.f;
}

// Each frame removes about deltaTime's share of the remaining tilt: at 1/60 s, 30 degrees becomes
// roughly 29.5. The return is therefore quick at first and then slows. Capping the share at 1
// makes a very long frame land on flat and not beyond it.
void Labyrinth::UpdateTilt() {
  GameObject* grid = gridHolder.Get();
  if (!grid) return;
  const Quaternion eased =
      Quaternion::Nlerp(grid->transform().localRotation, Quaternion::identity(), std::min(Time::deltaTime, 1.f));
  // Easing two tilts together leaves a small turn about the screen's axis; the board never turns
  // in its own plane, so only the tilts are kept.
  const Vector3 e = eased.eulerAngles();
  grid->transform().localRotation = Quaternion::Euler(Signed(e.x), Signed(e.y), 0.f);
}

// ---------------------------------------------------------------- a try's flow

void Labyrinth::StartLevel() {
  gameStarted = true;
  canSpawnPowerup = true;
  canClick = true;
  countdownCR = StartRoutine(Countdown());
}

// Expiry is acted on one frame after the tick that reports it. A finish reached in between stops
// this routine, and then no life is lost.
Routine Labyrinth::Countdown() {
  if (GameObject* dial = countDownObj.Get()) dial->SetActive(true);
  clock.Reset();
  for (;;) {
    const frame::GameClock::Step step = clock.Tick(*this, Time::deltaTime);
    co_await NextFrame();
    if (step.expired) break;
  }
  clock.ShowRunOut();
  // The handle is dropped before the reset starts, so that ResetLevel's StopRoutine is not aimed
  // at the routine that is launching it.
  countdownCR = {};
  ballInPlay = false;
  LostLife();
  canClick = false;
  StartRoutine(ResetLevel());
}

// The flag is cleared before the life is taken, so touching a second hole during the reset cannot
// cost another one.
void Labyrinth::Fall() {
  if (!ballInPlay) return;
  ballInPlay = false;
  LostLife();
  canSpawnPowerup = false;
  canClick = false;
  MissedPowerups();
  StartRoutine(ResetLevel());
}

void Labyrinth::LevelComplete() {
  if (!ballInPlay) return;
  ballInPlay = false;
  canSpawnPowerup = false;
  canClick = false;
  // The points appear at the middle of the board, or at the game's own position if the grid is
  // gone.
  const Vector3 at = gridHolder ? gridHolder->transform().position() : transform().position();
  frame::Score(*this, kPoints, {at.x, at.y}, {.colour = Color::white(), .showTime = 1.f, .numberFirst = true});
  // A prize on the finish lies under the ball as it arrives: it is won, not missed.
  if (GameObject* finish = Cell(kFinishI, kFinishJ)) frame::CollectRiders(*this, *finish, {});
  MissedPowerups();
  StartRoutine(ResetNewLevel());
  // ResetNewLevel does not stop the old clock itself, so it is stopped here; left running, it
  // could cost a life after the finish. The routine stores its new handle only after its wait, so
  // this one is still the old clock's.
  StopRoutine(countdownCR);
  countdownCR = {};
}

void Labyrinth::ToStart() {
  if (GameObject* ball = ballObj.Get()) ball->transform().localPosition = {kStart.x, kStart.y, 0.f};
}

// Keeps the same board. The clock is stopped before the pause so it cannot run out during it, and
// the ball is moved off the hole before contacts count again.
Routine Labyrinth::ResetLevel() {
  ballInPlay = false;
  if (GameObject* grid = gridHolder.Get()) grid->transform().localRotation = Quaternion::identity();
  if (Rigidbody2D* body = BallBody()) body->SetVelocity(Vector2::zero());
  StopRoutine(countdownCR);
  countdownCR = {};
  co_await Wait(kResetTime);
  ToStart();
  canSpawnPowerup = true;
  canClick = true;
  ballInPlay = true;
  countdownCR = StartRoutine(Countdown());
}

Routine Labyrinth::ResetNewLevel() {
  ballInPlay = false;
  if (GameObject* grid = gridHolder.Get()) grid->transform().localRotation = Quaternion::identity();
  if (Rigidbody2D* body = BallBody()) body->SetVelocity(Vector2::zero());
  co_await Wait(kResetTime);
  // The ball leaves the finish and the boards are swapped while ballInPlay is still false, so
  // contacts made during the change are ignored.
  ToStart();
  DestroyGrid();
  SetupGrid();
  ballInPlay = true;
  countdownCR = StartRoutine(Countdown());
}

// ---------------------------------------------------------------- lives

void Labyrinth::UpdateHearts() { frame::TintLives(*this, heartObjs, heartCol, heartGoneCol); }

// The hearts are recoloured through a callback, so LoseLife decides when that happens.
void Labyrinth::LostLife() { frame::LoseLife(*this, [this] { UpdateHearts(); }); }

void Labyrinth::ExtraLife() { frame::GainLife(*this, [this] { UpdateHearts(); }); }

// ---------------------------------------------------------------- prizes

GameObject* Labyrinth::PrizeCell(bool isCoin) {
  // Rings 1 to 3 and the centre, never the outer corridor.
  GameObject* cell = Cell(Random::Range(1, kCells - 1), Random::Range(1, kCells - 1));
  if (!cell || cell->transform().Find("Hole")) return nullptr;
  const Ref<GameObject>& other = isCoin ? spawnedPower : spawnedCoin;
  if (Alive(other) && other->transform().parent() == &cell->transform()) return nullptr;
  return cell;
}

frame::PrizeRules Labyrinth::Rules() {
  frame::PrizeRules rules;
  // Read through the captured game whenever it is asked, so the answer follows the current flags
  // and not those at the time of the request.
  rules.mayHost = [this] { return canSpawnPowerup && gameStarted; };
  rules.chooseCarrier = [this](bool coin) { return PrizeCell(coin); };
  // A cell drawn again after a fall or a finish belongs to a board that is going: the placing
  // waits for play again instead.
  rules.retestMayHostWhileWaiting = true;
  rules.createUnderCarrier = true;
  rules.place = [](GameObject& prize, GameObject&, GameObject*) {
    prize.transform().localPosition = {};
    prize.transform().localScale = {kPrizeScale, kPrizeScale, 1.f};
    if (auto* trigger = prize.GetComponent<CircleCollider2D>()) trigger->radius = kPrizeTrigger;
  };
  rules.sortingOrder = kPrizeOrder;
  rules.sound = frame::PrizeSound::BeforeCreating;
  return rules;
}

void Labyrinth::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, Rules()); }

void Labyrinth::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, Rules()); }

void Labyrinth::CollectPowerup(const GameObject& touched) { frame::CollectTouched(*this, touched); }

void Labyrinth::MissedPowerups() { frame::MissPrizes(*this); }

}  // namespace qv
