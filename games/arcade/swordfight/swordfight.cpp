/*
 * Runs the duel as a chain of coroutines: StartLevel leads to LevelStart, then NewRound starts
 * RandomArrows, which settles the arrows, counts down and hands over to StartFighting, and that
 * opens the next NewRound while lives remain. Taps are passed on to UserClick only while canClick
 * is set. The arrows' directions and the player's guards lie in two lists matched by index, which
 * StartFighting compares for the result. The stab clips' events walk the same lists through their
 * own cursors, but decide only the sounds. After a win the faded enemy must be gone before
 * NewRound looks for one.
 */
#include "games/arcade/swordfight/swordfight.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "games/arcade/swordfight/swordfight_content.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"

namespace qv {

namespace {

// The round, in scaled seconds (see RandomArrows).
constexpr float kArrowGap = 1.f;      // between the starts of the arrows' settling
// Must stay longer than one full flash cycle of 2 x 0.05 = 0.1 s: ArrowFlash finishes its cycle
// after being told to stop, and would otherwise overwrite the settled sprite. It must also stay
// below kArrowGap, so that the directions are appended in arrow order.
constexpr float kSettleTime = 0.2f;   // an arrow settles this long after its flashing stops
constexpr float kFlashStep = 0.05f;
// Longer than kSettleTime, so the third arrow has settled before the count appears.
constexpr float kCountDelay = 0.5f;   // from the last arrow's start to the count's "8"
constexpr int kCountFrom = 8;
constexpr int kHurryAt = 4;
constexpr int kPrizesCloseAt = 2;
constexpr float kStabTime = 1.f;
constexpr float kStartWait = 1.f;

void TintAll(GameObject& o, const char* path, Color c) {
  if (auto* s = o.transform().FindComponent<SpriteRenderer>(path)) s->color = c;
}

}  // namespace

void Pirate::Awake() {
  InitText();
  InitTutorial();
  greyArrow = HtmlColor("#B3A8A8A8");
  correct = HtmlColor("#84FF8A80");
  incorrect = HtmlColor("#FF838D80");
  fadeSkullCol = HtmlColor("#FFFFFF80");
  const Transform& root = transform();
  if (const Transform* holder = root.Find("Arrows"))
    for (int i = 0; i < kArrows && i < holder->childCount(); ++i) arrows[static_cast<size_t>(i)] = &holder->GetChild(i)->gameObject();
  for (int i = 0; i < kArrows; ++i) TintClick(i, greyArrow);
  countText = root.FindComponent<Text>("Canvas/MainText/Count");
  countFillText = root.FindComponent<Text>("Canvas/MainText/CountFill");
  ChangeText("");
  ShowCount("");
  if (GameObject* walls = root.FindChild("Walls")) yCoord = walls->transform().position().y;
  userClicks.clear();
  arrowDirs.clear();
  for (int i = 0; i < 3; ++i) skulls[static_cast<size_t>(i)] = root.FindChild("Skulls/" + std::to_string(i + 1));
  piratePref = Resources::Load<Prefab>(swordfight::kPirateTemplate);
  bleedPref = Resources::Load<Prefab>(swordfight::kBleedTemplate);
  upSprite = Resources::Load<Sprite>(swordfight::kUpSprite);
  downSprite = Resources::Load<Sprite>(swordfight::kDownSprite);

  prizeRules.mayHost = [this] { return canSpawnPower && gameStarted; };
  prizeRules.chooseCarrier = [this](bool) -> GameObject* {
    GameObject* e = enemy.Get();
    return e && Alive(enemy) ? e->transform().FindChild("PowerPos") : nullptr;
  };
  // Coin right, power-up left when both ride on the enemy; either alone in the middle. The enemy
  // faces left: the prize is turned back so its picture reads, at its own size.
  prizeRules.place = [this](GameObject& prize, GameObject& carrier, GameObject* other) {
    // The enemy's x scale is -1, so a prize scaled -1 as well shows at -1 x -1 = 1, unmirrored.
    prize.transform().localScale = {carrier.transform().lossyScale().x < 0.f ? -1.f : 1.f, 1.f, 1.f};
    if (!other) {
      prize.transform().localPosition = {0.f, 0.f, 0.f};
      return;
    }
    // Either prize may arrive second, so the roles are found from the one already there: if that
    // is the power-up, the new one is the coin.
    const bool prizeIsCoin = other == spawnedPower.Get();
    GameObject& coin = prizeIsCoin ? prize : *other;
    GameObject& power = prizeIsCoin ? *other : prize;
    coin.transform().localPosition = {kCoinPaired.x, kCoinPaired.y, 0.f};
    power.transform().localPosition = {kPowerPaired.x, kPowerPaired.y, 0.f};
  };
  prizeRules.sound = frame::PrizeSound::AfterNaming;
}

void Pirate::Start() { SetGameState("Tutorial"); }

// ---------------------------------------------------------------- the six operations

void Pirate::Click(Vector2 pos) {
  if (!canClick) return;
  // A tap exactly on the line counts as high.
  UserClick(pos.y >= yCoord ? "Up" : "Down");
}

void Pirate::StartLevel() {
  gameStarted = true;
  StartRoutine(LevelStart());
}

void Pirate::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, prizeRules); }

void Pirate::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, prizeRules); }

void Pirate::ExtraLife() {
  // The run never sends a life at three; a forced one has no skull to fade.
  if (Lives >= kFullLives) return;
  // Taken before GainLife and captured by value, so a change of Lives meanwhile cannot shift it:
  // with two lives left, the skull at index 2 fades.
  const int fading = Lives;
  frame::GainLife(*this, [this, fading] { TintSkull(fading, fadeSkullCol); });
}

void Pirate::LostLife() {
  clashCheck = -1;
  bleedCheck = -1;
  frame::LoseLife(*this, [this] { TintSkull(Lives, Color::white()); });
}

void Pirate::TintSkull(int index, Color c) {
  if (index < 0 || index >= static_cast<int>(skulls.size())) return;
  if (GameObject* s = skulls[static_cast<size_t>(index)].Get())
    if (auto* r = s->GetComponent<SpriteRenderer>()) r->color = c;
}

// ---------------------------------------------------------------- rounds

Routine Pirate::LevelStart() {
  ChangeText("");
  co_await Wait(kStartWait);
  SetGameState("Playing");
  NewRound();
}

// Opens a round with cleared lists, cursors and signs. A pirate still alive is kept, so after a
// lost round the same two fight on, and after a win only the enemy is replaced.
void Pirate::NewRound() {
  canSpawnPower = true;
  // Three entries from the start, so the fight can index a guard that was never given; an empty
  // string means no tap.
  userClicks = {"", "", ""};
  userClickNo = 0;
  clashCheck = 0;
  bleedCheck = 0;
  arrowDirs.clear();
  for (int i = 0; i < kArrows; ++i) TintClick(i, greyArrow);
  ChangeText("");
  ShowCount("");
  StartRoutine(RandomArrows());
  if (!Alive(player)) SpawnPirate();
  if (!Alive(enemy)) SpawnNewEnemy();
}

void Pirate::Play(GameObject* pirate, const char* steps, const char* sword) {
  if (!pirate) return;
  if (auto* a = pirate->GetComponent<Animator>()) {
    // From the beginning every time, also when the state already plays, so that each stab's
    // events fire for that stab.
    a->Play(steps, 0, 0.f);
    a->Play(sword, 1, 0.f);
  }
}

void Pirate::SpawnPirate() {
  if (!piratePref) return;
  // Parented under this object because PirateObj finds the game by searching its parents.
  GameObject* p = Instantiate(*piratePref, &transform());
  frame::PutOnScreenLayer(*this, *p);
  p->transform().localPosition = kPlayerAt;
  p->name = "Player";
  if (auto* a = p->GetComponent<Animator>()) {
    a->SetInteger("WalkDir", 0);
    a->SetInteger("SwordState", 0);
  }
  player = p;
}

void Pirate::SpawnNewEnemy() {
  if (!piratePref) return;
  GameObject* e = Instantiate(*piratePref, &transform());
  RandomisePirate(*e);
  frame::PutOnScreenLayer(*this, *e);
  e->transform().localPosition = {kEnemyEnterX, kPlayerAt.y, 0.f};
  e->transform().localScale = {-1.f, 1.f, 1.f};
  if (auto* a = e->GetComponent<Animator>()) {
    a->SetInteger("WalkDir", 0);
    a->SetInteger("SwordState", 0);
  }
  e->name = "Enemy";
  // Set before the walk starts, since MoveEnemyOnScreen copies this ref.
  enemy = e;
  StartRoutine(MoveEnemyOnScreen());
}

void Pirate::RandomisePirate(GameObject& pirate) {
  const auto pick = [](const std::vector<std::string>& list) {
    return HtmlColor(list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))]);
  };
  const Color body = pick(bodyColors);
  const Color shirt = pick(shirtColors);
  const Color beard = pick(beardColors);
  const Color skin = pick(skinColors);
  TintAll(pirate, "Body", body);
  TintAll(pirate, "ArmSword/Arm", body);
  TintAll(pirate, "Shirt", shirt);
  TintAll(pirate, "Skin", skin);
  TintAll(pirate, "Beard", beard);
  if (Random::Range(0, 2) == 1) {
    TintAll(pirate, "Hat", body);
  } else {
    for (const char* part : {"Hat", "HatTrim"})
      if (GameObject* o = pirate.transform().FindChild(part)) o->SetActive(false);
  }
}

// Walks by a fixed step per frame, not by time: from 5.3 to 0.1 at 0.05 takes about 104 frames,
// near 1.7 s at 60 frames a second.
Routine Pirate::MoveEnemyOnScreen() {
  // The walk keeps its own ref and looks it up again after each wait, so it ends quietly if this
  // pirate is destroyed and does not move a successor.
  const Ref<GameObject> walker = enemy;
  for (;;) {
    GameObject* e = walker.Get();
    if (!e) co_return;
    Vector3& p = e->transform().localPosition;
    if (p.x <= kEnemyStandX) break;
    p.x -= kWalkStep;
    p.y = kPlayerAt.y;
    co_await NextFrame();
  }
  if (GameObject* e = walker.Get()) e->transform().localPosition.x = kEnemyStandX;
}

// ---------------------------------------------------------------- arrows and the count

void Pirate::TintClick(int arrIndex, Color c) {
  if (GameObject* a = arrow(arrIndex)) TintAll(*a, "Click", c);
}

void Pirate::SetArrowSprite(int arrIndex, const Sprite* s) {
  if (GameObject* a = arrow(arrIndex))
    if (auto* r = a->GetComponent<SpriteRenderer>()) r->sprite = s;
}

const Sprite* Pirate::ArrowSprite(int arrIndex) const {
  GameObject* a = arrow(arrIndex);
  const auto* r = a ? a->GetComponent<SpriteRenderer>() : nullptr;
  return r ? r->sprite : nullptr;
}

void Pirate::ShowCount(const std::string& count) {
  if (Text* t = countText.Get()) t->text = count;
  if (Text* t = countFillText.Get()) t->text = count;
}

// Counted from the round's start, the arrows are told to stop at 1, 2 and 3 s and settle 0.2 s
// later; the count shows 8 at 3.5 s, the hurry check comes at 7.5 s, prizes close at 9.5 s and the
// fight starts at 11.5 s.
Routine Pirate::RandomArrows() {
  for (int i = 0; i < kArrows; ++i) StartRoutine(ArrowFlash(i));
  for (int i = 0; i < kArrows; ++i) {
    co_await Wait(kArrowGap);
    StartRoutine(ArrowAssign(i));
  }
  co_await Wait(kCountDelay);
  for (int n = kCountFrom; n >= 1; --n) {
    ShowCount(std::to_string(n));
    if (n == kHurryAt) {
      bool missing = false;
      for (const std::string& c : userClicks) missing = missing || c.empty();
      if (missing) frame::DangerWarning(*this, {.words = "Hurry!", .icon = true});
    }
    if (n == kPrizesCloseAt) canSpawnPower = false;
    co_await Wait(1.f);
  }
  ShowCount("");
  ChangeText("");
  canClick = false;
  StartRoutine(StartFighting());
}

Routine Pirate::ArrowFlash(int arrIndex) {
  arrowBools[static_cast<size_t>(arrIndex)] = true;
  while (arrowBools[static_cast<size_t>(arrIndex)]) {
    SetArrowSprite(arrIndex, upSprite);
    co_await Wait(kFlashStep);
    SetArrowSprite(arrIndex, downSprite);
    co_await Wait(kFlashStep);
  }
}

Routine Pirate::ArrowAssign(int arrIndex) {
  arrowBools[static_cast<size_t>(arrIndex)] = false;
  TintClick(arrIndex, Color::clear());
  const float draw = Random::Range(0.f, 1.f);
  co_await Wait(kSettleTime);
  const bool up = draw >= 0.5f;
  SetArrowSprite(arrIndex, up ? upSprite : downSprite);
  // Appending also permits the tap for this arrow, since UserClick accepts no more guards than
  // there are settled arrows.
  arrowDirs.push_back(up ? "Up" : "Down");
  if (arrIndex == 0) {
    canClick = true;
    ChangeText("Defend");
    PlaySound("arr");
    StartRoutine(TimerWarning(false, false));
  }
}

void Pirate::UserClick(const std::string& dir) {
  const int k = userClickNo;
  // A tap ahead of the settled arrows is dropped, not stored for later: at 1.5 s one arrow is set,
  // so a second tap has no effect until the next settles at 2.2 s.
  if (k >= static_cast<int>(arrowDirs.size()) || k >= kArrows) return;
  userClicks[static_cast<size_t>(k)] = dir;
  ++userClickNo;
  const Sprite* wanted = dir == "Up" ? upSprite : downSprite;
  TintClick(k, ArrowSprite(k) == wanted ? correct : incorrect);
}

// ---------------------------------------------------------------- the fight

Routine Pirate::StartFighting() {
  clashCheck = 0;
  bleedCheck = 0;
  enemyBlocking = false;
  int parried = 0;
  int height = 0;  // the player's guard: 1 high, 0 middle, -1 low
  for (int k = 0; k < kArrows; ++k) {
    const std::string& guard = userClicks[static_cast<size_t>(k)];
    const std::string stab = k < static_cast<int>(arrowDirs.size()) ? arrowDirs[static_cast<size_t>(k)] : "";
    // The sword clip depends on where the last guard left the blade: guards Up, Down, none play
    // MidToHigh, HighToLow, SIdle, and a missed guard brings the height back to middle.
    const char* guardState = guard.empty() ? "SIdle"
                             : guard == "Up" ? (height == -1 ? "LowToHigh" : "MidToHigh")
                                             : (height == 1 ? "HighToLow" : "MidToLow");
    Play(player.Get(), "BStep", guardState);
    Play(enemy.Get(), "FStep", stab == "Up" ? "StabUp" : "StabDown");
    co_await Wait(kStabTime);
    if (!guard.empty() && guard == stab) ++parried;
    height = guard == "Up" ? 1 : (guard == "Down" ? -1 : 0);
  }

  if (parried == kArrows) {
    Play(player.Get(), "LStep", "SLunge");
    Play(enemy.Get(), "BStep", "SIdle");
    co_await Wait(0.6f);
    PlaySound("dead");
    co_await Wait(0.4f);
    if (GL) StartRoutine(GL->AddScore(kWinPoints));
    Play(player.Get(), "FStep", "SIdle");
    // Before KillEnemy, because the prizes hang on the enemy that is about to fade and be
    // destroyed.
    CollectPowerups();
    StartRoutine(KillEnemy());
    // The two waits add up to 2 s and outlast KillEnemy's fade of about 1 s, so NewRound finds no
    // living enemy and sends in another.
    co_await Wait(1.f);
    Play(player.Get(), "NoStep", "SIdle");
    co_await Wait(1.f);
    NewRound();
    co_return;
  }

  MissedPowerups();
  LostLife();
  // From here the player's stabs send the same clip events; the flag makes SwordSound clash for
  // them and BleedCheck ignore them.
  enemyBlocking = true;
  int enemyGuard = 0;
  for (int i = 0; i < kArrows; ++i) {
    // 0 stabs high and 1 low, and the enemy's guard follows the same draw, so the stab is met:
    // draws 0, 1, 1 play MidToHigh, HighToLow, MidToLow.
    const int r = Random::Range(0, 2);
    Play(player.Get(), "FStep", stabAttacks[static_cast<size_t>(r)]);
    if (r == 0) {
      Play(enemy.Get(), "BStep", enemyGuard == -1 ? "LowToHigh" : "MidToHigh");
      enemyGuard = 1;
    } else {
      Play(enemy.Get(), "BStep", enemyGuard == 1 ? "HighToLow" : "MidToLow");
      enemyGuard = -1;
    }
    co_await Wait(kStabTime);
  }
  enemyBlocking = false;
  Play(player.Get(), "NoStep", "SIdle");
  Play(enemy.Get(), "NoStep", "SIdle");
  // The last life has gone and the run is closing: no new round opens over the end of it.
  if (Lives > 0) NewRound();
}

Routine Pirate::KillEnemy() {
  const Ref<GameObject> dying = enemy;
  float t = 0.f;
  for (;;) {
    GameObject* e = dying.Get();
    if (!e) co_return;
    // Each frame fades from the colour already reached, so the fade runs ahead of linear: with 0.1
    // s frames the alpha of an opaque piece goes 1, 0.9, 0.72, 0.5.
    for (SpriteRenderer* s : e->GetComponentsInChildren<SpriteRenderer>(true))
      s->color = Color::Lerp(s->color, Color::clear(), t);
    if (t >= 1.f) break;
    t += Time::deltaTime;
    co_await NextFrame();
  }
  if (GameObject* e = dying.Get()) Destroy(e);
  if (enemy.Get() == dying.Get()) enemy.Reset();
}

// ---------------------------------------------------------------- the stab clips' events

void Pirate::SwordSound() {
  // An empty guard equals neither direction, so a missed tap stays silent here and bleeds in
  // BleedCheck. With arrows Up, Down, Up and guards Up, Up, none, the clash sounds once and the
  // bleed twice.
  const bool inRange = clashCheck >= 0 && clashCheck < static_cast<int>(arrowDirs.size()) &&
                       clashCheck < static_cast<int>(userClicks.size());
  if (enemyBlocking) {
    PlaySound("swordclash");
  } else if (inRange && userClicks[static_cast<size_t>(clashCheck)] == arrowDirs[static_cast<size_t>(clashCheck)]) {
    PlaySound("swordclash");
  }
  ++clashCheck;
}

void Pirate::BleedCheck() {
  if (enemyBlocking) return;
  const bool inRange = bleedCheck >= 0 && bleedCheck < static_cast<int>(arrowDirs.size()) &&
                       bleedCheck < static_cast<int>(userClicks.size());
  if (inRange && userClicks[static_cast<size_t>(bleedCheck)] != arrowDirs[static_cast<size_t>(bleedCheck)]) {
    PlaySound("bleed");
    StartRoutine(HitNoiseWait());
  }
  if (bleedCheck != -1) ++bleedCheck;
}

Routine Pirate::HitNoiseWait() {
  co_await Wait(0.2f);
  PlaySound("dead");
}

}  // namespace qv
