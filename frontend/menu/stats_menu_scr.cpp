/*
 * Fills the pop-up's numbers from the profile each time it is enabled. OnEnable starts a routine
 * that waits, frame by frame, until the profile is found and loaded, and only then writes the
 * texts and enables the submit button. Awake must have found the texts before; one that is missing
 * is passed over.
 */
#include "frontend/menu/stats_menu_scr.h"

#include "core/profile/user_data.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frontend/menu/menu_logic.h"

namespace qv {

void StatsMenuScr::Awake() {
  Transform& t = gameObject().transform();
  highScoreText = t.FindComponent<Text>("HighScoreText");
  highScoreFill = t.FindComponent<Text>("HighScoreText/Fill");
  gamesUnlockedText = t.FindComponent<Text>("GamesUnlockedText");
  gamesUnlockedFill = t.FindComponent<Text>("GamesUnlockedText/Fill");
  if (GameObject* submit = t.FindChild("SubmitScore")) submitScoreButton = submit->GetComponentInChildren<Button>(true);
}

void StatsMenuScr::OnEnable() { StartRoutine(WaitForLoad()); }

Routine StatsMenuScr::WaitForLoad() {
  // The profile sits on "ML", which the scene may create after this pop-up.
  while (!userData.Get() || !userData->IsLoaded()) {
    if (!userData.Get())
      if (GameObject* ml = GameObject::Find(MenuLogic::kObjectName)) userData = ml->GetComponent<UserData>();
    // Checked again after the lookup, so a profile that is already loaded is shown without losing
    // a frame.
    if (userData.Get() && userData->IsLoaded()) break;
    co_await NextFrame();
  }
  const UserData& profile = *userData.Get();
  const std::string high = Str(profile.GetHighScore());
  for (const Ref<Text>* t : {&highScoreText, &highScoreFill})
    if (Text* text = t->Get()) text->text = high;
  const int unlocked = profile.GetUnlockedGames() ? profile.GetUnlockedGames()->Count() : 0;
  const int locked = profile.GetLockedGames() ? profile.GetLockedGames()->Count() : 0;
  // The total is the sum of both lists: 8 unlocked and 22 locked read "8/30".
  const std::string games = Str(unlocked, "/", unlocked + locked);
  for (const Ref<Text>* t : {&gamesUnlockedText, &gamesUnlockedFill})
    if (Text* text = t->Get()) text->text = games;
  if (Button* b = submitScoreButton.Get()) b->SetInteractable(true);
}

}  // namespace qv
