/*
 * Runs a round of block breaking: a countdown coroutine serves the ball, taps set a goal that the
 * paddle glides to each frame, and HitBottom and ScoreBlock take the outcome of play. Both of
 * these replace the running text routine through levelTextCR, so a lost ball or an emptied wall
 * leads back to a countdown. The countdown closes canClick and ResetLevel reopens it along with
 * canSpawnPowerup. Prize coroutines wait on that second flag and on gameStarted, then attach their
 * prize to a block, which pays it out when it breaks.
 */
#include "games/arcade/breakout/breakout.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/arcade/breakout/breakout_ball.h"
#include "games/arcade/breakout/breakout_block.h"
#include "games/arcade/breakout/breakout_content.h"
#include "games/frame/lives.h"
#include "games/frame/prize_slots.h"
#include "games/frame/scoring.h"

namespace qv {

namespace {

// Entry i is the text colour for colorList[i]. InitGrid uses one drawn index for both lists, so
// they must keep the same length and order.
const char* const kTextColorStrs[] = {"#9CFF9C", "#FFF79D", "#9C9CFF", "#E78484"};

}  // namespace

// The sprites, the template and both colour lists have to be filled before InitGrid, which draws
// on all of them.
void Breakout::Awake() {
  // The order matters: index 1 becomes the look of a two-hit block and index 2 is what
  // GetBlockSprite hands out.
  for (Sprite* s : Resources::LoadAll<Sprite>(breakout::kBlockFolder)) blockSprites.push_back(s);
  blockPref = Resources::Load<Prefab>(breakout::kBlockTemplate);
  blockObjs.clear();
  colorList = {Color(0.f, 1.f, 0.f, 1.f), Color(1.f, 0.9215686f, 0.0156863f, 1.f), Color(0.f, 0.f, 1.f, 1.f),
               Color(1.f, 0.f, 0.f, 1.f)};
  for (const char* s : kTextColorStrs) textColorList.push_back(HtmlColor(s));
  const Transform& root = transform();
  for (int i = 0; i < 3; ++i) ePoints[i] = root.FindChild("EPoints/" + std::to_string(i + 1));
  redCol = HtmlColor("#FF6161");
  ball = root.FindChild("Ball");
  gridHolder = root.FindChild("Grid");
  player = root.FindChild("Player");
  if (GameObject* p = player.Get()) p->transform().SetLocalPosition2D(paddleTarget);
  InitGrid();
  InitText();
  InitTutorial();
  SetGameState("Tutorial");
}

// Looked up afresh on each call and null when the ball or its component is absent, so callers test
// the result.
BreakoutBall* Breakout::ballScript() const {
  GameObject* b = ball.Get();
  return b ? b->GetComponent<BreakoutBall>() : nullptr;
}

// ---------------------------------------------------------------- the wall

void Breakout::InitGrid() {
  GameObject* grid = gridHolder.Get();
  // Without a grid holder or a block template no wall is built and blockObjs stays empty.
  if (!grid || !blockPref) return;
  for (int i = 0; i < kColumns; ++i) {
    for (int k = 0; k < kRows; ++k) {
      GameObject* made = Instantiate(*blockPref, &grid->transform());
      // A wall built once the screen is known (each after the first) goes on the screen's layer
      // itself; the first one is moved there with the rest of the template.
      if (hasSetMaskLayerStr) frame::PutOnScreenLayer(*this, *made);
      // Columns run rightwards and rows downwards from the top left block. Column 8 lands at x =
      // -3.1251 + 8 * 0.7817 = 3.1285, and row 4 at y = 1.56333 - 4 * 0.31257 = 0.31305.
      made->transform().localPosition = {iOffset + iGrid * static_cast<float>(i), jOffset - jGrid * static_cast<float>(k),
                                         0.f};
      int type = 0;
      // Roughly three draws in ten exceed 0.7 and give a two-hit block; a draw of exactly 0.7
      // still gives a plain one.
      if (Random::Range(0.f, 1.f) > kTwoHitChance) {
        type = 1;
        if (blockSprites.size() > 1)
          if (auto* s = made->GetComponent<SpriteRenderer>()) s->sprite = blockSprites[1];
      }
      const int colour = Random::Range(0, static_cast<int>(colorList.size()));
      auto* block = made->GetComponent<BreakoutBlock>();
      block->SetInfo(type, colorList[static_cast<size_t>(colour)], textColorList[static_cast<size_t>(colour)]);
      blockObjs.emplace_back(block);
    }
  }
}

// Drops the references only and destroys no block. That suits its one use, after a level clear,
// when ScoreBlock has already removed the whole wall.
void Breakout::ResetGrid() {
  blockObjs.clear();
  InitGrid();
}

const Sprite* Breakout::GetBlockSprite() const { return blockSprites.size() > 2 ? blockSprites[2] : nullptr; }

// ---------------------------------------------------------------- the six operations

void Breakout::Click(Vector2 pos) {
  if (!canClick) return;
  // The paddle is placed in the game's local space, so the tap is converted before it is limited.
  // A local x of 5 becomes 3.6, and the tap's y is ignored.
  float x = transform().InverseTransformPoint({pos.x, pos.y, 0.f}).x;
  x = x < -kPaddleReach ? -kPaddleReach : (x > kPaddleReach ? kPaddleReach : x);
  paddleTarget = {x, kPaddleY};
  playerMoving = true;
}

// Keeps the wall built in Awake. Setting gameStarted opens the first of the two conditions the
// prize coroutines wait for; the second opens when the countdown ends.
void Breakout::StartLevel() {
  gameStarted = true;
  StartLevelText(InitLevelText(false));
}

void Breakout::SpawnPowerup(const std::string& powerupName) {
  if (!AcceptPowerupRequest()) return;
  spawnPowerCR = StartRoutine(SpawnPowerupCR(powerupName));
}

void Breakout::SpawnCoin(const std::string& fake) {
  if (!AcceptCoinRequest(fake)) return;
  spawnCoinCR = StartRoutine(SpawnCoinCR());
}

void Breakout::ExtraLife() {
  // The run never sends a life at three; a forced one has no marker to give back.
  if (Lives >= kFullLives) return;
  frame::GainLife(*this, [this] { UpdatePoints(); });
}

void Breakout::LostLife() { frame::LoseLife(*this, [this] { UpdatePoints(); }); }

void Breakout::UpdatePoints() {
  // Markers below the life count are white and the rest red: with two lives, markers 0 and 1 are
  // white and marker 2 is red.
  for (int i = 0; i < 3; ++i)
    if (GameObject* m = ePoints[i].Get())
      if (auto* s = m->GetComponent<SpriteRenderer>()) s->color = i < Lives ? Color::white() : redCol;
}

// ---------------------------------------------------------------- play

void Breakout::Update() { MovePaddle(); }

void Breakout::MovePaddle() {
  GameObject* p = player.Get();
  if (!playerMoving || !p) return;
  const Vector2 now = Vector2::MoveTowards(p->transform().localPosition2D(), paddleTarget, kPaddleSpeed * Time::deltaTime);
  p->transform().SetLocalPosition2D(now);
  // The exact comparison works because MoveTowards returns the target itself once the step covers
  // the remaining distance.
  if (now == paddleTarget) playerMoving = false;
}

void Breakout::StartLevelText(Routine routine) {
  StopRoutine(levelTextCR);
  levelTextCR = StartRoutine(std::move(routine));
}

// Everything up to the first wait freezes play: taps are refused, the ball is parked at its
// serving point and the paddle is put back at its start. Four waits of one second follow before
// ResetLevel releases it all.
Routine Breakout::InitLevelText(bool newGrid) {
  if (newGrid) ResetGrid();
  playerMoving = false;
  canClick = false;
  if (BreakoutBall* b = ballScript()) {
    b->isMoving = false;
    b->transform().SetLocalPosition2D(kServeFrom);
  }
  // The goal moves together with the paddle, so no earlier tap is left to pull it away after the
  // countdown.
  paddleTarget = {kPaddleStartX, kPaddleY};
  if (GameObject* p = player.Get()) p->transform().SetLocalPosition2D(paddleTarget);
  ChangeText("3");
  PlaySound("blip");
  SetMainTextVisible(true);
  co_await Wait(1.f);
  PlaySound("blip");
  ChangeText("2");
  co_await Wait(1.f);
  PlaySound("blip");
  ChangeText("1");
  co_await Wait(1.f);
  PlaySound("go");
  ChangeText("Breakout!");
  co_await Wait(1.f);
  ChangeText("");
  SetMainTextVisible(false);
  ResetLevel();
}

void Breakout::ResetLevel() {
  canClick = true;
  if (BreakoutBall* b = ballScript()) {
    // The serve drops straight down from x = 0 while the paddle starts at x = 0.3, so the ball
    // comes down left of the paddle's centre unless the player moves.
    b->moveDir = {0.f, -1.f};
    b->isMoving = true;
  }
  canSpawnPowerup = true;
}

Routine Breakout::ClearLevelText() {
  ChangeText("Level clear!");
  PlaySound("levelclear");
  if (BreakoutBall* b = ballScript()) b->isMoving = false;
  SetMainTextVisible(true);
  co_await Wait(kClearPause);
  // This replaces the very routine that is running, through levelTextCR, so it has to stay the
  // last statement here.
  StartLevelText(InitLevelText(true));
}

void Breakout::HitBottom() {
  LostLife();
  // Passing false leaves the remaining blocks standing for the next serve.
  StartLevelText(InitLevelText(false));
  canSpawnPowerup = false;
}

void Breakout::ScoreBlock(Vector2 scorePos, Color scoreCol, int score, BreakoutBlock& blockObj) {
  frame::Score(*this, score, scorePos, {.colour = scoreCol, .showTime = 1.f, .numberFirst = true});
  // The prize is paid first, while the block still exists to tell which one it carries.
  if (blockObj.HasPowerup()) CollectPowerup(blockObj);
  // The entry is removed by hand, along with any dead references, so the empty test below does not
  // depend on when Destroy takes effect.
  std::erase_if(blockObjs, [&](const Ref<BreakoutBlock>& b) { return b.Get() == &blockObj || !b; });
  Destroy(&blockObj.gameObject());
  if (!blockObjs.empty()) return;
  const Vector2 centre = transform().position2D() + Vector2{0.f, -kClearTextDrop};
  frame::Score(*this, kClearPoints, centre, {.colour = Color::white(), .showTime = 1.f, .numberFirst = true});
  StartLevelText(ClearLevelText());
  canSpawnPowerup = false;
}

// ---------------------------------------------------------------- prizes

GameObject* Breakout::MakePrize(const std::string& prizeName) {
  // An unknown name yields null, which both spawning coroutines handle.
  const Prefab* pref = GetPowerupPref(prizeName);
  if (!pref) return nullptr;
  GameObject* prize = Instantiate(*pref, &transform());
  frame::PutOnScreenLayer(*this, *prize);
  prize->transform().localScale = {kPrizeScale.x, kPrizeScale.y, 1.f};
  return prize;
}

// The result holds raw pointers, so it is good only until the next wait; PlaceOnBlock makes its
// draw in the same pass that filled the list.
std::vector<BreakoutBlock*> Breakout::FreeCarriers() const {
  std::vector<BreakoutBlock*> out;
  for (const Ref<BreakoutBlock>& b : blockObjs)
    if (BreakoutBlock* block = b.Get(); block && block->livesLeft() > 0 && !block->HasPowerup()) out.push_back(block);
  return out;
}

Routine Breakout::PlaceOnBlock(Ref<GameObject> prize, std::string prizeName) {
  // At least two blocks standing before every draw, and only blocks that can still be hit: a
  // fading block would pay its prize out for nothing, and with one block left there is nowhere
  // to go but the next wall.
  std::vector<BreakoutBlock*> carriers;
  for (;;) {
    if (blockObjs.size() >= 2) carriers = FreeCarriers();
    // A wall whose blocks all carry prizes or are fading gives an empty list, and the search
    // repeats next frame.
    if (blockObjs.size() >= 2 && !carriers.empty()) break;
    co_await NextFrame();
  }
  BreakoutBlock* carrier = carriers[static_cast<size_t>(Random::Range(0, static_cast<int>(carriers.size())))];
  if (GameObject* p = prize.Get()) {
    p->transform().SetParent(&carrier->transform(), true);
    // Set after the change of parent, so that zero means the centre of the carrier.
    p->transform().localPosition = {0.f, 0.f, 0.f};
  }
  carrier->SetHasPowerup(true, prizeName);
}

Routine Breakout::SpawnCoinCR() {
  while (!(gameStarted && canSpawnPowerup)) co_await NextFrame();
  GameObject* coin = MakePrize("Coin");
  spawnedCoin = coin;
  if (coin) {
    co_await PlaceOnBlock(spawnedCoin, "Coin");
    // Placing may have taken many frames, so the coin is checked again before it is touched.
    if (Alive(spawnedCoin)) spawnedCoin->name = "Coin";
    PlaySound("coinspawn");
  }
  spawnCoinCR = {};
}

// The name is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle across the waits.
Routine Breakout::SpawnPowerupCR(std::string powerupName) {
  while (!(gameStarted && canSpawnPowerup)) co_await NextFrame();
  GameObject* power = MakePrize(powerupName);
  spawnedPower = power;
  if (power) {
    co_await PlaceOnBlock(spawnedPower, powerupName);
    if (Alive(spawnedPower)) spawnedPower->name = powerupName;
    PlaySound("powerup");
  } else if (GL) {
    // A name without a template places nothing; the run must not wait for it.
    GL->MissedPowerup();
  }
  spawnPowerCR = {};
}

void Breakout::CollectPowerup(BreakoutBlock& blockObj) {
  // Matches the name SpawnCoinCR gives its carrier; a block with another name pays out as a
  // powerup.
  if (blockObj.PowerupName() == "Coin") {
    frame::CollectCoin(*this);
  } else {
    frame::CollectPowerup(*this);
  }
  blockObj.SetHasPowerup(false, "");
}

}  // namespace qv
