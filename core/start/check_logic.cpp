/*
 * Holds the start scene until the profile is loaded, then either moves on or shows the prompt.
 * Awake finds both and starts LoadUserData, which polls once a frame; if it shows the prompt, the
 * scene stays until one of the answer methods loads the menu.
 */
#include "core/start/check_logic.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"

namespace qv {

void CheckLogic::Awake() {
  if (GameObject* canvas = GameObject::Find("Canvas")) {
    // When several children bear the name, the last one is the question.
    for (int i = 0; i < canvas->transform().childCount(); ++i) {
      GameObject& child = canvas->transform().GetChild(i)->gameObject();
      if (child.name == "GooglePrompt") googlePlayPrompt = &child;
    }
  }
  userData = gameObject().GetComponent<UserData>();
  // Hidden before the coroutine starts, because hiding it later could undo the coroutine's showing
  // it.
  if (GameObject* prompt = googlePlayPrompt.Get()) prompt->SetActive(false);
  StartRoutine(LoadUserData());
}

Routine CheckLogic::LoadUserData() {
  while (!userData || !userData->IsLoaded()) co_await NextFrame();
  if (userData->HasPerformedChecks()) {
    SceneManager::LoadSceneAsync(kMainMenuScene);
  } else if (GameObject* prompt = googlePlayPrompt.Get()) {
    prompt->SetActive(true);
  }
}

void CheckLogic::SignedIn() {
  if (UserData* u = userData.Get()) {
    u->UserSignedIn();
    // LoadUserData tests this mark, so an answered prompt is skipped next time.
    u->CompletePerformChecks();
  }
  SceneManager::LoadSceneAsync(kMainMenuScene);
}

void CheckLogic::NotSignedIn() {
  if (UserData* u = userData.Get()) {
    u->UserSignedOut();
    u->CompletePerformChecks();
  }
  SceneManager::LoadSceneAsync(kMainMenuScene);
}

void CheckLogic::QuitGame() { Application::Quit(); }

}  // namespace qv
