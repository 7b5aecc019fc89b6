/*
 * Runs the board as a set of coroutines. A tap picks gems, PerformSwap slides two neighbours and
 * exchanges them, and CheckAllMatches then scans, waits and scans again until no line is left,
 * while FadeAndReplace refills the cell of each cleared gem. The scan compares the letters in
 * gridCols; the gem at the same place in gridObjs repeats its letter and cell in a SwapSquare, so
 * a change to one must reach the others. canClick is false from the start of a swap until the
 * settle loop ends.
 */
#include "games/puzzle/swapper/swapper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
#include "games/puzzle/swapper/swap_square.h"
#include "games/puzzle/swapper/swapper_content.h"

namespace qv {

namespace {

SwapSquare* SquareOf(GameObject* gem) { return gem ? gem->GetComponent<SwapSquare>() : nullptr; }

void SetAlpha(GameObject* gem, float alpha) {
  if (auto* sr = gem ? gem->GetComponent<SpriteRenderer>() : nullptr) sr->color = Color(1.f, 1.f, 1.f, alpha);
}

void ShowSelected(GameObject* gem, bool shown) {
  if (GameObject* s = gem ? gem->transform().FindChild("Selected") : nullptr) s->SetActive(shown);
}

bool SelectedShown(GameObject& gem) {
  const GameObject* s = gem.transform().FindChild("Selected");
  return s && s->activeSelf();
}

}  // namespace

// ---------------------------------------------------------------- creation

void Swapper::Awake() {
  swappingGems = {};
  squarePref = Resources::Load<Prefab>(swapper::kGemTemplate);
  gridParent = transform().FindChild("Grid");
  gemSprites = Resources::LoadAll<Sprite>(swapper::kGemSheet);
  // The letters must be drawn before WaitSetupGrid starts, because MakeGem takes each gem's letter
  // and sprite from gridCols.
  RandomiseGridCols();
  StartRoutine(WaitSetupGrid());
  timerParts = frame::BindPuzzleTimer(transform(), clock);
  UpdateLivesText();
  InitTutorial();
  InitText();
}

void Swapper::Start() { SetGameState("Tutorial"); }

std::string Swapper::RandomColStr() const { return cols[static_cast<size_t>(Random::Range(0, static_cast<int>(cols.size())))]; }

// Lines may already lie in the random letters; the scan that StartLevel begins clears and scores
// them like any other.
void Swapper::RandomiseGridCols() {
  for (auto& column : gridCols)
    for (std::string& letter : column) letter = RandomColStr();
}

// The numbers follow the order in which PaintGem draws the gems, not the order of cols. "G" needs
// no test, since it shares 0 with unknown letters.
int Swapper::StrToSprite(const std::string& colStr) {
  if (colStr == "O") return 1;
  if (colStr == "P") return 2;
  if (colStr == "Y") return 3;
  return 0;
}

Routine Swapper::WaitSetupGrid() {
  co_await frame::WaitForLayer(*this, [this] {
    frame::PutGameOnScreenLayer(*this);
    // The clock's own canvas sorts below the tutorial overlay, which covers it until play starts.
    if (Transform* c = transform().Find("Canvas/PuzzleTimer"))
      if (auto* canvas = c->gameObject().GetComponent<Canvas>()) canvas->sortingLayerName = maskLayerStr;
    for (int x = 0; x < kSize; ++x)
      for (int y = 0; y < kSize; ++y) gridObjs[x][y] = MakeGem({x, y}, 1.f);
  });
}

// Callers set the cell's letter in gridCols first and store the result in gridObjs themselves.
// Returns null when the template or the grid parent is missing.
GameObject* Swapper::MakeGem(Point cell, float alpha) {
  GameObject* parent = gridParent.Get();
  if (!squarePref || !parent) return nullptr;
  GameObject* gem = Instantiate(*squarePref, &parent->transform());
  // Half of the three steps between outer cells, 1.5 * 1.016 = 1.524, is taken off to centre the
  // board on its parent: column 0 lands at -1.524 and column 3 at 3.048 - 1.524 = 1.524.
  gem->transform().localPosition = {gridVal * static_cast<float>(cell.X) - 1.524f,
                                    gridVal * static_cast<float>(cell.Y) - 1.524f, 0.f};
  const std::string& letter = gridCols[cell.X][cell.Y];
  if (auto* sr = gem->GetComponent<SpriteRenderer>()) {
    const auto i = static_cast<size_t>(StrToSprite(letter));
    if (i < gemSprites.size()) sr->sprite = gemSprites[i];
  }
  frame::PutOnScreenLayer(*this, *gem);
  SetAlpha(gem, alpha);
  if (SwapSquare* sq = SquareOf(gem)) {
    sq->SetCol(letter);
    sq->SetLoc(cell);
  }
  return gem;
}

GameObject* Swapper::GemAt(Point cell) const {
  if (cell.X < 0 || cell.X >= kSize || cell.Y < 0 || cell.Y >= kSize) return nullptr;
  const Ref<GameObject>& g = gridObjs[cell.X][cell.Y];
  return Alive(g) ? g.Get() : nullptr;
}

void Swapper::SetGridCols(const Board<std::string>& letters) {
  gridCols = letters;
  for (int x = 0; x < kSize; ++x)
    for (int y = 0; y < kSize; ++y) {
      GameObject* gem = GemAt({x, y});
      if (!gem) continue;
      if (auto* sr = gem->GetComponent<SpriteRenderer>()) {
        const auto i = static_cast<size_t>(StrToSprite(gridCols[x][y]));
        if (i < gemSprites.size()) sr->sprite = gemSprites[i];
      }
      if (SwapSquare* sq = SquareOf(gem)) sq->SetCol(gridCols[x][y]);
    }
}

// ---------------------------------------------------------------- lives and clock

void Swapper::UpdateLivesText() { frame::ShowPuzzleLives(timerParts.lives, timerParts.livesFill, Lives); }

void Swapper::StopClock() {
  StopRoutine(startTimer);
  // The handle is emptied because ClockRunning reads it as the sign of a running clock.
  startTimer = {};
}

void Swapper::RestartClock() {
  StopClock();
  startTimer = StartRoutine(StartTimer());
}

Routine Swapper::StartTimer() { return frame::RunMoveClock(*this, clock, startTimer); }

// Walks up from the prize to the gem carrying it and clears the gem's flag. Left set, the flag
// would make chooseCarrier refuse that gem for as long as it stays on the board.
void Swapper::ForgetCarrier(const Ref<GameObject>& prize) {
  if (!Alive(prize)) return;
  // The prize sits under its gem's "Power" anchor.
  Transform* anchor = prize->transform().parent();
  Transform* gem = anchor ? anchor->parent() : nullptr;
  if (SwapSquare* sq = gem ? SquareOf(&gem->gameObject()) : nullptr) sq->SetHasPowerup(false);
}

void Swapper::LostLife() {
  // ForgetCarrier reaches the gem through a living prize, so each call comes before the frame call
  // that counts the prize as missed.
  ForgetCarrier(spawnedPower);
  frame::MissPowerup(*this);
  ForgetCarrier(spawnedCoin);
  frame::MissCoin(*this);
  if (frame::LoseLife(*this, [this] { UpdateLivesText(); }) > 0) RestartClock();
}

void Swapper::ExtraLife() {
  frame::GainLife(*this, [this] { UpdateLivesText(); });
}

// ---------------------------------------------------------------- taps and swaps

GameObject* Swapper::GetTouchedSquare(Vector2 pos) const {
  GameObject* touched = nullptr;
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(pos, Vector2{}, 0.f))
    if (hit.collider && hit.collider->gameObject().CompareTag("PuzzleSquare")) touched = &hit.collider->gameObject();
  return touched;
}

void Swapper::Click(Vector2 pos) {
  if (!gameStarted || !canClick) return;
  if (GameObject* gem = GetTouchedSquare(pos)) ClickGridSquare(*gem);
}

void Swapper::ClickGridSquare(GameObject& clickedObj) {
  GameObject* s = swappingGems[0].Get();
  if (SelectedShown(clickedObj)) {
    ShowSelected(&clickedObj, false);
    swappingGems[0] = {};
    return;
  }
  if (!s) {
    ShowSelected(&clickedObj, true);
    swappingGems[0] = &clickedObj;
    return;
  }
  const SwapSquare* a = SquareOf(s);
  const SwapSquare* b = SquareOf(&clickedObj);
  // Both distances may be 1 at once, so diagonals count: (1,1) swaps with (2,2), while (0,0) and
  // (2,0) are too far apart and the selection moves instead.
  if (a && b && std::abs(a->GetLoc().X - b->GetLoc().X) <= 1 && std::abs(a->GetLoc().Y - b->GetLoc().Y) <= 1) {
    swappingGems[1] = &clickedObj;
    StartRoutine(PerformSwap());
    return;
  }
  ShowSelected(s, false);
  swappingGems[0] = &clickedObj;
  ShowSelected(&clickedObj, true);
}

// A swap that makes no line is kept, not undone. The references are tested again after each wait,
// since a gem may be destroyed while the routine is suspended.
Routine Swapper::PerformSwap() {
  canClick = false;
  const Ref<GameObject> a = swappingGems[0];
  const Ref<GameObject> b = swappingGems[1];
  if (!a || !b) co_return;
  if (auto* sr = a->GetComponent<SpriteRenderer>()) sr->sortingOrder = 3;
  ShowSelected(a.Get(), false);
  const Vector3 aStart = a->transform().localPosition;
  const Vector3 bStart = b->transform().localPosition;
  const Point aCell = SquareOf(a.Get())->GetLoc();
  const Point bCell = SquareOf(b.Get())->GetLoc();
  const auto stepTowards = [](Transform& t, Vector3 target, float step) {
    const Vector3 to = target - t.localPosition;
    const float d = to.magnitude();
    // Landing on the target when the rest is within one step prevents overshoot and also avoids
    // dividing by a distance of 0.
    t.localPosition = d <= step ? target : t.localPosition + to * (step / d);
  };
  for (;;) {
    if (!a || !b) co_return;
    const float step = kSwapSpeed * Time::deltaTime;
    stepTowards(a->transform(), bStart, step);
    stepTowards(b->transform(), aStart, step);
    // Testing one gem is enough, as both travel the same distance with the same step. At 4 units a
    // second, a side-by-side swap of 1.016 units takes about 0.25 s.
    if ((a->transform().localPosition - bStart).magnitude() < 0.01f) break;
    co_await NextFrame();
  }
  co_await NextFrame();
  if (!a || !b) co_return;
  SwapSquare* sa = SquareOf(a.Get());
  SwapSquare* sb = SquareOf(b.Get());
  // Objects, letters and squares are exchanged with no wait in between, so no other routine sees
  // the board half swapped.
  gridObjs[aCell.X][aCell.Y] = b;
  gridObjs[bCell.X][bCell.Y] = a;
  gridCols[aCell.X][aCell.Y] = sb->GetCol();
  gridCols[bCell.X][bCell.Y] = sa->GetCol();
  sb->SetLoc(aCell);
  sa->SetLoc(bCell);
  swappingGems = {};
  StartRoutine(CheckAllMatches(true));
}

// ---------------------------------------------------------------- the settle loop

void Swapper::StartLevel() {
  gameStarted = true;
  matchCheckList.clear();
  StartRoutine(CheckAllMatches(false));
}

// One loop from a swap (or the start) until a scan finds nothing; taps come back only then, so no
// swap can begin while a loop still runs and no two loops share the scan's result.
Routine Swapper::CheckAllMatches(bool userBool) {
  ++settleLoops;
  for (;;) {
    matchFoundOverall = false;
    RunMatches();
    const bool found = matchFoundOverall;
    co_await Wait(kScanWait);
    if (found) {
      PlaySound("gem");
    } else {
      // The clock restarts half a second before taps return, for kRestWait still has to pass
      // before the loop ends.
      RestartClock();
    }
    co_await Wait(kRestWait);
    if (!found) break;
    // Only the first pass after a swap stops the clock; userBool is false from then on, and from
    // the outset when StartLevel begins the loop.
    if (userBool) StopClock();
    // The waits add up to 0.25 + 0.5 + 0.1 = 0.85 s. FadeAndReplace takes about 0.125 + 0.5 +
    // 0.125 = 0.75 s, so the new letters are in place before the next scan. A slower fade or a
    // longer kReplaceWait needs a longer wait here too.
    co_await Wait(kCascadeWait);
    userBool = false;
  }
  --settleLoops;
  canClick = true;
}

void Swapper::RunMatches() {
  // Fours go before threes so that a full line scores once: its gems are all in matchCheckList
  // when the pass for three meets them, and ClearMatchList then awards nothing more.
  for (const int n : {4, 3}) {
    for (const bool rows : {true, false}) {
      for (int line = 0; line < kSize; ++line) {
        const auto cell = [&](int i) { return rows ? Point{i, line} : Point{line, i}; };
        std::vector<Ref<GameObject>> run;
        int c = 0;
        for (int i = 0; i + 1 < kSize; ++i) {
          const Point p = cell(i), q = cell(i + 1);
          // The first equal pair adds both of its cells. For G G G O with n = 3, c goes from 0 to
          // 2 at i = 0 and to 3 at i = 1, where the run is cleared; i = 2 then resets it.
          if (gridCols[p.X][p.Y] == gridCols[q.X][q.Y]) {
            if (c == 0) {
              run.push_back(gridObjs[p.X][p.Y]);
              c = 1;
            }
            run.push_back(gridObjs[q.X][q.Y]);
            ++c;
            if (c == n) {
              matchFoundOverall = true;
              // The letters stay in gridCols for now, since FadeAndReplace changes them only after
              // its waits; a gem where a row and a column cross therefore counts in both.
              ClearMatchList(run);
              run.clear();
            }
          } else {
            run.clear();
            c = 0;
          }
        }
      }
    }
  }
}

void Swapper::ClearMatchList(const std::vector<Ref<GameObject>>& matches) {
  if (matches.empty()) return;
  // Counts the gems not yet being cleared. If a row of three crosses a column of three, the shared
  // gem fades once and the second line has n = 2, yet it still earns the full 3 * 40 = 120 points.
  int n = static_cast<int>(matches.size());
  for (const Ref<GameObject>& gem : matches) {
    if (std::find(matchCheckList.begin(), matchCheckList.end(), gem) != matchCheckList.end()) {
      --n;
      continue;
    }
    matchCheckList.push_back(gem);
    StartRoutine(FadeAndReplace(gem));
  }
  if (n <= 0) return;
  const int points = kPointsPerGem * static_cast<int>(matches.size());
  Vector2 where{};
  if (Alive(matches.front()) && Alive(matches.back()))
    where = (Vector2(matches.front()->transform().position()) + Vector2(matches.back()->transform().position())) * 0.5f;
  if (GL) StartRoutine(GL->AddScore(points));
  StartRoutine(ShowPointText(points, where, Color::white(), 0.5f));
}

Routine Swapper::FadeAndReplace(Ref<GameObject> gemObj) {
  SwapSquare* sq = SquareOf(gemObj.Get());
  if (!sq) co_return;
  // The cell is noted at the start because the gem may be gone by the time its place is refilled.
  const Point cell = sq->GetLoc();
  float t = 0.f;
  while (t < 1.f) {
    t += kFadeRate * Time::deltaTime;
    if (!gemObj) co_return;
    SetAlpha(gemObj.Get(), 1.f - std::min(t, 1.f));
    co_await NextFrame();
  }
  // The prize has to be collected before Destroy, while it can still be found under the gem's
  // "Power" anchor.
  if (gemObj) CheckForPowers(*gemObj);
  co_await Wait(kReplaceWait);
  std::erase(matchCheckList, gemObj);
  if (gemObj) Destroy(gemObj.Get());
  gridCols[cell.X][cell.Y] = RandomColStr();
  const Ref<GameObject> fresh = MakeGem(cell, 0.f);
  gridObjs[cell.X][cell.Y] = fresh;
  t = 0.f;
  while (t < 1.f) {
    t += kFadeRate * Time::deltaTime;
    if (!fresh) co_return;
    SetAlpha(fresh.Get(), std::min(t, 1.f));
    co_await NextFrame();
  }
}

// ---------------------------------------------------------------- prizes

void Swapper::CheckForPowers(GameObject& gemTile) {
  SwapSquare* sq = SquareOf(&gemTile);
  if (!sq || !sq->HasPowerup()) return;
  sq->SetHasPowerup(false);
  const GameObject* anchor = gemTile.transform().FindChild("Power");
  if (!anchor || anchor->children().empty()) return;
  const GameObject* prize = anchor->children().front().get();
  // The prize is recognised by identity: it must be the very object held as the coin or the
  // powerup.
  if (prize == spawnedCoin.Get()) {
    frame::CollectCoin(*this);
  } else if (prize == spawnedPower.Get()) {
    frame::CollectPowerup(*this);
  }
}

frame::PrizeRules Swapper::Rules() {
  frame::PrizeRules rules;
  // Prizes are placed only while the board is at rest, so that none lands on a gem that is sliding
  // or fading.
  rules.mayHost = [this] { return gameStarted && canClick; };
  // One draw a frame; a draw that meets a carrying gem waits for the next frame, and the board must
  // still be at rest then (a swap may have begun in between).
  rules.retestMayHostWhileWaiting = true;
  rules.chooseCarrier = [this](bool) -> GameObject* {
    const int x = Random::Range(0, kSize);
    const int y = Random::Range(0, kSize);
    GameObject* gem = GemAt({x, y});
    SwapSquare* sq = SquareOf(gem);
    if (!sq || sq->HasPowerup()) return nullptr;
    GameObject* anchor = gem->transform().FindChild("Power");
    if (!anchor) return nullptr;
    // The flag is set only once every refusal is past, so a gem without an anchor isn't left
    // marked as carrying.
    sq->SetHasPowerup(true);
    return anchor;
  };
  // Above the gems and the selection ring, so that a prize reads on the gem that carries it.
  rules.sortingOrder = swapper::kPrizeOrder;
  rules.sound = frame::PrizeSound::AfterNaming;
  return rules;
}

void Swapper::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, Rules()); }

void Swapper::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, Rules()); }

}  // namespace qv
