// The energy shop pop-up of both scenes: the stored full refills with their count, one more bought for
// 80 coins, one used to fill energy, and the video for energy. It works against the scene's energy
// holder (the overlay in the play scene, the menu's controller otherwise), found at each use.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qv {

class Button;
class EnergyHolder;
class Text;
class UserData;

class EnergyShopMenu final : public Component {
 public:
  static constexpr int kRefillPrice = 80;
  // The parts the pop-up holds, as paths from its object.
  static constexpr const char* kRefillText = "CoinHorizontal/RefillAmount";
  static constexpr const char* kRefillTextFill = "CoinHorizontal/RefillAmount/RefillAmountFill";
  static constexpr const char* kUseHolder = "CoinHorizontal/CoinButton";
  static constexpr const char* kBuyHolder = "BuyOneRefill";
  static constexpr const char* kVideoHolder = "WatchOneRefill";

  EnergyShopMenu();

  void Awake() override;
  /// The count is the profile's at every showing: a reset or a cloud load in between shows no stale one.
  void OnEnable() override;
  void Update() override;

  void BuyOneRefill();
  void UseRefill();

  bool InGame() const { return inGame; }
  int RefillNo() const { return refillNo; }

 private:
  EnergyHolder* Holder() const;
  UserData* Profile() const;
  /// Takes the profile's count when it has one.
  void ReadRefills();
  void ReadRefills(const UserData* profile);
  void ShowRefills();
  void SetButtons();
  void SetButtons(const EnergyHolder* holder);

  bool inGame = false;
  int refillNo = 0;
  Ref<Text> refillText, refillTextFill;
  Ref<Button> refillButton, coinButton, adButton;
};

}  // namespace qv
