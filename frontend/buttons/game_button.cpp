/*
 * Handles the two answers to the start scene's sign-in question. One configures, activates and
 * then authenticates the game services, whose reply goes to the CheckLogic found by name; the
 * other just loads the main menu.
 */
#include "frontend/buttons/game_button.h"

#include "core/start/check_logic.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "services/services.h"

namespace qv {

void GameButton::SignInGooglePlay() {
  GameServices& games = Services::Games();
  games.InitializeInstance(GameServicesConfig::Builder().EnableSavedGames().Build());
  games.SetDebugLogEnabled(true);
  games.Activate();
  games.Authenticate(false, Reply<bool>(this, &GameButton::SignInCallback));
}

void GameButton::SignInCallback(bool success) {
  GameObject* go = GameObject::Find(CheckLogic::kObjectName);
  // A missing object or component drops the reply.
  CheckLogic* check = go ? go->GetComponent<CheckLogic>() : nullptr;
  if (!check) return;
  if (success) {
    check->SignedIn();
  } else {
    check->NotSignedIn();
  }
}

void GameButton::SkipToMainMenu() { SceneManager::LoadSceneAsync(CheckLogic::kMainMenuScene); }

}  // namespace qv
