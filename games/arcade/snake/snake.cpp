/*
 * Runs a snake that moves one cell at a time and makes a quarter turn on a click. The stepping
 * routine moves the head and appends its direction to a history, which each body section replays
 * from its own index, so the body follows the head's path. Body sections stand for lives: leaving
 * the field costs one, and a reset routine clears the history and rebuilds the snake before
 * stepping resumes. Fruit and prizes are drawn from the free cells, and the component at the end
 * passes on what the head touches.
 */
#include "games/arcade/snake/snake.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/arcade/snake/snake_content.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"

namespace qv {

namespace {

constexpr float kResetPause = 1.f;
// An upper limit: further prefabs in the folder are not drawn, and with fewer loaded the smaller
// number is used.
constexpr int kFruitKinds = 3;

/// Left 0, down 90, right 180, up 270: the eyes look left at rotation 0.
float HeadingAngle(Vector2 dir) {
  if (dir.y < 0.f) return 90.f;
  if (dir.x > 0.f) return 180.f;
  if (dir.y > 0.f) return 270.f;
  return 0.f;
}

}  // namespace

// The body is built in the callback, once the layer is known, because the head and each new
// section are put on it. The sections stand to the right of the head, at one, two and three cells,
// as the snake sets out to the left.
void Snake::Awake() {
  InitText();
  InitTutorial();
  SetGameState("Tutorial");
  bodyPref = Resources::Load<Prefab>(snake::kBodyTemplate);
  fruitPrefs.clear();
  for (Prefab* p : Resources::LoadAll<Prefab>(snake::kFruitFolder)) fruitPrefs.push_back(p);
  snake = transform().FindChild("Snake");
  mainMoves.clear();
  bodySections.clear();
  StartRoutine(frame::WaitForLayer(*this, [this] {
    if (GameObject* h = snake.Get()) frame::PutOnScreenLayer(*this, *h);
    for (int k = 1; k <= kMaxSections; ++k) bodySections.emplace_back(MakeSection({kBodyDist * static_cast<float>(k), 0.f}));
  }));
}

// Returns null when the body template did not load. The null is still stored as a section, so code
// that walks the sections has to test each one.
GameObject* Snake::MakeSection(Vector2 at) {
  if (!bodyPref) return nullptr;
  GameObject* section = Instantiate(*bodyPref, &transform());
  section->transform().SetLocalPosition2D(at);
  frame::PutOnScreenLayer(*this, *section);
  return section;
}

// ---------------------------------------------------------------- the six operations

void Snake::Click(Vector2) {
  if (!canClick) return;
  // One turn per step: the stepping routine allows the next click after the head has moved. Two
  // turns within a step would send the head straight back over its own body.
  canClick = false;
  ChangeDir();
}

// A quarter turn counterclockwise: left (-1, 0) becomes down (0, -1), then right, then up, and the
// fourth click is left again.
void Snake::ChangeDir() { moveDir = {-moveDir.y, moveDir.x}; }

void Snake::StartLevel() {
  // A second start would run a second stepping routine beside the first, and the snake would move
  // twice in each interval.
  if (gameStarted) return;
  gameStarted = true;
  canClick = true;
  spawningFruit = true;
  canSpawnPowerup = true;
  StartRoutine(MoveSnake());
}

void Snake::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, CellRules()); }

void Snake::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, CellRules()); }

void Snake::LostLife() {
  // At no lives the run is already ending: no second reset and no second end.
  if (Lives <= 0) return;
  frame::LoseLife(*this, [this] { StartRoutine(ResetSnake()); });
}

void Snake::ExtraLife() {
  // The body has room for three sections: the run never sends a life at three.
  if (Lives >= kMaxSections) return;
  const size_t n = bodySections.size();
  Vector2 at = snake ? snake->transform().localPosition2D() + Vector2{kBodyDist, 0.f} : Vector2{};
  int index = 0;
  int ints = 0;
  if (n > 0 && n < kMaxSections && bodySections.back()) {
    const size_t last = n - 1;
    const Vector2 lastAt = bodySections.back()->transform().localPosition2D();
    const int lastIndex = bodyIndexes[last];
    if (lastIndex > 0 && static_cast<size_t>(lastIndex) <= mainMoves.size()) {
      // Undoing the last section's latest move gives the cell it has just left. With lastIndex 5
      // that move is number 4, so the new section starts one cell back at index 4 and its next
      // step brings it to where the last one stands now.
      at = lastAt - mainMoves[static_cast<size_t>(lastIndex - 1)] * kBodyDist;
      index = lastIndex - 1;
      // Section n follows the history once its count reaches n + 1, so this value lets it skip the
      // start line.
      ints = static_cast<int>(n) + 1;
    } else {
      // The last section is still closing up the start line: the new one trails it there, as far
      // along that line as the last one is.
      at = lastAt + Vector2{kBodyDist, 0.f};
      // With the same count as the last section but a target one higher, the new one takes one
      // more step left, which is just the extra cell it stands behind.
      ints = bodyInts[last];
    }
  }
  if (n < kMaxSections) {
    bodyIndexes[n] = index;
    bodyInts[n] = ints;
    bodySections.emplace_back(MakeSection(at));
  }
  frame::GainLife(*this);
}

// ---------------------------------------------------------------- stepping

void Snake::Update() {
  if (!spawningFruit) return;
  // Cleared before the call, because spawning sets it again when no cell is free; the other way
  // round that retry would be lost.
  spawningFruit = false;
  SpawnFruit();
}

Routine Snake::MoveSnake() {
  snakeMoving = true;
  for (;;) {
    co_await Wait(kMoveTime);
    // Tested after the wait, so a routine stopped during its pause ends without another step.
    if (!snakeMoving) co_return;
    if (GameObject* h = snake.Get()) h->transform().SetLocalPosition2D(h->transform().localPosition2D() + moveDir * kBodyDist);
    UpdateHeadRot();
    // The move must be in the history before the body is stepped, as the sections read from it.
    mainMoves.push_back(moveDir);
    ++stepCount;
    MoveBody();
    CheckWarning();
    canClick = true;
  }
}

void Snake::UpdateHeadRot() {
  if (GameObject* h = snake.Get())
    if (Transform* eyes = h->transform().Find("Eyes")) eyes->SetLocalAngle(HeadingAngle(moveDir));
}

// Each section first walks left to the head's starting point, k + 1 steps for section k, and then
// repeats the head's moves from the first one on. Section 1 starts two cells out, so it takes two
// steps left and replays move 0 on the third.
void Snake::MoveBody() {
  for (size_t k = 0; k < bodySections.size() && k < kMaxSections; ++k) {
    GameObject* section = bodySections[k].Get();
    if (!section) continue;
    Vector2 step = Vector2::left();
    if (bodyInts[k] == static_cast<int>(k) + 1) {
      // Always behind the head, so the move it repeats has been made.
      const size_t i = static_cast<size_t>(bodyIndexes[k]);
      if (i >= mainMoves.size()) continue;
      step = mainMoves[i];
      ++bodyIndexes[k];
    } else {
      ++bodyInts[k];
    }
    section->transform().SetLocalPosition2D(section->transform().localPosition2D() + step * kBodyDist);
  }
}

void Snake::CheckWarning() {
  GameObject* h = snake.Get();
  if (!h) return;
  const Vector2 at = h->transform().localPosition2D();
  // Checked after the step, so the life is lost once the head is outside; the return keeps the
  // warning from sounding on that same step.
  if (!InField(at)) {
    LostLife();
    return;
  }
  // Not stored and not held back: it comes again at every step that would be the last.
  if (!InField(at + moveDir * kBodyDist)) frame::DangerWarning(*this, {.words = "Watch out!", .icon = true});
}

Routine Snake::ResetSnake() {
  canSpawnPowerup = false;
  if (Alive(spawnedFruit)) Destroy(spawnedFruit.Get());
  spawnedFruit = {};
  // The next fruit must differ from this kind, so with several kinds the first fruit after a reset
  // is not kind 0.
  prevFruit = 0;
  bodyInts.fill(0);
  bodyIndexes.fill(0);
  // The history and the indexes into it go together: an old index would make a section wait for,
  // or start in the middle of, the new moves.
  mainMoves.clear();
  MissedPowerups();
  co_await Wait(kResetPause);
  if (GameObject* h = snake.Get()) h->transform().SetLocalPosition2D({0.f, 0.f});
  moveDir = Vector2::left();
  UpdateHeadRot();
  for (const Ref<GameObject>& s : bodySections)
    if (s) Destroy(s.Get());
  bodySections.clear();
  for (int k = 1; k <= Lives && k <= kMaxSections; ++k)
    bodySections.emplace_back(MakeSection({kBodyDist * static_cast<float>(k), 0.f}));
  // The old stepping routine sees this when its wait ends. It has to end before the new one
  // starts, since that sets the flag again and both would then run.
  snakeMoving = false;
  // Clicks stay off until the new routine has made its first step, so a rebuilt snake sets out to
  // the left.
  canClick = false;
  co_await Wait(kResetPause);
  // After the last life the run is ending: the rebuilt snake stays put instead of crawling off.
  if (Lives <= 0) co_return;
  StartRoutine(MoveSnake());
  spawningFruit = true;
  canSpawnPowerup = true;
}

// ---------------------------------------------------------------- fruit and prizes

std::vector<Point> Snake::FreeCells(std::initializer_list<const GameObject*> others) const {
  std::vector<Point> out;
  const GameObject* h = snake.Get();
  const Vector2 headAt = h ? h->transform().localPosition2D() : Vector2{};
  // The upper limits are excluded. Distance is measured to the head and the objects passed in, not
  // to the body, so a cell under a body section can count as free.
  for (int i = kColumnsFrom; i < kColumnsTo; ++i)
    for (int j = kRowsFrom; j < kRowsTo; ++j) {
      const Vector2 c = CellAt({i, j});
      bool free = Vector2::Distance(c, headAt) >= kApart;
      for (const GameObject* o : others)
        if (free && o) free = Vector2::Distance(c, o->transform().localPosition2D()) >= kApart;
      if (free) out.emplace_back(i, j);
    }
  return out;
}

void Snake::SpawnFruit() {
  if (fruitPrefs.empty()) return;
  const std::vector<Point> cells = FreeCells({Alive(spawnedCoin) ? spawnedCoin.Get() : nullptr,
                                              Alive(spawnedPower) ? spawnedPower.Get() : nullptr});
  if (cells.empty()) {
    // Nowhere free now: try again next frame rather than draw for ever in this one.
    spawningFruit = true;
    return;
  }
  const Point cell = cells[static_cast<size_t>(Random::Range(0, static_cast<int>(cells.size())))];
  // Redrawing until the kind changes could not end with a single kind, so that case takes kind 0
  // directly.
  const int kinds = std::min(kFruitKinds, static_cast<int>(fruitPrefs.size()));
  int r = prevFruit;
  if (kinds > 1) {
    while (r == prevFruit) r = Random::Range(0, kinds);
  } else {
    r = 0;
  }
  GameObject* made = Instantiate(*fruitPrefs[static_cast<size_t>(r)], &transform());
  made->transform().SetLocalPosition2D(CellAt(cell));
  frame::PutOnScreenLayer(*this, *made);
  spawnedFruit = made;
  prevFruit = r;
}

frame::PrizeRules Snake::CellRules() {
  frame::PrizeRules rules;
  rules.mayHost = [this] { return canSpawnPowerup && gameStarted; };
  // The cell is drawn here and kept in chosenCell for the placing step, which must come after it.
  // The game itself serves as the carrier, and null says that no cell is free.
  rules.chooseCarrier = [this](bool isCoin) -> GameObject* {
    const Ref<GameObject>& other = isCoin ? spawnedPower : spawnedCoin;
    const std::vector<Point> cells = FreeCells({Alive(spawnedFruit) ? spawnedFruit.Get() : nullptr,
                                                Alive(other) ? other.Get() : nullptr});
    if (cells.empty()) return nullptr;
    chosenCell = cells[static_cast<size_t>(Random::Range(0, static_cast<int>(cells.size())))];
    return &gameObject();
  };
  rules.place = [this](GameObject& prize, GameObject&, GameObject*) {
    prize.transform().SetLocalPosition2D(CellAt(chosenCell));
    prize.transform().localScale = {kPrizeScale.x, kPrizeScale.y, 1.f};
  };
  rules.sortingOrder = 0;
  return rules;
}

void Snake::FruitCollect(Vector2 fruitPos) {
  frame::Score(*this, kFruitPoints, fruitPos, {.colour = Color::white(), .showTime = 1.f, .numberFirst = true});
  // A request for the next Update; the eaten fruit is destroyed by the caller.
  spawningFruit = true;
  PlaySound("gulp");
}

void Snake::CollectCoin() { frame::CollectCoin(*this); }
void Snake::CollectPowerup() { frame::CollectPowerup(*this); }
void Snake::MissedPowerups() { frame::MissPrizes(*this); }

// ---------------------------------------------------------------- the head

void SnakeScr::OnTriggerEnter2D(Collider2D& other) { Contact(other.gameObject()); }

void SnakeScr::Contact(GameObject& other) {
  Snake* game = gameObject().GetComponentInParent<Snake>();
  if (!game) return;
  if (other.CompareTag("Fruit")) {
    // The position is read for the score before the fruit is destroyed.
    game->FruitCollect(other.transform().position2D());
    Destroy(&other);
  }
  if (other.CompareTag("Powerup")) {
    // Only the game's own placed prizes: a prize already settled this frame is not paid twice.
    if (Game::Alive(game->spawnedCoin) && game->spawnedCoin.Get() == &other) {
      game->CollectCoin();
    } else if (Game::Alive(game->spawnedPower) && game->spawnedPower.Get() == &other) {
      game->CollectPowerup();
    }
  }
}

}  // namespace qv
