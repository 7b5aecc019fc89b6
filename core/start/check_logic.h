// The start scene's controller: waits for the profile, then goes to the main menu, or asks the
// one-time question whether to sign in to the game services and records the answer.
#pragma once

#include "core/profile/user_data.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qv {

class CheckLogic final : public Component {
 public:
  static constexpr const char* kObjectName = "CheckLogic";
  static constexpr const char* kMainMenuScene = "MainMenu";

  void Awake() override;

  /// After a successful sign-in: records it and the answered question, then loads the main menu.
  void SignedIn();
  /// After a failed or refused sign-in.
  void NotSignedIn();
  void QuitGame();

  GameObject* googlePrompt() const { return googlePlayPrompt.Get(); }

 private:
  Routine LoadUserData();

  Ref<UserData> userData;
  Ref<GameObject> googlePlayPrompt;
};

}  // namespace qv
