#include "core/overlay/energy_shop_menu.h"

#include <algorithm>
#include <string>

#include "core/overlay/energy_holder.h"
#include "core/profile/user_data.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace qv {

namespace {

constexpr const char* kPlayObject = "GL";
constexpr const char* kMenuObject = "ML";

EnergyHolder* HolderOn(const char* objectName) {
  GameObject* go = GameObject::Find(objectName);
  if (!go) return nullptr;
  for (const auto& c : go->components())
    if (auto* holder = dynamic_cast<EnergyHolder*>(c.get())) return holder;
  return nullptr;
}

Button* FirstButtonAt(GameObject& root, std::string_view path) {
  Transform* t = root.transform().Find(path);
  return t ? t->gameObject().GetComponentInChildren<Button>(true) : nullptr;
}

}  // namespace

EnergyHolder* FindEnergyHolder() {
  if (GameObject::Find(kPlayObject)) return HolderOn(kPlayObject);
  return HolderOn(kMenuObject);
}

EnergyShopMenu::EnergyShopMenu() {
  // The shop's buttons reach it by these names, from three levels under it.
  ExposeMethod("BuyOneRefill", [this] { BuyOneRefill(); });
  ExposeMethod("UseRefill", [this] { UseRefill(); });
}

void EnergyShopMenu::Awake() {
  inGame = GameObject::Find(kPlayObject) != nullptr;
  GameObject& self = gameObject();
  refillText = self.transform().FindComponent<Text>(kRefillText);
  refillTextFill = self.transform().FindComponent<Text>(kRefillTextFill);
  refillButton = FirstButtonAt(self, kUseHolder);
  coinButton = FirstButtonAt(self, kBuyHolder);
  adButton = FirstButtonAt(self, kVideoHolder);
  refillNo = 0;
  ShowRefills();
  ReadRefills();
}

void EnergyShopMenu::OnEnable() {
  ReadRefills();
  SetButtons();
}

EnergyHolder* EnergyShopMenu::Holder() const { return FindEnergyHolder(); }

UserData* EnergyShopMenu::Profile() const {
  const EnergyHolder* holder = Holder();
  return holder ? holder->Profile() : nullptr;
}

void EnergyShopMenu::ReadRefills() { ReadRefills(Profile()); }

void EnergyShopMenu::ReadRefills(const UserData* profile) {
  if (!profile || !profile->IsLoaded()) return;
  // The count is outside input: a negative one reads as none.
  refillNo = std::max(0, profile->GetRefills());
  ShowRefills();
}

void EnergyShopMenu::ShowRefills() {
  const std::string shown = std::to_string(refillNo);
  if (Text* t = refillText.Get()) t->text = shown;
  if (Text* t = refillTextFill.Get()) t->text = shown;
}

void EnergyShopMenu::Update() {
  // One search of the scene for the holder a frame: nothing between reading the count and setting
  // the buttons changes which object holds the energy.
  const EnergyHolder* holder = Holder();
  // The profile is the one keeper of the count; it can change under the pop-up (a reload).
  if (const UserData* profile = holder ? holder->Profile() : nullptr;
      profile && profile->IsLoaded() && std::max(0, profile->GetRefills()) != refillNo)
    ReadRefills(profile);
  SetButtons(holder);
}

void EnergyShopMenu::SetButtons() { SetButtons(Holder()); }

void EnergyShopMenu::SetButtons(const EnergyHolder* holder) {
  const bool belowFull = holder && holder->CanRefill();
  if (Button* b = adButton.Get()) b->SetInteractable(belowFull);
  if (Button* b = coinButton.Get()) b->SetInteractable(holder && holder->CanAfford(kRefillPrice));
  if (Button* b = refillButton.Get()) b->SetInteractable(belowFull && refillNo != 0);
}

void EnergyShopMenu::BuyOneRefill() {
  EnergyHolder* holder = Holder();
  // Asked again at the press: two presses in one frame must not buy on one payment.
  if (!holder || !holder->CanAfford(kRefillPrice)) return;
  if (!holder->BuyRefills(kRefillPrice, refillNo + 1)) return;
  refillNo += 1;
  ShowRefills();
  Debug::Log(Str("Energy shop: bought a refill, ", refillNo, " stored"));
  SetButtons();
}

void EnergyShopMenu::UseRefill() {
  EnergyHolder* holder = Holder();
  // With none stored a press (two in one frame) must not take the count below 0.
  if (!holder || !holder->CanRefill() || refillNo <= 0) return;
  refillNo -= 1;
  if (UserData* profile = holder->Profile()) profile->SaveRefills(refillNo);
  ShowRefills();
  holder->RefillEnergy();
  Debug::Log(Str("Energy shop: used a refill, ", refillNo, " stored"));
  SetButtons();
}

}  // namespace qv
