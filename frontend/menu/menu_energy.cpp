// The main menu's energy and coins: the toolbar's energy bar with the countdown to the next unit,
// units coming back, one spent on a run, refills, the rewarded video for energy, the notification for
// full energy, and purchases taken off the coin bar.
#include <algorithm>

#include "core/overlay/energy_bg.h"
#include "core/overlay/energy_notice.h"
#include "core/profile/user_data.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "frontend/menu/menu_logic.h"
#include "services/services.h"

namespace qv {

// ---- The energy bar and its countdown.

void MenuLogic::UpdateEnergyBar() {
  const int shown = std::clamp(userEnergy, 0, kMaxEnergy);
  if (GameObject* sq = energyBar.Get()) {
    Vector3 scale = sq->transform().localScale;
    scale.x = initEnergyBarScaleX * static_cast<float>(shown) / static_cast<float>(kMaxEnergy);
    sq->transform().localScale = scale;
  }
  SetPair(energyText, energyTextFill, Str(shown, "/", kMaxEnergy));
  // Before the profile is copied there is nothing to count toward.
  if (userEnergy < 0) return;
  StopTimer();
  if (userEnergy >= kMaxEnergy) {
    Show(energyDropDown, false);
    return;
  }
  Show(energyDropDown, true);
  // The countdown goes on from the time left; its first step shows it at once.
  energyTimerCR = StartRoutine(StartTimer());
}

Routine MenuLogic::StartTimer() {
  return energy_notice::Countdown(
      energyTimer, [this] { SetPair(timeText, timeTextFill, EnergyBG::TimerText(energyTimer)); },
      [this] {
        // This countdown is over; the unit's gain starts the next one when energy is still short.
        energyTimerCR = {};
        GainEnergy(false);
      });
}

void MenuLogic::StopTimer() {
  StopRoutine(energyTimerCR);
  energyTimerCR = {};
}

void MenuLogic::EnergyChanged() {
  if (userEnergy < 0) return;
  if (UserData* profile = userData.Get())
    notificationIdentifier = energy_notice::Reschedule(*profile, notificationIdentifier, userEnergy, energyTimer);
}

// ---- Gains and losses.

void MenuLogic::GainEnergy(bool watchAd) {
  const int e = std::clamp(userEnergy, 0, kMaxEnergy);
  userEnergy = e + 1;
  if (userEnergy == kMaxEnergy) {
    // Full: the countdown stops and the time left keeps its value.
    StopTimer();
  } else if (userEnergy < kMaxEnergy && !watchAd) {
    energyTimer = energyTimeOverall;
  } else if (watchAd) {
    userEnergy = e + kVideoEnergy;
    if (userEnergy >= kMaxEnergy) {
      userEnergy = kMaxEnergy;
      energyTimer = 0.f;
    }
  } else {
    userEnergy = kMaxEnergy;
    energyTimer = 0.f;
  }
  if (watchAd && Shown(energyWarningMenu)) {
    ClosePopups();
    EnableMenuButtons();
  }
  UpdateEnergyBar();
  EnergyChanged();
}

void MenuLogic::LoseEnergy() {
  if (userEnergy == kMaxEnergy) {
    energyTimer = energyTimeOverall;
    userEnergy = kMaxEnergy - 1;
  } else {
    userEnergy = std::max(0, userEnergy - 1);
  }
  StopTimer();
  EnergyChanged();
  UpdateEnergyBar();
}

void MenuLogic::RefillEnergy() {
  userEnergy = kMaxEnergy;
  energyTimer = 0.f;
  if (UserData* profile = userData.Get()) profile->SaveEnergy(kMaxEnergy, 0.f);
  UpdateEnergyBar();
  EnergyChanged();
}

// ---- The notification.

void MenuLogic::CreateChannel() { energy_notice::CreateChannel(this); }

void MenuLogic::SwitchNotificationsBool(bool newBool) {
  UserData* profile = userData.Get();
  if (!profile) return;
  profile->SetNotificationsEnabled(newBool);
  // Off takes the scheduled one away; on schedules from the energy there is now.
  EnergyChanged();
}

// ---- The rewarded video for energy.

void MenuLogic::WatchAd() { ShowRewardVideo(kRewardEnergy); }

void MenuLogic::ShowRewardVideo(const std::string& rewardStr) {
  rewardType = rewardStr;
  Services::Video().Show(myPlacementId);
}

void MenuLogic::OnVideoReady(const std::string&) {}
void MenuLogic::OnVideoStart(const std::string&) {}
void MenuLogic::OnVideoError(const std::string& message) { Debug::Log("Rewarded video: " + message); }

void MenuLogic::OnVideoFinish(const std::string&, ShowResult result) {
  if (result != ShowResult::Finished || rewardType != kRewardEnergy) return;
  // Before the profile is copied there is no energy to add to.
  if (userEnergy < 0) return;
  rewardType.clear();
  GainEnergy(true);
  Debug::Log(Str("Main menu: a video gave energy, now ", userEnergy, "/", kMaxEnergy));
}

// ---- Coins.

void MenuLogic::UpdateCoins() {
  shownCoins = userCoins;
  ShowCoins();
}

void MenuLogic::ShowCoins() { SetPair(mainCoinText, mainCoinTextFill, Str(shownCoins)); }

void MenuLogic::StopCoinRoutines() {
  for (RoutineHandle& h : coinRoutines) StopRoutine(h);
  coinRoutines.clear();
}

void MenuLogic::KeepCoinRoutine(RoutineHandle h) {
  std::erase_if(coinRoutines, [this](RoutineHandle r) { return !IsRunning(r); });
  coinRoutines.push_back(h);
}

bool MenuLogic::MakePurchase(int coinAmount) {
  UserData* profile = userData.Get();
  if (!profile || userEnergy < 0 || coinAmount < 0 || !CanAfford(coinAmount)) return false;
  userCoins -= coinAmount;
  profile->SaveCoins(userCoins);
  KeepCoinRoutine(StartRoutine(MakePurchaseCR(coinAmount)));
  return true;
}

bool MenuLogic::BuyRefills(int price, int refills) {
  UserData* profile = userData.Get();
  if (!profile || userEnergy < 0 || price < 0 || !CanAfford(price)) return false;
  userCoins -= price;
  profile->SaveCoinsAndRefills(userCoins, refills);
  KeepCoinRoutine(StartRoutine(MakePurchaseCR(price)));
  return true;
}

bool MenuLogic::BuyGames(int price, std::shared_ptr<StringList> unlocked, std::shared_ptr<StringList> locked) {
  UserData* profile = userData.Get();
  if (!profile || userEnergy < 0 || price < 0 || !CanAfford(price) || !unlocked || !locked) return false;
  userCoins -= price;
  profile->SaveCoinsAndCollection(userCoins, std::move(unlocked), std::move(locked));
  KeepCoinRoutine(StartRoutine(MakePurchaseCR(price)));
  return true;
}

std::vector<int> MenuLogic::CoinSteps(int amount) {
  if (amount <= 0) return {0};
  const int step = std::max(1, amount / 10);
  std::vector<int> steps(static_cast<size_t>(amount / step), step);
  steps.push_back(amount % step);
  return steps;
}

Routine MenuLogic::CountCoins(int amount, int sign) {
  // Only the bar moves: the balance was changed and written when the coins were taken or given.
  const std::vector<int> steps = CoinSteps(amount);
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    shownCoins += sign * steps[i];
    ShowCoins();
    co_await Wait(kCoinStepWait);
  }
  shownCoins += sign * steps.back();
  ShowCoins();
}

Routine MenuLogic::MakePurchaseCR(int amount) { return CountCoins(amount, -1); }
Routine MenuLogic::AddCoinsCR(int amount) { return CountCoins(amount, +1); }

Routine MenuLogic::DelayBuyCoins(int amount) {
  co_await Wait(kBonusDelay);
  // Started here and kept, so that a reload (which shows the saved balance) stops it too.
  KeepCoinRoutine(StartRoutine(AddCoinsCR(amount)));
}

// ---- The social bonuses.

void MenuLogic::GiveBonus(bool facebook) {
  UserData* profile = userData.Get();
  if (!profile || (facebook ? profile->HasFacebookBonus() : profile->HasTwitterBonus())) return;
  // Before the menu has copied the profile its working copy is not the balance yet.
  if (userEnergy < 0) userCoins = profile->GetCoins();
  // The flag and the coins go to the profile in one write: quitting during the count-up keeps both.
  userCoins += kSocialBonus;
  profile->ReceivedSocialBonus(facebook ? UserData::SocialNetwork::Facebook : UserData::SocialNetwork::Twitter,
                               userCoins);
  KeepCoinRoutine(StartRoutine(DelayBuyCoins(kSocialBonus)));
  Debug::Log(Str("Main menu: the ", facebook ? "Facebook" : "Twitter", " page gave ", kSocialBonus, " coins, now ",
                 userCoins));
}

void MenuLogic::DisableFacebookBonus() { GiveBonus(true); }
void MenuLogic::DisableTwitterBonus() { GiveBonus(false); }

}  // namespace qv
