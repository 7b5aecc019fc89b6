/*
 * Runs a sliding picture puzzle as a chain of routines, each starting the next: the solved board
 * is counted down, shuffled, played and, once solved, relabelled with another picture and counted
 * down again. The board is held twice, as numbers in currGrid and as objects in gridObjs, both
 * indexed [x][y] with y growing downwards, and a slide must update both along with each tile's own
 * location. canClick is a lock that admits one slide at a time and stays shut from a solve until
 * the next shuffle is accepted. The clock is a separate routine, which a solve stops through
 * startTimerCR.
 */
#include "games/puzzle/slider/slider.h"

#include <algorithm>
#include <numeric>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/frame/clock_dial.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"
#include "games/puzzle/slider/slider_content.h"
#include "games/puzzle/slider/slider_square.h"

namespace qv {

using namespace slider;

// ---------------------------------------------------------------- the board's rules

SliderScr::Grid SliderScr::SolvedGrid() {
  Grid g{};
  // Cell [1, 2] gets 1 + 3 * 2 = 7, the last tile; [2, 2] would get 8 and is overwritten with -1,
  // the mark of the empty cell.
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) g[x][y] = x + 3 * y;
  g[2][2] = -1;
  return g;
}

// Flattens the grid row by row, leaves the empty cell out and compares each tile with those after
// it: 1 0 2 3 4 5 6 7 gives 1, the solved order 0. A sideways slide keeps the reading order, and
// an up or down slide carries a tile past two others, changing the count by -2, 0 or 2, so play
// cannot turn an odd count even.
int SliderScr::InversionCount(const Grid& grid) {
  std::array<int, 9> read{};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) read[static_cast<size_t>(x + 3 * y)] = grid[x][y];
  int count = 0;
  for (size_t i = 0; i < read.size(); ++i)
    for (size_t j = i + 1; j < read.size(); ++j)
      if (read[i] != -1 && read[j] != -1 && read[i] > read[j]) ++count;
  return count;
}

std::vector<const Sprite*> SliderScr::LoadPieces(int picture) {
  std::vector<const Sprite*> pieces;
  for (const Sprite* s : Resources::LoadAll<Sprite>(PictureFolder(picture))) pieces.push_back(s);
  // The pieces are read by their names, which follow the picture's reading order, whatever order
  // the sheet holds them in.
  std::stable_sort(pieces.begin(), pieces.end(), [](const Sprite* a, const Sprite* b) { return a->name < b->name; });
  return pieces;
}

// ---------------------------------------------------------------- creation

void SliderScr::Awake() {
  InitTutorial();
  InitText();
  SetGameState("Tutorial");
  // The lookups come before LoadRandomPuzzle, whose setup routine needs the template and the
  // holder, and before the calls that use the lives texts and the clock's parts.
  sliderSqPref = Resources::Load<Prefab>(kSquareTemplate);
  gridHolder = transform().FindChild("GridHolder");
  livesText = transform().FindComponent<Text>("Canvas/PuzzleTimer/LivesText");
  livesTextFill = transform().FindComponent<Text>("Canvas/PuzzleTimer/LivesTextFill");
  clock.fillImage = transform().FindComponent<Image>("Canvas/PuzzleTimer");
  clock.countText = transform().FindComponent<Text>("Canvas/PuzzleTimer/TimerText");
  clock.countTextFill = transform().FindComponent<Text>("Canvas/PuzzleTimer/TimerTextFill");
  UpdateLivesText();
  LoadRandomPuzzle();
  ShowFullClock();
}

void SliderScr::ShowFullClock() {
  clock.Reset();
  clock.Stop();
}

void SliderScr::LoadRandomPuzzle() {
  // The upper bound is exclusive, hence the + 1 to include the last picture.
  currPuzzInt = Random::Range(1, kPictures + 1);
  puzzSprites = LoadPieces(currPuzzInt);
  StartRoutine(WaitSetupGrid());
}

SliderSquare* SliderScr::At(int x, int y) const { return gridObjs[x][y].Get(); }

void SliderScr::SetPiece(SliderSquare& sq, int piece) {
  // An index outside the loaded pieces, -1 included, clears the sprite instead of reading past the
  // vector.
  if (auto* sr = sq.GetComponent<SpriteRenderer>())
    sr->sprite = piece >= 0 && piece < static_cast<int>(puzzSprites.size()) ? puzzSprites[static_cast<size_t>(piece)] : nullptr;
}

void SliderScr::ShowSolvedCell(SliderSquare& sq, int x, int y, bool clearCorner) {
  const int index = x + 3 * y;
  if (index < 8) {
    SetPiece(sq, index);
    sq.SetInd(index, false);
    return;
  }
  // Index 8 is the corner [2, 2]. Its -1 is what Click and RandomiseGrid test to leave the empty
  // cell alone.
  sq.SetInd(-1, true);
  if (clearCorner) SetPiece(sq, -1);
}

Routine SliderScr::WaitSetupGrid() {
  co_await frame::WaitForLayer(*this, [this] {
    if (!sliderSqPref || !gridHolder) return;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        GameObject* o = Instantiate(*sliderSqPref, &transform());
        // Centres the grid on the middle cell: [0, 0] lands at (-1.40627, 1.40627), top left, and
        // [2, 2] at bottom right. The offset is set before the tile moves under gridHolder, so it
        // is measured from the game's own transform.
        o->transform().localPosition = {kGridVal * static_cast<float>(x - 1), kGridVal * static_cast<float>(1 - y), 0.f};
        o->transform().SetParent(&gridHolder->transform(), true);
        // The tiles draw on their own screen only, the numbers' canvas with them.
        frame::PutOnScreenLayer(*this, *o);
        for (Canvas* c : o->GetComponentsInChildren<Canvas>(true)) c->sortingLayerName = maskLayerStr;
        SliderSquare* sq = o->GetComponent<SliderSquare>();
        if (!sq) continue;
        ShowSolvedCell(*sq, x, y, false);
        sq->SetLoc(x, y);
        gridObjs[x][y] = sq;
      }
    }
  });
}

void SliderScr::UpdateLivesText() { frame::ShowPuzzleLives(livesText, livesTextFill, Lives); }

// ---------------------------------------------------------------- a puzzle's flow

void SliderScr::StartLevel() {
  gameStarted = true;
  StartRoutine(WaitAndRandomise());
}

Routine SliderScr::WaitAndRandomise() {
  ChangeText("Complete before the timer runs out!");
  SetMainTextVisible(true);
  co_await Wait(2.f);
  for (const char* count : {"3", "2", "1"}) {
    ChangeText(count);
    co_await Wait(1.f);
  }
  SetMainTextVisible(false);
  StartRoutine(RandomiseGrid());
}

Routine SliderScr::RandomiseGrid() {
  // Tiles are drawn from this pool without replacement, so each index lands once: a pick of 2
  // takes tile 2, and the same pick next time takes tile 3. The empty cell is skipped, so it stays
  // at [2, 2] with its -1 in currGrid.
  std::vector<int> left(8);
  std::iota(left.begin(), left.end(), 0);
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      SliderSquare* sq = At(x, y);
      if (!sq || sq->GetInd() == -1 || left.empty()) continue;
      const int pick = Random::Range(0, static_cast<int>(left.size()));
      const int index = left[static_cast<size_t>(pick)];
      SetPiece(*sq, index);
      sq->SetInd(index, true);
      left.erase(left.begin() + pick);
      currGrid[x][y] = index;
    }
  }
  // An unsolvable order, or one already solved, is shown a moment and replaced.
  if (getInvCount() % 2 != 0 || currGrid == completeGrid) {
    // Slides keep the count's parity and the solved board has 0, so an odd count could not be
    // solved. canClick is still false here, so no slide can start on a rejected order.
    co_await Wait(0.5f);
    StartRoutine(RandomiseGrid());
    co_return;
  }
  canClick = true;
  ChangeText("Slide!");
  SetMainTextVisible(true);
  // Taps are already open but startTimerCR is not yet set, so a solve during the wait cannot stop
  // this routine through the handle; the changed serial tells it instead.
  const int serial = puzzleSerial;
  co_await Wait(1.f);
  // Solved within this second: the clock and prizes belong to a puzzle already done, and the
  // next puzzle's flow has the main text.
  if (serial != puzzleSerial) co_return;
  SetMainTextVisible(false);
  canSpawnPowerup = true;
  startTimerCR = StartRoutine(StartTimer());
}

// ---------------------------------------------------------------- taps and slides

SliderSquare* SliderScr::GetTouchedSquare(Vector2 pos) const {
  SliderSquare* touched = nullptr;
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(pos, Vector2{}, 0.f))
    if (hit.collider && hit.collider->gameObject().CompareTag("PuzzleSquare"))
      touched = hit.collider->gameObject().GetComponent<SliderSquare>();
  return touched;
}

void SliderScr::Click(Vector2 pos) {
  if (!gameStarted || !canClick) return;
  SliderSquare* sq = GetTouchedSquare(pos);
  if (!sq || sq->GetInd() == -1) return;
  // Shut only once a real tile is hit. ClickGridSquare reopens it if nothing can move, otherwise
  // CheckComplete does after the slide.
  canClick = false;
  ClickGridSquare(*sq);
}

void SliderScr::ClickGridSquare(SliderSquare& clickedSq) {
  const SliderSquare::Point at = clickedSq.GetLoc();
  // Diagonals are left out. A tile at [1, 2] with the gap at [2, 2] matches on the first entry.
  const SliderSquare::Point around[] = {{at.x + 1, at.y}, {at.x - 1, at.y}, {at.x, at.y - 1}, {at.x, at.y + 1}};
  for (const SliderSquare::Point& n : around) {
    if (n.x < 0 || n.x > 2 || n.y < 0 || n.y > 2) continue;
    if (currGrid[n.x][n.y] == -1 && At(n.x, n.y)) {
      StartRoutine(SwapSquares(&clickedSq, At(n.x, n.y)));
      return;
    }
  }
  canClick = true;
}

Routine SliderScr::SwapSquares(Ref<SliderSquare> currSq, Ref<SliderSquare> swapSq) {
  if (!currSq || !swapSq) co_return;
  const Vector3 a = currSq->transform().localPosition;
  const Vector3 b = swapSq->transform().localPosition;
  auto* sr = currSq->GetComponent<SpriteRenderer>();
  if (sr) sr->sortingOrder = kSlidingOrder;
  // Both references are checked again after each frame, since either object may be gone by then.
  // The loop can end on equality because the last step assigns b itself.
  while (currSq && swapSq && currSq->transform().localPosition != b) {
    const Vector3 p = currSq->transform().localPosition;
    const Vector3 to = b - p;
    const float step = kSlideSpeed * Time::deltaTime;
    const float dist = to.magnitude();
    // Moves by step, or straight to b when less remains. At 60 frames a second the step is 9 / 60
    // = 0.15, so a gap of 1.40627 closes in ten frames, the last covering about 0.056.
    currSq->transform().localPosition = dist <= step ? b : p + to * (step / dist);
    co_await NextFrame();
  }
  if (!currSq || !swapSq) co_return;
  if (sr) sr->sortingOrder = kTileOrder;
  currSq->transform().localPosition = b;
  swapSq->transform().localPosition = a;
  // Both locations are read before either SetLoc overwrites one. The grids must be updated before
  // CheckComplete, which compares currGrid.
  const SliderSquare::Point from = currSq->GetLoc(), to = swapSq->GetLoc();
  currSq->SetLoc(to.x, to.y);
  swapSq->SetLoc(from.x, from.y);
  gridObjs[to.x][to.y] = currSq;
  gridObjs[from.x][from.y] = swapSq;
  currGrid[to.x][to.y] = currSq->GetInd();
  currGrid[from.x][from.y] = -1;
  CheckComplete();
}

void SliderScr::CheckComplete() {
  if (currGrid == completeGrid) {
    StartRoutine(PuzzleComplete());
  } else {
    canClick = true;
  }
}

Routine SliderScr::PuzzleComplete() {
  // The serial changes and the clock stops before the first wait, so neither a pending
  // RandomiseGrid nor an expiring clock can act on the solved puzzle.
  ++puzzleSerial;
  StopRoutine(startTimerCR);
  startTimerCR = {};
  ShowFullClock();
  CollectPowerups();
  ChangeText("Well done!");
  SetMainTextVisible(true);
  canClick = false;
  canSpawnPowerup = false;
  for (const auto& column : gridObjs)
    for (const Ref<SliderSquare>& sq : column)
      if (SliderSquare* s = sq.Get()) s->HideInd();
  const Vector3 at = gridHolder ? gridHolder->transform().position() : transform().position();
  frame::Score(*this, kPoints, {at.x, at.y - 0.8f}, {.colour = Color::white(), .showTime = 2.5f});
  co_await Wait(2.5f);
  SetMainTextVisible(false);
  StartRoutine(LoadNewPuzz());
}

Routine SliderScr::LoadNewPuzz() {
  // Draws until the picture differs from the current one, which needs kPictures to be at least 2.
  int n = currPuzzInt;
  while (n == currPuzzInt) n = Random::Range(1, kPictures + 1);
  puzzSprites = LoadPieces(n);
  currPuzzInt = n;
  // The board was just solved, so the empty object is already at [2, 2] and currGrid needs no
  // reset; relabelling in place is enough.
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (SliderSquare* sq = At(x, y)) ShowSolvedCell(*sq, x, y, true);
    }
  }
  co_await Wait(1.f);
  StartRoutine(WaitAndRandomise());
}

// ---------------------------------------------------------------- the clock and lives

Routine SliderScr::StartTimer() {
  clock.Reset();
  for (;;) {
    co_await NextFrame();
    if (clock.Tick(*this, Time::deltaTime).expired) break;
  }
  // Cleared before LostLife, which may store the next clock's handle here. Clearing afterwards
  // would wipe that handle, and a solve could no longer stop the new clock.
  startTimerCR = {};
  MissedPowerups();
  LostLife();
}

void SliderScr::LostLife() {
  frame::LoseLife(*this, [this] { UpdateLivesText(); });
  // The board and the taps stay as they are; a fresh clock runs while lives remain.
  if (Lives > 0) startTimerCR = StartRoutine(StartTimer());
}

void SliderScr::ExtraLife() {
  frame::GainLife(*this, [this] { UpdateLivesText(); });
}

// ---------------------------------------------------------------- prizes

frame::PrizeRules SliderScr::Rules(bool isCoin) {
  frame::PrizeRules rules;
  // Reads the flags when called, not when the rules are built, so a solve in between closes the
  // door to prizes.
  rules.mayHost = [this] { return canSpawnPowerup && gameStarted; };
  rules.chooseCarrier = [this](bool) -> GameObject* { return transform().FindChild("PowerupPos"); };
  rules.createUnderCarrier = true;
  rules.place = frame::CoinLeftPowerupRight({kPairApart, 0.f}, isCoin);
  rules.sortingOrder = kPrizeOrder;
  rules.sound = frame::PrizeSound::AfterNaming;
  return rules;
}

void SliderScr::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, Rules(true)); }

void SliderScr::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, Rules(false)); }

void SliderScr::CollectPowerups() { frame::CollectPrizes(*this); }

void SliderScr::MissedPowerups() { frame::MissPrizes(*this); }

}  // namespace qv
