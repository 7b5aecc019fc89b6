// The play scene's working copy of energy: the bar and its timer, a unit coming back, spending one on
// play again, the energy shop's refill, and energy written back on the way to the menu.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/overlay/energy_bg.h"
#include "core/overlay/energy_notice.h"
#include "core/profile/user_data.h"
#include "core/run/gl.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace qv {

namespace {

// Changes of userEnergy and energyTimer go through one chain: the new values are set,
// UpdateEnergyBar redraws the bar and restarts the countdown, and EnergyChanged moves the
// notification. The countdown ends in GainEnergy, which runs the chain again until the bar is
// full. A negative userEnergy means the profile has not been copied yet, so nothing is counted,
// scheduled or saved from it. Gains and losses stay in the working copy until SaveEnergy;
// RefillEnergy and BuyRefills write at once.
constexpr int kSecondsPerMinute = 60;

std::string TwoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

}  // namespace

std::string EnergyBG::TimerText(float secondsLeft) {
  const float minutesFloor = std::floor(secondsLeft / static_cast<float>(kSecondsPerMinute));
  const std::string minutes = minutesFloor < 0.f ? "00" : TwoDigits(static_cast<int>(minutesFloor));
  // Halves round away from zero; a remainder that rounds up to a whole minute still reads 59.
  int seconds = static_cast<int>(std::round(std::fmod(secondsLeft, static_cast<float>(kSecondsPerMinute))));
  seconds = std::clamp(seconds, 0, kSecondsPerMinute - 1);
  return minutes + ":" + TwoDigits(seconds);
}

void EnergyBG::UpdateEnergyBar() {
  if (energyInit) {
    userEnergy = std::min(userEnergy, kMaxEnergy);
    if (GameObject* bar = energyBar.Get()) {
      const float shown = static_cast<float>(std::max(userEnergy, 0));
      bar->transform().localScale.x = initEnergyBarScaleX * shown / static_cast<float>(kMaxEnergy);
    }
    SetPair(energyText, energyTextFill, std::to_string(std::max(userEnergy, 0)) + "/" + std::to_string(kMaxEnergy));
  }
  // Before the profile is copied there is no energy to count toward.
  if (userEnergy < 0) return;
  // The old countdown goes first, so two never run energyTimer down together. The new one carries
  // on from the time left in energyTimer.
  StopTimer();
  if (userEnergy == kMaxEnergy) {
    if (GameObject* d = energyDropDown.Get(); d && energyInit) d->SetActive(false);
    return;
  }
  if (GameObject* d = energyDropDown.Get(); d && energyInit) d->SetActive(true);
  energyTimerCR = StartRoutine(StartTimer());
}

void EnergyBG::StopTimer() {
  StopRoutine(energyTimerCR);
  energyTimerCR = {};
}

Routine EnergyBG::StartTimer() {
  return energy_notice::Countdown(
      energyTimer,
      [this] {
        if (energyInit && !gameOverOff) SetPair(timeText, timeTextFill, TimerText(energyTimer));
      },
      [this] {
        // The handle is cleared before GainEnergy, because that call reaches StopTimer while this
        // countdown is still the one calling.
        energyTimerCR = {};
        GainEnergy(false);
      });
}

void EnergyBG::EnergyChanged() {
  if (userEnergy < 0) return;
  if (UserData* p = userData.Get()) energy_notice::Reschedule(*p, p->NotificationId(), userEnergy, energyTimer);
}

void EnergyBG::GainEnergy(bool watchAd) {
  const int e = userEnergy;
  userEnergy = e + 1;
  if (e + 1 <= kMaxEnergy - 1 && !watchAd) {
    energyTimer = energyTimeOverall;
  } else if (watchAd) {
    userEnergy = e + kVideoEnergy;
    // Only energy that had to be cut off clears the timer: 4 + 2 = 6 becomes 5 with timer 0, while
    // 3 + 2 = 5 keeps its old time. That leftover does no harm, as LoseEnergy sets a whole wait
    // when it leaves full energy.
    if (userEnergy > kMaxEnergy) {
      userEnergy = kMaxEnergy;
      energyTimer = 0.f;
    }
  } else {
    energyTimer = 0.f;
    userEnergy = std::min(userEnergy, kMaxEnergy);
  }
  UpdateEnergyBar();
  EnergyChanged();
}

void EnergyBG::LoseEnergy() {
  // The check must come before the subtraction. Below full a unit is already on its way, and its
  // remaining time is kept.
  if (userEnergy == kMaxEnergy) energyTimer = energyTimeOverall;
  userEnergy = std::max(0, userEnergy - 1);
  StopTimer();
  UpdateEnergyBar();
  EnergyChanged();
}

void EnergyBG::PlayAgain() {
  // Play again belongs to a shown overlay; once it has been left, a late press starts nothing.
  if (!overlayShowing) return;
  if (userEnergy <= 0) {
    if (GameObject* shop = energyShopMenu.Get()) shop->SetActive(true);
    return;
  }
  // The wait in PlayAgainCR leaves time for a second press, which must not spend another unit.
  if (IsRunning(playAgainCR)) return;
  LoseEnergy();
  playAgainCR = StartRoutine(PlayAgainCR());
}

Routine EnergyBG::PlayAgainCR() {
  co_await Wait(kPlayAgainWait);
  if (GameObject* over = gameOverScreen.Get()) over->SetActive(false);
  overlayShowing = false;
  gameOverOff = true;
  playAgainCR = {};
  if (GL* gl = RunController()) gl->ResetGame();
}

void EnergyBG::SaveEnergy() {
  if (userEnergy == -1) return;
  if (UserData* p = userData.Get()) p->SaveEnergy(userEnergy, energyTimer);
}

void EnergyBG::ReturningToMenu() {
  if (GameObject* menu = returnMenu.Get()) menu->SetActive(true);
  GameObject* over = gameOverScreen.Get();
  if (energyInit && over && over->activeInHierarchy()) HoldOverlayButtons();
}

void EnergyBG::RefillEnergy() {
  userEnergy = kMaxEnergy;
  energyTimer = 0.f;
  if (UserData* p = userData.Get()) p->SaveEnergy(kMaxEnergy, 0.f);
  UpdateEnergyBar();
  EnergyChanged();
}

UserData* EnergyBG::Profile() const { return userData.Get(); }

bool EnergyBG::BuyRefills(int price, int refills) {
  UserData* p = userData.Get();
  // All refusals come before the first change, so a false return leaves coins and profile as they
  // were.
  if (!p || userEnergy == -1 || price < 0 || userCoins < price) return false;
  userCoins -= price;
  UpdateCoins();
  p->SaveCoinsAndRefills(userCoins, refills);
  return true;
}

void EnergyBG::CloseEnergyShop() {
  if (GameObject* shop = energyShopMenu.Get()) shop->SetActive(false);
}

}  // namespace qv
