// The main menu's pop-ups: the tutorial offer, the actions that open and close each pop-up, and the
// page and toolbar buttons that ignore presses while one lies over them.
#include "core/profile/user_data.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frontend/menu/menu_logic.h"
#include "frontend/menu/shop_page.h"

namespace qv {

// ---- The tutorial offer.

void MenuLogic::MarkTutorialSeen() {
  seenTutorialBool = true;
  if (UserData* profile = userData.Get()) profile->SaveSeenTutorial(true);
}

void MenuLogic::TutorialOption() {
  ClosePopups();
  Show(tutorialOptionMenu, true);
  DisableMenuButtons();
}

void MenuLogic::SkipTutorial() {
  Show(tutorialOptionMenu, false);
  MarkTutorialSeen();
  SwitchPage(kPlayPage);
}

void MenuLogic::ViewTutorial() {
  if (Shown(tutorialMenu)) return;
  ClosePopups();
  MarkTutorialSeen();
  Show(tutorialMenu, true);
  // The pages turn back to their first one; by name, because the tutorial module sits beside the menu.
  if (GameObject* menu = tutorialMenu.Get())
    for (const auto& c : menu->components())
      if (c->CallMethod("ResetTutorial")) break;
  Show(tutorialOptionMenu, false);
  DisableMenuButtons();
}

void MenuLogic::CloseTutorialOption() {
  Show(tutorialOptionMenu, false);
  MarkTutorialSeen();
  EnableMenuButtons();
}

void MenuLogic::CloseTutorial() {
  Show(tutorialMenu, false);
  MarkTutorialSeen();
  EnableMenuButtons();
}

void MenuLogic::CloseTutorialAndPlay() {
  Show(tutorialMenu, false);
  EnableMenuButtons();
  PlayerPrefs::SetInt(kPlayedBeforeKey, 1);
  SwitchPage(kPlayPage);
}

// ---- Buttons behind pop-ups.

void MenuLogic::DisableMenuButtons() {
  PageParts* parts = PageNamed(currPage);
  if (!parts) return;
  for (const Ref<Button>& b : parts->buttons)
    if (Button* button = b.Get()) button->SetInteractable(false);
}

void MenuLogic::EnableMenuButtons() {
  for (PageParts* parts : {&mainPage, &shopPage, &collectionPage})
    for (const Ref<Button>& b : parts->buttons)
      if (Button* button = b.Get()) button->SetInteractable(true);
}

void MenuLogic::ClosePopups() {
  // The stats and speed pop-ups' own components are switched off with them once they exist.
  Show(quitGameMenu, false);
  Show(energyMenu, false);
  Show(settingsMenu, false);
  Show(tutorialMenu, false);
  Show(tutorialOptionMenu, false);
  Show(energyWarningMenu, false);
  Show(newCartMenu, false);
  Show(signInWarningMenu, false);
  Show(speedMenu, false);
}

void MenuLogic::SetButtonsUnder(GameObject* root, bool interactable) {
  if (!root) return;
  for (Button* b : root->GetComponentsInChildren<Button>(true)) b->SetInteractable(interactable);
}

void MenuLogic::SetToolbarButtons(bool interactable) {
  for (const Ref<Button>& b : toolbarButtons)
    if (Button* button = b.Get()) button->SetInteractable(interactable);
}

// ---- The pop-up actions.

void MenuLogic::OpenSettings() {
  ClosePopups();
  DisableMenuButtons();
  // Showing it has its own component set the switches and service buttons afresh.
  Show(settingsMenu, true);
}

void MenuLogic::CloseSettings() {
  Show(settingsMenu, false);
  EnableMenuButtons();
}

void MenuLogic::QuitGame() {
  ClosePopups();
  DisableMenuButtons();
  // Showing it starts its own refresh of the numbers (StatsMenuScr).
  Show(quitGameMenu, true);
}

void MenuLogic::CancelQuit() {
  EnableMenuButtons();
  Show(quitGameMenu, false);
}

void MenuLogic::ConfirmQuit() { Application::Quit(); }

void MenuLogic::EnergyMenu() {
  ClosePopups();
  DisableMenuButtons();
  Show(energyMenu, true);
}

void MenuLogic::CancelEnergyMenu() {
  EnableMenuButtons();
  Show(energyMenu, false);
}

void MenuLogic::CloseEnergyShop() {
  ClosePopups();
  EnableMenuButtons();
  // Refills bought there spent coins: the spin may be out of reach now.
  RefreshShopPage();
}

void MenuLogic::OpenWonGameMenu(const Utilities::GameInfo& gameInfo) {
  ClosePopups();
  DisableMenuButtons();
  Show(newCartMenu, true);
  if (GameObject* popup = newCartMenu.Get())
    if (auto* cart = popup->GetComponent<NewCartMenuScr>()) cart->SetGameInfo(gameInfo);
}

void MenuLogic::CancelNewCartMenu() {
  EnableMenuButtons();
  Show(newCartMenu, false);
  // The spin just spent coins and may have won the last game: the spin button says so at once.
  RefreshShopPage();
}

void MenuLogic::RefreshShopPage() {
  if (currPage != kShopPage) return;
  if (GameObject* page = shopPage.page.Get())
    if (auto* shop = page->GetComponent<ShopPageScr>()) shop->RefreshPage();
}

void MenuLogic::CloseEnergyWarning() {
  Show(energyWarningMenu, false);
  EnableMenuButtons();
}

void MenuLogic::OpenChangeSpeed() {
  ClosePopups();
  DisableMenuButtons();
  Show(speedMenu, true);
}

void MenuLogic::CloseChangeSpeed() {
  ClosePopups();
  EnableMenuButtons();
}

void MenuLogic::ClearDataCheck() {
  Show(clearDataCheckMenu, true);
  SetToolbarButtons(false);
  SetButtonsUnder(settingsMenu.Get(), false);
}

void MenuLogic::CloseClearDataCheck() {
  SetToolbarButtons(true);
  SetButtonsUnder(settingsMenu.Get(), true);
  Show(clearDataCheckMenu, false);
  // Every button under settings was made usable: the service buttons follow the sign-in state again.
  RefreshSettings();
}

void MenuLogic::ShowSignInWarning() {
  if (Shown(quitGameMenu)) {
    SetToolbarButtons(false);
    SetButtonsUnder(quitGameMenu.Get(), false);
    Show(signInWarningMenu, true);
    SetMessage(signInWarningMenu.Get(), kSignInToSubmit);
    Debug::Log(Str("Main menu: ", kSignInToSubmit));
    return;
  }
  ClosePopups();
  Show(signInWarningMenu, true);
  DisableMenuButtons();
  SetMessage(signInWarningMenu.Get(), kSignInToView);
}

void MenuLogic::CloseSignInWarning() {
  // A successful sign-in from settings closes the warning too; with no warning up, the buttons of
  // the pop-up it would have covered must keep ignoring presses.
  if (!Shown(signInWarningMenu)) return;
  if (Shown(quitGameMenu)) {
    SetToolbarButtons(true);
    SetButtonsUnder(quitGameMenu.Get(), true);
    Show(signInWarningMenu, false);
    return;
  }
  Show(signInWarningMenu, false);
  EnableMenuButtons();
}

void MenuLogic::CantSignIn() { SetMessage(signInWarningMenu.Get(), kCantSignIn); }

void MenuLogic::CloseSubmitCheck() {
  if (!Shown(submitCheckMenu)) return;
  SetToolbarButtons(true);
  SetButtonsUnder(quitGameMenu.Get(), true);
  Show(submitCheckMenu, false);
}

}  // namespace qv
