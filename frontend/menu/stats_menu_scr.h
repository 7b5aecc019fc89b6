// The stats pop-up on "QuitGame": the profile's high score, how many titles are unlocked out of the
// catalogue, and the submit button, usable once the numbers are the loaded profile's.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qv {

class Button;
class Text;
class UserData;

class StatsMenuScr final : public Component {
 public:
  void Awake() override;
  void OnEnable() override;

 private:
  Routine WaitForLoad();

  Ref<UserData> userData;
  Ref<Text> highScoreText, highScoreFill, gamesUnlockedText, gamesUnlockedFill;
  Ref<Button> submitScoreButton;
};

}  // namespace qv
