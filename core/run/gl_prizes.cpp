// Coins and power-ups of a run: one real coin and one power-up in play at a time across the four
// screens, asked of one game at a time, and the effects of "Life", "Slow", "Points" and "CoinBag".
#include <algorithm>
#include <string>

#include "core/catalogue/utilities.h"
#include "core/game/game.h"
#include "core/game/tint.h"
#include "core/loading/no_game.h"
#include "core/run/gl.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/routine/running_host.h"
#include "engine/ui/text.h"

namespace qv {

namespace {

// Times, draws and applies the prizes of a run. The two spawning routines raise a flag, wait, and
// ask one random screen's game for a prize; the flag stays up until the prize is collected, missed
// or used up. Lasting power-ups run as cooperating routines: PowerupSquare owns the clock and
// powerupActive, PowerupActiveEffects holds the effect for as long as that flag is set, and
// SlowMusic lowers the pitch alongside.
constexpr float kLifeThreshold = 0.15f;
constexpr float kPointsThreshold = 0.30f;
constexpr float kSlowThreshold = 0.65f;
constexpr int kFullLives = 3;

}  // namespace

void GL::CollectCoin() {
  PlaySound("coincollect");
  ++coinAmount;
  UpdateCoinText();
  coinSpawning = false;
}

// Leaves coinSpawning alone, because a fake coin is an extra and the real one may still be in
// play.
void GL::FakeCollect() {
  PlaySound("coincollect");
  ++coinAmount;
  UpdateCoinText();
}

void GL::MissedCoin() { coinSpawning = false; }

void GL::MissedPowerup() { powerupSpawning = false; }

void GL::UpdateCoinText() {
  const std::string s = std::to_string(coinAmount);
  SetText(coinText, s);
  SetText(coinTextFill, s);
}

Routine GL::StartSpawningCoins() {
  coinSpawning = true;
  co_await Wait(static_cast<float>(Random::Range(kCoinWaitMin, kCoinWaitMax)));
  // Screens are drawn from the first ones only, as many as there are loaded titles: with two
  // titles, index 0 or 1. An empty or loading screen gives no coin, and the lowered flag allows
  // another attempt.
  const int range = static_cast<int>(std::min<size_t>(gamesLoaded.size(), 4));
  Game* target = ScreenGame(TVList[Random::Range(0, range)].Get());
  if (!target || dynamic_cast<NoGame*>(target)) {
    coinSpawning = false;
  } else {
    const RunningHost::Scope onItsBehalf(target->id().Key());  // its queries keep to its screen
    target->SpawnCoin("");
  }
  spawningCoinsCR = {};
}

std::string GL::DrawPowerupName(float r, int lives, int pairPick) {
  // The bands are tested from the top with strict comparisons: r = 0.7 gives "Slow", 0.5 "Points",
  // 0.1 "CoinBag". At r = 0.2 a game with two lives gets "Life", while one with three gets "Slow"
  // or "Points" by pairPick.
  if (r > kSlowThreshold) return "Slow";
  if (r > kPointsThreshold) return "Points";
  if (r > kLifeThreshold) {
    if (lives == kFullLives) return pairPick == 0 ? "Slow" : "Points";
    return "Life";
  }
  return "CoinBag";
}

Routine GL::StartSpawningPowerups() {
  powerupSpawning = true;
  co_await Wait(static_cast<float>(Random::Range(kPowerupWaitMin, kPowerupWaitMax)));
  const int range = static_cast<int>(std::min<size_t>(gamesLoaded.size(), 4));
  Game* target = ScreenGame(TVList[Random::Range(0, range)].Get());
  const float r = Random::value();
  const int lives = target ? target->GetLives() : 0;
  // Repeats the condition under which DrawPowerupName reads pairPick, so a second random number is
  // drawn only when needed; the two must change together.
  const int pairPick = r > kLifeThreshold && r <= kPointsThreshold && lives == kFullLives ? Random::Range(0, 2) : 0;
  std::string powerupName = DrawPowerupName(r, lives, pairPick);
  if (settings_.debugBool && !settings_.debugPowerup.empty()) powerupName = settings_.debugPowerup;
  if (!target || dynamic_cast<NoGame*>(target)) {
    powerupSpawning = false;
  } else {
    const RunningHost::Scope onItsBehalf(target->id().Key());
    target->SpawnPowerup(powerupName);
  }
  spawningPowerupsCR = {};
}

// "CoinBag" and "Life" act at once and free the power-up slot here; "Points" and "Slow" keep it
// until PowerupActiveEffects has finished.
void GL::StartPowerup(std::string_view powerupName, Game& gamePassed) {
  PlaySound(powerupName);
  if (powerupName == "CoinBag") {
    ++coinAmount;
    UpdateCoinText();
    SpawnAllCoins();
    powerupSpawning = false;
  } else if (powerupName == "Life") {
    gamePassed.ExtraLife();
    powerupSpawning = false;
  } else if (powerupName == "Points") {
    Track(StartRoutine(PowerupActiveEffects(kPointsYellow, "Points")));
  } else if (powerupName == "Slow") {
    Track(StartRoutine(PowerupActiveEffects(lightBlueCol, "Slow")));
  }
}

void GL::SpawnAllCoins() {
  for (const Ref<GameObject>& screen : TVList)
    if (Game* g = ScreenGame(screen.Get())) {
      const RunningHost::Scope onItsBehalf(g->id().Key());
      g->SpawnCoin("fake");
    }
}

Routine GL::PowerupActiveEffects(Color powerupCol, std::string powerupStr) {
  for (const Ref<GameObject>& screen : TVList)
    if (GameObject* s = screen.Get())
      if (Transform* overlay = s->transform().Find("PowerupOverlay")) {
        overlay->gameObject().SetActive(true);
        SetTint(&overlay->gameObject(), powerupCol);
      }
  for (const Ref<GameObject>* o : {&mainPowerOverlay, &coinOverlay})
    if (GameObject* g = o->Get()) {
      g->SetActive(true);
      SetTint(g, powerupCol);
    }
  const bool points = powerupStr == "Points";
  const bool slow = powerupStr == "Slow";
  if (points) {
    if (GameObject* d = doubleText.Get()) d->SetActive(true);
    scoreMult = 2;
  } else if (slow) {
    // Must come before SlowMusic and PowerupSquare start, since both scale their duration by the
    // speed they find: 20 seconds at speed 0.5 become 10 of game time.
    Time::timeScale *= 0.5f;
    if (GameObject* s = slowmoIcon.Get()) s->SetActive(true);
    Track(StartRoutine(SlowMusic()));
  }
  // The loop below depends on PowerupSquare having set powerupActive by the time this call
  // returns; otherwise it would end at once and take the effect away.
  Track(StartRoutine(PowerupSquare(powerupCol)));

  // The centre display pulses between its own size and a tenth larger while the clock runs; each
  // swing stops at its end, so a long frame cannot carry it past.
  bool growing = true;
  while (powerupActive) {
    GameObject* centre = centreScreenObj.Get();
    if (centre) {
      Vector3& s = centre->transform().localScale;
      const float delta = kPulseRate * Time::deltaTime;
      const float tolerance = Time::timeScale * kPulseTolerance;
      if (growing) {
        const float x = std::min(s.x + delta, kPulseTop);
        s = {x, x, s.z};
        // At speed 1 the swing turns within 0.01 of its end, so near 1.09 on the way up and 1.01
        // on the way down.
        if (kPulseTop - x <= tolerance || x >= kPulseTop) growing = false;
      } else {
        const float x = std::max(s.x - delta, 1.f);
        s = {x, x, s.z};
        if (x - 1.f <= tolerance || x <= 1.f) growing = true;
      }
    }
    co_await NextFrame();
  }
  ResetPowerScale();

  EndPowerupDisplays();
  if (points) {
    scoreMult = 1;
  } else if (slow) {
    // Undoes the halving as a factor, not from a stored value, so a speed changed meanwhile is not
    // overwritten: 0.6 becomes 1.2.
    Time::timeScale *= 2.f;
  }
  powerupSpawning = false;
}

void GL::EndPowerupDisplays() {
  for (const Ref<GameObject>& screen : TVList)
    if (GameObject* s = screen.Get())
      if (Transform* overlay = s->transform().Find("PowerupOverlay")) {
        SetTint(&overlay->gameObject(), Color::clear());
        overlay->gameObject().SetActive(false);
      }
  for (const Ref<GameObject>* o : {&mainPowerOverlay, &coinOverlay, &doubleText, &slowmoIcon})
    if (GameObject* g = o->Get()) g->SetActive(false);
}

Routine GL::PowerupSquare(Color powerupCol) {
  powerupActive = true;
  // At speed 0 (a prize taken while paused) the clock runs as at speed 1 instead of dividing by 0.
  const float speed = Time::timeScale > 0.f ? Time::timeScale : 1.f;
  float timer = powerupTime * speed;
  // Height lost per unit of time, so the bar reaches zero with the timer. With the defaults at
  // speed 1 it is 90.7 / 20 = 4.535, which leaves 22.675 with 5 seconds to go.
  const float step = timeLeftInitScaleY / timer;
  GameObject* square = timeLeftSquare.Get();
  SetTint(square, powerupCol);
  if (square) square->transform().localScale.y = timeLeftInitScaleY;
  while (timer > 0.f) {
    timer -= Time::deltaTime;
    if (GameObject* sq = timeLeftSquare.Get()) sq->transform().localScale.y = step * std::max(timer, 0.f);
    co_await NextFrame();
  }
  if (GameObject* sq = timeLeftSquare.Get()) {
    SetTint(sq, Color::clear());
    sq->transform().localScale.y = timeLeftInitScaleY;
  }
  powerupActive = false;
}

Routine GL::SlowMusic() {
  const float T = powerupTime * Time::timeScale;
  // Starts at the delay so that the wait counts towards the duration. The pitch is lowered and
  // raised by the same amount, which keeps other pitch changes made meanwhile.
  float t = kSlowMusicDelay;
  co_await Wait(kSlowMusicDelay);
  AddPitch(-kSlowMusicPitchDrop);
  while (t < T) {
    t += Time::deltaTime;
    co_await NextFrame();
  }
  AddPitch(kSlowMusicPitchDrop);
}

void GL::ResetPowerScale() {
  if (GameObject* centre = centreScreenObj.Get()) centre->transform().localScale = {1.f, 1.f, 1.f};
}

}  // namespace qv
