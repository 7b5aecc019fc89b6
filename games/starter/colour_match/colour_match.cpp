#include "games/starter/colour_match/colour_match.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/game/real_wait.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/frame/frame.h"
#include "games/starter/colour_match/colour_match_content.h"
#include "games/starter/colour_match/puzzle_square.h"

namespace qv {

namespace {

constexpr float kMoveRefillDelay = 0.1f;     // real seconds between clearing and refilling
constexpr float kNoMovesShown = 2.5f;        // real seconds "No more moves" stays up
constexpr int kReshuffleRounds = 20;
constexpr float kReshuffleStep = 0.05f;      // real seconds between recolourings
constexpr float kCheckTimeLimit = 1.f;       // frame time one seed of an availability check may take
constexpr std::string_view kSquareTag = "PuzzleSquare";
constexpr std::string_view kCoin = "Coin";

Point CellOf(Vector2 gridPos) {
  return {static_cast<int32_t>(std::lround(gridPos.x)), static_cast<int32_t>(std::lround(gridPos.y))};
}

template <class T>
T& At(PuzzleBoard<T>& board, Point p) {
  return board[static_cast<size_t>(p.X)][static_cast<size_t>(p.Y)];
}
template <class T>
const T& At(const PuzzleBoard<T>& board, Point p) {
  return board[static_cast<size_t>(p.X)][static_cast<size_t>(p.Y)];
}

// One of the cells, each with the same chance (a random integer in [0, count)).
Point PickUniform(const std::vector<Point>& cells) {
  return cells[static_cast<size_t>(Random::Range(0, static_cast<int>(cells.size())))];
}

bool Contains(const std::vector<Point>& cells, Point p) { return std::find(cells.begin(), cells.end(), p) != cells.end(); }

}  // namespace

// ---------------------------------------------------------------- group fill

GroupFill::GroupFill(Point seed, std::string target) : target_(std::move(target)) { queue_.push_back(seed); }

bool GroupFill::Holds(Point p) const { return Contains(found_, p); }

bool GroupFill::Step(const PuzzleBoard<std::string>& letters, const WalkGuard& beforeWalkCell) {
  if (queue_.empty()) return true;
  const Point p = queue_.front();
  queue_.pop_front();
  if (Holds(p)) return true;
  found_.push_back(p);
  const auto matches = [&](int x, int y) { return At(letters, Point{x, y}) == target_; };
  // The whole run along the row. On a board that changes between steps a walked cell may have
  // been found before; it is not listed twice.
  const auto walk = [&](int from, int dir) -> std::pair<int, bool> {
    int x = from;
    for (; x >= 0 && x < kPuzzleCols && matches(x, p.Y); x += dir) {
      if (beforeWalkCell && !beforeWalkCell()) return {x, false};
      if (!Holds({x, p.Y})) found_.push_back({x, p.Y});
    }
    return {x, true};
  };
  const auto [westStop, westWhole] = walk(p.X - 1, -1);
  if (!westWhole) return false;
  const auto [eastStop, eastWhole] = walk(p.X + 1, +1);
  if (!eastWhole) return false;
  for (int c = westStop + 1; c <= eastStop - 1; ++c) {
    if (p.Y + 1 < kPuzzleRows && matches(c, p.Y + 1)) queue_.push_back({c, p.Y + 1});
    if (p.Y - 1 >= 0 && matches(c, p.Y - 1)) queue_.push_back({c, p.Y - 1});
  }
  return true;
}

// ---------------------------------------------------------------- creation

void Puzzle::Awake() {
  squarePref = Resources::Load<Prefab>("Prefabs/Puzzle/Square");
  gridParent = transform().FindChild("Grid");
  InitCols();
  RandomiseGridCols();
  SetupGrid();
  timerParts = frame::BindPuzzleTimer(transform(), moveClock);
  UpdateLivesText();
  InitTutorial();
  InitText();
  StartRoutine(frame::WaitForLayer(*this, [this] { PutSpritesOnLayer(); }));
}

void Puzzle::Start() { SetGameState("Tutorial"); }

void Puzzle::InitCols() {
  blueCol = HtmlColor(blueColstr);
  redCol = HtmlColor(redColStr);
  yellowCol = HtmlColor(yellowColStr);
  greenCol = HtmlColor(greenColStr);
}

Color Puzzle::StrToColour(const std::string& colStr) const {
  if (colStr == "R") return redCol;
  if (colStr == "G") return greenCol;
  if (colStr == "Y") return yellowCol;
  return blueCol;
}

std::string Puzzle::RandomColStr() const { return cols[static_cast<size_t>(Random::Range(0, static_cast<int>(cols.size())))]; }

void Puzzle::RandomiseGridCols() {
  for (auto& column : gridCols)
    for (std::string& letter : column) letter = RandomColStr();
}

void Puzzle::SetupGrid() {
  for (int x = 0; x < kPuzzleCols; ++x)
    for (int y = 0; y < kPuzzleRows; ++y) At(gridObjs, {x, y}) = MakeSquare({x, y});
}

GameObject* Puzzle::MakeSquare(Point cell) {
  GameObject* parent = gridParent.Get();
  if (!squarePref || !parent) return nullptr;
  GameObject* square = Instantiate(*squarePref, &parent->transform());
  // Columns at -4 to +2 spacings, rows at -2 to +2: the board is not centred on "Grid".
  square->transform().localPosition = {gridVal * static_cast<float>(cell.X - kGridColumnOffset),
                                       gridVal * static_cast<float>(cell.Y - kGridRowOffset), 0.f};
  if (auto* sprite = square->GetComponent<SpriteRenderer>()) {
    sprite->color = StrToColour(At(gridCols, cell));
    if (hasSetMaskLayerStr) sprite->sortingLayerName = maskLayerStr;
  }
  if (auto* companion = square->GetComponent<PuzzleSquare>())
    companion->gridPos = {static_cast<float>(cell.X), static_cast<float>(cell.Y)};
  return square;
}

void Puzzle::UpdateGridCols() {
  for (int x = 0; x < kPuzzleCols; ++x)
    for (int y = 0; y < kPuzzleRows; ++y)
      if (GameObject* square = At(gridObjs, {x, y}).Get())
        if (auto* sprite = square->GetComponent<SpriteRenderer>())
          sprite->color = StrToColour(At(gridCols, {x, y}));
}

void Puzzle::SetGridCols(const PuzzleBoard<std::string>& letters) {
  gridCols = letters;
  UpdateGridCols();
}

GameObject* Puzzle::SquareAt(Point cell) const {
  if (cell.X < 0 || cell.X >= kPuzzleCols || cell.Y < 0 || cell.Y >= kPuzzleRows) return nullptr;
  const Ref<GameObject>& square = At(gridObjs, cell);
  return Alive(square) ? square.Get() : nullptr;
}

void Puzzle::PutSpritesOnLayer() {
  for (SpriteRenderer* s : gameObject().GetComponentsInChildren<SpriteRenderer>(true)) {
    // The base's overlay has its own layer and orders already.
    if (s->sortingOrder >= kTutorialOrder) continue;
    s->sortingLayerName = maskLayerStr;
  }
  // The clock's own canvas sorts below the tutorial overlay, which covers it until play starts.
  if (Transform* clock = transform().Find("Canvas/PuzzleTimer"))
    if (auto* canvas = clock->gameObject().GetComponent<Canvas>()) canvas->sortingLayerName = maskLayerStr;
}

// ---------------------------------------------------------------- texts and clock

void Puzzle::UpdateLivesText() { frame::ShowPuzzleLives(timerParts.lives, timerParts.livesFill, Lives); }

// The clock shows 15 at its start; each later frame takes that frame's time off. The life goes
// in the frame in which the time falls below zero, with 1 still shown.
void Puzzle::RestartClock() {
  StopRoutine(startTimer);
  startTimer = StartRoutine(StartTimer());
}

Routine Puzzle::StartTimer() { return frame::RunMoveClock(*this, moveClock, startTimer); }

// ---------------------------------------------------------------- the six operations

void Puzzle::Click(Vector2 pos) {
  // Lives at 0: the run is ending, and a move would start a clock that costs lives no one has.
  if (!gameStarted || !canClick || isResetting || Lives <= 0) return;
  canClick = false;
  GameObject* square = GetTouchedSquare(pos);
  if (!square) {
    canClick = true;
    return;
  }
  StartRoutine(ClickGridSquare(square));
}

void Puzzle::StartLevel() {
  gameStarted = true;
  RestartClock();
}

void Puzzle::SpawnPowerup(const std::string& powerupName) {
  if (!AcceptPowerupRequest()) return;
  spawnPowerCR = StartRoutine(SpawnPrize(false, powerupName));
}

void Puzzle::SpawnCoin(const std::string& fake) {
  if (!AcceptCoinRequest(fake)) return;
  spawnCoinCR = StartRoutine(SpawnPrize(true, ""));
}

void Puzzle::SpawnCoinLoop() { spawnCoinCR = StartRoutine(SpawnPrize(true, "")); }

void Puzzle::SpawnPowerupLoop(const std::string& powerupName) {
  spawnPowerCR = StartRoutine(SpawnPrize(false, powerupName));
}

void Puzzle::ExtraLife() {
  frame::GainLife(*this, [this] { UpdateLivesText(); });
}

void Puzzle::LostLife() {
  // The prizes on the board go with the life: reported before the run may end.
  MissPlacedCoin();
  MissPlacedPowerup();
  if (frame::LoseLife(*this, [this] { UpdateLivesText(); }) > 0) RestartClock();
}

GameObject* Puzzle::GetTouchedSquare(Vector2 clickPos) const {
  GameObject* touched = nullptr;
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(clickPos, Vector2{}))
    if (hit.collider && hit.collider->gameObject().CompareTag(kSquareTag)) touched = &hit.collider->gameObject();
  return touched;
}

// ---------------------------------------------------------------- a move

Routine Puzzle::ClickGridSquare(Ref<GameObject> square) {
  while (floodFillCR) co_await NextFrame();
  GameObject* s = square.Get();
  PuzzleSquare* companion = Alive(square) ? s->GetComponent<PuzzleSquare>() : nullptr;
  if (!companion) {
    // The square went while the last move finished: nothing to take, taps open again.
    canClick = true;
    co_return;
  }
  floodFillCR = StartRoutine(FloodFill(CellOf(companion->gridPos)));
}

Routine Puzzle::FloodFill(Point gridPos) {
  finalStack.clear();
  GroupFill fill(gridPos, At(gridCols, gridPos));
  while (!fill.Done()) {
    fill.Step(gridCols);
    finalStack = fill.found();
    co_await NextFrame();
  }
  // A reshuffle that began during the fill has recoloured the board under it: no move.
  if (finalStack.size() < static_cast<size_t>(kMinGroup) || isResetting) {
    canClick = true;
    floodFillCR = {};
    co_return;
  }

  canFloodCheck = false;
  StopRoutine(floodFillCheckCR);
  floodFillCheckCR = {};
  if (timerWarningCR) StopTimerWarning();
  for (const Point cell : finalStack) {
    const Ref<GameObject>& squareRef = At(gridObjs, cell);
    if (!Alive(squareRef)) continue;
    if (auto* companion = squareRef->GetComponent<PuzzleSquare>()) {
      // The square names its prize; the slot reports it (a bonus coin as FakeCollect).
      if (companion->hasPowerup == kCoin) {
        frame::CollectCoin(*this);
      } else if (!companion->hasPowerup.empty()) {
        frame::CollectPowerup(*this);
      }
    }
    Destroy(squareRef.Get());
  }
  PlaySound("basicclick");
  if (GL) StartRoutine(GL->AddScore(kPointsPerSquare * static_cast<int>(finalStack.size())));
  StopRoutine(startTimer);
  startTimer = {};
  co_await WaitRealSeconds(kMoveRefillDelay);

  for (const Point cell : finalStack) {
    At(gridCols, cell) = RandomColStr();
    At(gridObjs, cell) = MakeSquare(cell);
  }
  if (Lives > 0) RestartClock();
  canClick = true;
  finalStack.clear();
  canFloodCheck = true;
  floodFillCheck = true;
  floodFillCR = {};
}

// ---------------------------------------------------------------- is there a move left

void Puzzle::Update() {
  if (!gameStarted) return;
  if (floodFillCheck && canFloodCheck && !isResetting) {
    floodFillCheck = false;
    floodFillCheckCR = StartRoutine(FloodFillCheck());
  }
  if (floodCheckComplete && !isResetting) {
    isResetting = true;
    floodCheckComplete = false;
    ResetGame();
  }
}

Routine Puzzle::FloodFillCheck() {
  std::vector<Point> covered;
  for (int x = 0; x < kPuzzleCols; ++x) {
    for (int y = 0; y < kPuzzleRows; ++y) {
      if (Contains(covered, {x, y})) continue;
      GroupFill fill({x, y}, At(gridCols, {x, y}));
      float timeValue = 0.f;
      bool overTime = false;
      const auto tick = [&timeValue, &overTime] {
        timeValue += Time::deltaTime;
        overTime = timeValue > kCheckTimeLimit;
        return !overTime;
      };
      while (!fill.Done()) {
        if (!tick() || !fill.Step(gridCols, tick) || fill.found().size() >= static_cast<size_t>(kMinGroup)) {
          // Out of time, or a move exists: a new check follows next frame.
          floodFillCheck = true;
          floodFillCheckCR = {};
          co_return;
        }
        co_await NextFrame();
      }
      covered.insert(covered.end(), fill.found().begin(), fill.found().end());
    }
  }
  floodCheckComplete = true;
  floodFillCheckCR = {};
}

// ---------------------------------------------------------------- reshuffle

void Puzzle::ResetGame() {
  StopRoutine(floodFillCheckCR);
  floodFillCheckCR = {};
  StopRoutine(startTimer);
  startTimer = {};
  resettingCR = StartRoutine(ResetNoMoves());
}

Routine Puzzle::ResetNoMoves() {
  if (spawnCoinCR) {
    StopRoutine(spawnCoinCR);
    spawnCoinCR = StartRoutine(SpawnPrize(true, ""));
  }
  if (spawnPowerCR) {
    StopRoutine(spawnPowerCR);
    spawnPowerCR = StartRoutine(SpawnPrize(false, spawningPowerName));
  }
  MissPlacedPowerup();
  MissPlacedCoin();
  ChangeText("No more moves");
  SetMainTextVisible(true);
  PlaySound("reset");
  co_await WaitRealSeconds(kNoMovesShown);

  SetMainTextVisible(false);
  for (int i = 0; i < kReshuffleRounds; ++i) {
    RandomiseGridCols();
    UpdateGridCols();
    co_await WaitRealSeconds(kReshuffleStep);
  }
  // Restarted rather than started: a clock left running would cost two lives per lapse.
  if (Lives > 0) RestartClock();
  resettingCR = {};
  isResetting = false;
  floodFillCheck = true;
  canClick = true;
}

// ---------------------------------------------------------------- prizes

PuzzleSquare* Puzzle::CarrierOf(const Ref<GameObject>& prize) {
  GameObject* p = prize.Get();
  GameObject* carrier = p ? p->parent() : nullptr;
  return carrier ? carrier->GetComponent<PuzzleSquare>() : nullptr;
}

void Puzzle::MissPlacedCoin() {
  if (PuzzleSquare* square = CarrierOf(spawnedCoin)) square->hasPowerup.clear();
  frame::MissCoin(*this);
}

void Puzzle::MissPlacedPowerup() {
  if (PuzzleSquare* square = CarrierOf(spawnedPower)) square->hasPowerup.clear();
  frame::MissPowerup(*this);
}

Routine Puzzle::SpawnPrize(bool isCoin, std::string powerupName) {
  const std::string prizeName = isCoin ? std::string(kCoin) : powerupName;
  RoutineHandle& handle = isCoin ? spawnCoinCR : spawnPowerCR;
  bool& testFlag = isCoin ? spawnCoinTest : spawnPowerTest;
  bool& spawnable = isCoin ? coinSpawnable : powerSpawnable;
  const auto startAfresh = [this, isCoin, powerupName, &handle] {
    handle = StartRoutine(SpawnPrize(isCoin, powerupName));
  };

  if (!isCoin) {
    spawnPowerTest = false;
    powerSpawnable = false;
    spawningPowerName = powerupName;
  }
  // isResetting too: a fresh search started by a reshuffle begins before resettingCR is stored.
  while (resettingCR || isResetting || !gameStarted) co_await NextFrame();
  if (isCoin) {
    spawnCoinTest = false;
    coinSpawnable = false;
  }

  std::vector<Point> candidates;
  std::vector<Point> covered;
  for (int x = 0; x < kPuzzleCols; ++x) {
    for (int y = 0; y < kPuzzleRows; ++y) {
      if (Contains(covered, {x, y})) continue;
      GroupFill fill({x, y}, At(gridCols, {x, y}));
      while (!fill.Done()) {
        fill.Step(gridCols);
        if (fill.found().size() >= static_cast<size_t>(kMinGroup)) {
          // A square already carrying the other prize is never chosen: a square names one prize,
          // and a second one on it would be cleared without a report.
          std::vector<Point> free;
          for (const Point p : fill.found()) {
            const GameObject* square = SquareAt(p);
            const auto* companion = square ? square->GetComponent<PuzzleSquare>() : nullptr;
            if (companion && companion->hasPowerup.empty()) free.push_back(p);
          }
          if (!free.empty()) candidates.push_back(PickUniform(free));
          break;
        }
        co_await NextFrame();
      }
      covered.insert(covered.end(), fill.found().begin(), fill.found().end());
    }
  }
  if (candidates.empty()) {
    startAfresh();
    co_return;
  }

  const Point cell = PickUniform(candidates);
  const Ref<GameObject> chosen = At(gridObjs, cell);
  if (!Alive(chosen)) {
    startAfresh();
    co_return;
  }
  testFlag = true;
  // A test left running by a search that a reshuffle stopped must not answer for this one.
  const int round = ++(isCoin ? coinTestRound : powerTestRound);
  StartRoutine(FloodFillTestSpawn(cell, prizeName, round));
  while (testFlag) co_await NextFrame();

  if (!spawnable) {
    startAfresh();
    co_return;
  }
  // The square may have gone, or taken the other prize, during the test.
  PuzzleSquare* companion = Alive(chosen) ? chosen->GetComponent<PuzzleSquare>() : nullptr;
  if (!companion || !companion->hasPowerup.empty()) {
    startAfresh();
    co_return;
  }
  const Prefab* prefab = GetPowerupPref(prizeName);
  if (!prefab) {
    // A name without a template places nothing; the run must not wait for it.
    if (!isCoin) {
      if (GL) GL->MissedPowerup();
    } else if (coinFake == "fake") {
      coinFake.clear();
    } else if (GL) {
      GL->MissedCoin();
    }
    handle = {};
    co_return;
  }
  PlaySound(isCoin ? "coinspawn" : "powerup");
  companion->hasPowerup = prizeName;
  GameObject* prize = Instantiate(*prefab, &transform());
  frame::PutOnScreenLayer(*this, *prize, kPrizeOrder);
  prize->transform().SetParent(&chosen->transform(), false);
  prize->transform().localPosition = {0.f, 0.f, 0.f};
  prize->transform().localScale = {kPrizeScaleOnSquare, kPrizeScaleOnSquare, 1.f};
  prize->name = prizeName;
  (isCoin ? spawnedCoin : spawnedPower) = prize;
  handle = {};
}

Routine Puzzle::FloodFillTestSpawn(Point gridPos, std::string power, int round) {
  GroupFill fill(gridPos, At(gridCols, gridPos));
  while (!fill.Done()) {
    fill.Step(gridCols);
    co_await NextFrame();
  }
  const bool big = fill.found().size() > static_cast<size_t>(kMinGroup - 1);
  if (round != (power == kCoin ? coinTestRound : powerTestRound)) co_return;
  if (power == kCoin) {
    coinSpawnable = big;
    spawnCoinTest = false;
  } else {
    powerSpawnable = big;
    spawnPowerTest = false;
  }
}

}  // namespace qv
