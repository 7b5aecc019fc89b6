#include "frontend/menu/settings_menu_scr.h"

#include <chrono>

#include "core/catalogue/utilities.h"
#include "core/profile/save.h"
#include "core/profile/user_data.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "frontend/menu/menu_logic.h"
#include "services/services.h"

namespace qv {

namespace {

MenuLogic* Menu() {
  GameObject* ml = GameObject::Find(MenuLogic::kObjectName);
  return ml ? ml->GetComponent<MenuLogic>() : nullptr;
}

void CallOnMenu(std::string_view method, const EventArgs& args = {}) {
  if (GameObject* ml = GameObject::Find(MenuLogic::kObjectName))
    for (const auto& c : ml->components())
      if (c->CallMethod(method, args)) return;
}

template <class Status>
void LogFailure(const char* what, Status status) {
  Debug::LogWarning(Str(what, StatusName(status)));
}

/// The name of a saved game the player chose to create: "save" and the stamp of now.
std::string NewSaveName() {
  const std::chrono::system_clock::time_point now{std::chrono::microseconds(LocalClock::Now().utcMicros)};
  return Str(SettingsMenuScr::kNewSavePrefix, SaveStamp(now));
}

}  // namespace

SettingsMenuScr::SettingsMenuScr() {
  // The button actions and the menu reach these by name.
  ExposeMethod("UpdateSettingsButtons", [this] { Refresh(); });
  ExposeMethod("SaveGameToCloud", [this] { SaveGameToCloud(); });
  ExposeMethod("LoadFromCloud", [this] { LoadFromCloud(); });
}

void SettingsMenuScr::Awake() {
  Transform& t = gameObject().transform();
  auto buttonAt = [&t](const char* path) -> Button* {
    GameObject* go = t.FindChild(path);
    return go ? go->GetComponentInChildren<Button>(true) : nullptr;
  };
  auto toggleAt = [&t](const char* path) -> Toggle* {
    GameObject* go = t.FindChild(path);
    return go ? go->GetComponentInChildren<Toggle>(true) : nullptr;
  };
  signInButton = buttonAt(kSignInPath);
  signOutButton = buttonAt(kSignOutPath);
  loadSaveButton = buttonAt(kLoadSavePath);
  saveButton = buttonAt(kCloudSavePath);
  bgMusicToggle = toggleAt(kMusicPath);
  bgEffectsToggle = toggleAt(kEffectsPath);
  notificationsToggle = toggleAt(kNotificationsPath);
  Profile();
  // This desktop build offers the game services' buttons; the other platform's holder stays hidden.
  if (GameObject* gp = t.FindChild("GPHolder")) gp->SetActive(true);
  if (GameObject* ios = t.FindChild("IOSHolder")) ios->SetActive(false);
}

void SettingsMenuScr::OnEnable() { StartRoutine(UpdateSettingsButtons()); }

UserData* SettingsMenuScr::Profile() {
  if (!userData.Get())
    if (GameObject* ml = GameObject::Find(MenuLogic::kObjectName)) userData = ml->GetComponent<UserData>();
  return userData.Get();
}

void SettingsMenuScr::Refresh() {
  if (gameObject().activeInHierarchy()) StartRoutine(UpdateSettingsButtons());
}

Routine SettingsMenuScr::UpdateSettingsButtons() {
  if (!Profile()) co_return;
  while (!userData.Get() || !userData->IsLoaded()) co_await NextFrame();
  if (MenuLogic* menu = Menu())
    if (UserData* profile = menu->GetUserData()) userData = profile;
  SetButtons();
  const UserData& profile = *userData.Get();
  // Showing the stored settings is no change of them: nothing is written or rescheduled.
  if (Toggle* t = notificationsToggle.Get()) t->SetIsOnWithoutNotify(profile.IsNotificationsEnabled());
  if (Toggle* t = bgMusicToggle.Get()) t->SetIsOnWithoutNotify(profile.IsBGMusicEnabled());
  if (Toggle* t = bgEffectsToggle.Get()) t->SetIsOnWithoutNotify(profile.IsEffectsEnabled());
}

void SettingsMenuScr::SetButtons() {
  // The sign-in state is the services' own at this moment; the profile's flag plays no part.
  const bool signedIn = Services::Games().IsAuthenticated();
  const bool free = !requestRunning;
  if (Button* b = signInButton.Get()) b->SetInteractable(free && !signedIn);
  for (const Ref<Button>* ref : {&signOutButton, &loadSaveButton, &saveButton})
    if (Button* b = ref->Get()) b->SetInteractable(free && signedIn);
}

bool SettingsMenuScr::BeginRequest(const char* what) {
  if (requestRunning) {
    Debug::LogWarning(Str("Settings: ", what, " ignored, a cloud request is still running"));
    return false;
  }
  requestRunning = true;
  SetButtons();
  return true;
}

void SettingsMenuScr::EndRequest() {
  requestRunning = false;
  SetButtons();
  Refresh();
}

// ---- Writing.

void SettingsMenuScr::SaveGameToCloud() { SaveToCloud(mAutoSaveName); }

void SettingsMenuScr::SaveToCloud(const std::string& filename) {
  if (!BeginRequest("cloud save")) return;
  SavedGameClient& saved = Services::Games().SavedGame();
  constexpr Direction kWrite = Direction::Write;
  if (!filename.empty()) {
    saved.OpenWithAutomaticConflictResolution(
        filename, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseManual,
        Reply<SavedGameRequestStatus, SavedGameMetadata>(
            this, [this](SavedGameRequestStatus s, SavedGameMetadata m) { SavedGameOpened(kWrite, s, m); }));
    return;
  }
  saved.ShowSelectSavedGameUI(kSaveTitle, kPickerEntries, true, true,
                              Reply<SelectUIStatus, SavedGameMetadata>(this, [this](SelectUIStatus s, SavedGameMetadata m) {
                                SavedGameSelected(kWrite, s, m);
                              }));
}

std::string SettingsMenuScr::Description(const UserData& profile) {
  const int unlocked = profile.GetUnlockedGames() ? profile.GetUnlockedGames()->Count() : 0;
  return Str("Games unlocked - ", unlocked, "/", Utilities::overallGameInfo().size(), "\nHighscore - ",
             profile.GetHighScore());
}

void SettingsMenuScr::SavedGameWritten(SavedGameRequestStatus status, const SavedGameMetadata& game) {
  if (status != SavedGameRequestStatus::Success) {
    LogFailure("Error saving game: ", status);
  } else {
    Debug::Log(Str("Cloud save: profile written to \"", game.filename, "\""));
  }
  EndRequest();
}

// ---- Loading.

void SettingsMenuScr::LoadFromCloud() {
  if (!BeginRequest("cloud load")) return;
  constexpr Direction kLoad = Direction::Load;
  Services::Games().SavedGame().ShowSelectSavedGameUI(
      kLoadTitle, kPickerEntries, false, false,
      Reply<SelectUIStatus, SavedGameMetadata>(this, [this](SelectUIStatus s, SavedGameMetadata m) {
        SavedGameSelected(kLoad, s, m);
      }));
}

void SettingsMenuScr::SavedGameSelected(Direction direction, SelectUIStatus status, const SavedGameMetadata& game) {
  if (status != SelectUIStatus::SavedGameSelected) {
    LogFailure("Error selecting save game: ", status);
    EndRequest();
    return;
  }
  // An empty name is the picker's "new saved game", which only a write offers.
  const std::string slot = direction == Direction::Write && game.filename.empty() ? NewSaveName() : game.filename;
  Services::Games().SavedGame().OpenWithAutomaticConflictResolution(
      slot, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
      Reply<SavedGameRequestStatus, SavedGameMetadata>(
          this, [this, direction](SavedGameRequestStatus s, SavedGameMetadata m) { SavedGameOpened(direction, s, m); }));
}

void SettingsMenuScr::SavedGameOpened(Direction direction, SavedGameRequestStatus status,
                                      const SavedGameMetadata& game) {
  if (status != SavedGameRequestStatus::Success) {
    LogFailure("Error opening game: ", status);
    EndRequest();
    return;
  }
  SavedGameClient& saved = Services::Games().SavedGame();
  if (direction == Direction::Load) {
    saved.ReadBinaryData(game, Reply<SavedGameRequestStatus, std::vector<uint8_t>>(
                                   this, [this, slot = game.filename](SavedGameRequestStatus s, std::vector<uint8_t> d) {
                                     SavedGameLoaded(slot, s, d);
                                   }));
    return;
  }
  UserData* profile = Profile();
  if (!profile || !profile->IsLoaded()) {
    Debug::LogWarning("Cloud save: the profile is not loaded yet; nothing is written");
    EndRequest();
    return;
  }
  // Energy the menu gained since its last write lives in its working copy: the cloud save holds what
  // the player sees.
  if (const MenuLogic* menu = Menu(); menu && menu->UserEnergy() >= 0)
    profile->SaveEnergy(menu->UserEnergy(), menu->EnergyTimer());
  std::vector<uint8_t> bytes = profile->CurrSaveToBytes();
  const SavedGameMetadataUpdate update =
      SavedGameMetadataUpdate::Builder().WithUpdatedDescription(Description(*profile)).Build();
  saved.CommitUpdate(game, update, std::move(bytes),
                     Reply<SavedGameRequestStatus, SavedGameMetadata>(this, &SettingsMenuScr::SavedGameWritten));
}

void SettingsMenuScr::SavedGameLoaded(const std::string& filename, SavedGameRequestStatus status,
                                      const std::vector<uint8_t>& data) {
  if (status != SavedGameRequestStatus::Success) {
    LogFailure("Error reading game: ", status);
  } else if (ProcessCloudData(data)) {
    // Only a saved game whose profile was taken becomes the one the next cloud save writes: one that
    // could not be read is never written over.
    mAutoSaveName = filename;
    Debug::Log(Str("Cloud save: profile taken from \"", filename, "\""));
  }
  EndRequest();
}

bool SettingsMenuScr::ProcessCloudData(const std::vector<uint8_t>& cloudData) {
  UserData* profile = Profile();
  if (!profile) return false;
  if (cloudData.empty()) {
    Debug::LogWarning("Cloud save: the chosen saved game holds no data; nothing is changed");
    Services::Overlay().ShowToast(kEmptyMessage);
    return false;
  }
  const bool musicBefore = profile->IsBGMusicEnabled();
  // The strict reader and the profile's own range checks; refused bytes leave the profile as it was.
  if (!profile->LoadFromBytes(cloudData)) {
    Services::Overlay().ShowToast(kRefusedMessage);
    return false;
  }
  // The player is signed in on this machine whatever the saved game remembers: the next start signs
  // in silently again.
  if (Services::Games().IsAuthenticated() && !profile->HasSignedIn()) profile->UserSignedIn();
  CallOnMenu("ReloadUserData");
  // The music obeys the loaded switch at once, as a press on it would.
  if (profile->IsBGMusicEnabled() != musicBefore) {
    EventArgs on;
    on.intParameter = profile->IsBGMusicEnabled() ? 1 : 0;
    CallOnMenu("SwitchBGMusicBool", on);
  }
  return true;
}

}  // namespace qv
