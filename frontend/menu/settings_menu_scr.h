// The settings pop-up on "SettingsMenu": its games-service buttons follow the sign-in state, its
// switches the profile, each time it is shown; and it runs the cloud save, which writes the profile
// into a saved game ("savedGameFilename001" until one is loaded, then that one) and takes a profile
// from a saved game the player picks. One cloud request runs at a time; each carries its own
// direction to its answers, and the four service buttons ignore presses until it ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/routine/routine.h"
#include "services/saved_games.h"

namespace qv {

class Button;
class Toggle;
class UserData;

class SettingsMenuScr final : public Component {
 public:
  static constexpr const char* kAutoSaveName = "savedGameFilename001";
  static constexpr const char* kSaveTitle = "Save game progress";
  static constexpr const char* kLoadTitle = "Select saved game to load";
  static constexpr uint32_t kPickerEntries = 4;
  static constexpr const char* kNewSavePrefix = "save";
  // Where the pop-up's controls are.
  static constexpr const char* kSignInPath = "GPHolder/SignInButton";
  static constexpr const char* kSignOutPath = "GPHolder/SignOutButton";
  static constexpr const char* kLoadSavePath = "GPHolder/LoadSave";
  static constexpr const char* kCloudSavePath = "GPHolder/CloudSave";
  static constexpr const char* kMusicPath = "Switches/BGMusic";
  static constexpr const char* kEffectsPath = "Switches/Effects";
  static constexpr const char* kNotificationsPath = "Switches/Notifications";
  // What the player is told when a chosen saved game gives no profile (the log says why).
  static constexpr const char* kRefusedMessage = "That saved game could not be read. Nothing was changed.";
  static constexpr const char* kEmptyMessage = "That saved game is empty. Nothing was changed.";

  /// Which way a cloud request goes; its answers are told, so two requests never share it.
  enum class Direction { Write, Load };

  SettingsMenuScr();
  void Awake() override;
  void OnEnable() override;

  /// Sets the service buttons from the sign-in state and the switches from the profile, once the
  /// profile is loaded.
  Routine UpdateSettingsButtons();
  /// Writes the profile to the saved game named by AutoSaveName.
  void SaveGameToCloud();
  /// Lets the player pick a saved game and takes the profile from it.
  void LoadFromCloud();

  // ---- The services' answers.
  void SavedGameSelected(Direction direction, SelectUIStatus status, const SavedGameMetadata& game);
  void SavedGameOpened(Direction direction, SavedGameRequestStatus status, const SavedGameMetadata& game);
  void SavedGameLoaded(const std::string& filename, SavedGameRequestStatus status, const std::vector<uint8_t>& data);
  void SavedGameWritten(SavedGameRequestStatus status, const SavedGameMetadata& game);

  /// The two-line description a cloud save carries.
  static std::string Description(const UserData& profile);

  // ---- Read by tests.
  const std::string& AutoSaveName() const { return mAutoSaveName; }
  bool RequestRunning() const { return requestRunning; }

 private:
  void SaveToCloud(const std::string& filename);
  /// False (and a log line) while another request runs; otherwise marks one as running.
  bool BeginRequest(const char* what);
  void EndRequest();
  /// Takes the profile from `cloudData`; true when it was taken.
  bool ProcessCloudData(const std::vector<uint8_t>& cloudData);
  void SetButtons();
  /// Refreshes the buttons now if the pop-up is shown (showing it refreshes them otherwise).
  void Refresh();
  UserData* Profile();

  Ref<UserData> userData;
  Ref<Button> signInButton, signOutButton, loadSaveButton, saveButton;
  Ref<Toggle> bgMusicToggle, bgEffectsToggle, notificationsToggle;
  bool requestRunning = false;
  std::string mAutoSaveName = kAutoSaveName;
};

}  // namespace qv
