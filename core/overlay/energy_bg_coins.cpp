// The run's coins on the overlay: the count-up, doubling, Collect with its count-down and transfer
// to the player, and the fade from the first page to the second. Every count works on a total fixed
// when it starts, so what reaches the player never depends on when a button was pressed.
#include <algorithm>
#include <string>

#include "core/overlay/energy_bg.h"
#include "core/profile/user_data.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"

namespace qv {

namespace {

bool IsClear(Color c) { return c == Color::clear(); }

}  // namespace

void EnergyBG::ShowCoinAmount(int value) { SetPair(coinsCollectedText, coinsCollectedTextFill, std::to_string(value)); }

Routine EnergyBG::CoinCollectCR() {
  // The texts are found by the set-up at the first game over; the count waits for both.
  while (!coinAmountReceived || !energyInit) co_await NextFrame();
  const int target = coinTarget;
  const int d = std::max(0, target - coinAmount);
  const int step = std::max(1, d / 10);
  const int r = d % step;
  for (int i = coinAmount; i < target - r; i += step) {
    ShowCoinAmount(i);
    coinAmount += step;
    co_await Wait(kCountStepWait);
  }
  coinAmount += r;
  ShowCoinAmount(coinAmount);
  coinCollectCR = {};
}

void EnergyBG::DoubleCoins() {
  if (collectingCoins || doubledThisRun) return;
  doubledThisRun = true;
  // The count starts again from what it shows, toward the doubled total.
  StopRoutine(coinCollectCR);
  coinCollectCR = {};
  coinTarget *= 2;
  Debug::Log(Str("Game over: a video doubled the run's coins to ", coinTarget));
  UpdateCoinCollected();
  SetCoinCaption();
  SetAdButtonState();
}

void EnergyBG::CollectCoins() {
  if (collectingCoins || !coinAmountReceived) return;
  collectingCoins = true;
  // Collect during the count-up takes the whole total at once.
  StopRoutine(coinCollectCR);
  coinCollectCR = {};
  coinAmount = coinTarget;
  ShowCoinAmount(coinAmount);
  tempCoinAmount = coinAmount;
  StartRoutine(CountDownShownCoins(tempCoinAmount));
  StartRoutine(AddCoinsToUser(coinAmount));
}

Routine EnergyBG::CountDownShownCoins(int total) {
  const int step = std::max(1, total / 10);
  const int r = total % step;
  for (int i = total - r; i > 0; i -= step) {
    tempCoinAmount -= step;
    ShowCoinAmount(tempCoinAmount);
    co_await Wait(kCountStepWait);
  }
  tempCoinAmount -= r;
  ShowCoinAmount(tempCoinAmount);
}

Routine EnergyBG::AddCoinsToUser(int total) {
  const int step = std::max(1, total / 10);
  const int r = total % step;
  for (int i = 0; i < total - r; i += step) {
    userCoins += step;
    UpdateCoins();
    co_await Wait(kCountStepWait);
  }
  userCoins += r;
  UpdateCoins();
  if (UserData* p = userData.Get()) p->SaveCoins(userCoins);
  Debug::Log(Str("Game over: ", total, " coins collected, now ", userCoins));
  StartRoutine(SwitchToPage2());
}

Routine EnergyBG::SwitchToPage2() {
  FadePage(gamePageOne.Get(), false);
  for (float t = 0.f; t < 1.f; t += kFadeRate * Time::deltaTime) co_await NextFrame();
  if (GameObject* one = gamePageOne.Get()) one->SetActive(false);
  GameObject* two = gamePageTwo.Get();
  if (!two) co_return;
  two->SetActive(true);
  FadePage(two, true);
}

void EnergyBG::FadePage(GameObject* page, bool fadeIn) {
  if (!page) return;
  for (Graphic* g : page->GetComponentsInChildren<Graphic>()) {
    const Color current = g->color;
    StartRoutine(FadeGraphic(g, fadeIn ? Color::clear() : current, fadeIn ? current : Color::clear()));
  }
  for (SpriteRenderer* s : page->GetComponentsInChildren<SpriteRenderer>()) {
    const Color current = s->color;
    StartRoutine(FadeSpriteRend(s, fadeIn ? Color::clear() : current, fadeIn ? current : Color::clear()));
  }
}

// A page that faded out gets its own colours back, ready for the next game over.
Routine EnergyBG::FadeGraphic(Ref<Graphic> graphic, Color from, Color to) {
  for (float t = 0.f;; ) {
    Graphic* g = graphic.Get();
    if (!g) co_return;
    if (t >= 1.f) {
      g->color = IsClear(from) ? to : from;
      co_return;
    }
    t += kFadeRate * Time::deltaTime;
    g->color = Color::Lerp(from, to, t);
    co_await NextFrame();
  }
}

Routine EnergyBG::FadeSpriteRend(Ref<SpriteRenderer> sprite, Color from, Color to) {
  for (float t = 0.f;; ) {
    SpriteRenderer* s = sprite.Get();
    if (!s) co_return;
    if (t >= 1.f) {
      s->color = IsClear(from) ? to : from;
      co_return;
    }
    t += kFadeRate * Time::deltaTime;
    s->color = Color::Lerp(from, to, t);
    co_await NextFrame();
  }
}

}  // namespace qv
