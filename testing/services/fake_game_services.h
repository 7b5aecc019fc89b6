// A recording fake of the game services and their saved games for tests of the components that call
// them: every call is recorded, and each answer comes on the scripted frame with the scripted outcome.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/game_services.h"
#include "testing/services/scripted_answer.h"

namespace qv {

class FakeGameServices final : public GameServices, public SavedGameClient {
 public:
  // ---- Scripts.
  AnswerScript interactiveSignIn;
  AnswerScript silentSignIn;
  AnswerScript reportScore;
  AnswerScript open;
  AnswerScript read;
  AnswerScript commit;
  /// Success selects `pickerSelection` ("" = the player chose to create a new saved game); Cancel
  /// closes the picker.
  AnswerScript picker;
  std::string pickerSelection;
  /// The status a scripted failure of a saved-game request answers (Cancel answers TimeoutError).
  SavedGameRequestStatus failureStatus = SavedGameRequestStatus::InternalError;

  // ---- State the test may set.
  bool authenticated = false;
  /// Saved games: name -> data and description.
  std::map<std::string, std::vector<uint8_t>> slotData;
  std::map<std::string, std::string> slotDescriptions;

  // ---- What was called.
  struct ScoreReport {
    int64_t score = 0;
    std::string leaderboardId;
  };
  struct OpenCall {
    std::string filename;
    DataSource source = DataSource::ReadCacheOrNetwork;
    ConflictResolutionStrategy strategy = ConflictResolutionStrategy::UseManual;
  };
  struct CommitCall {
    std::string filename;
    std::optional<std::string> description;
    std::vector<uint8_t> data;
  };
  struct PickerCall {
    std::string title;
    uint32_t maxDisplayed = 0;
    bool allowCreate = false;
    bool allowDelete = false;
  };
  bool debugLog = false;
  std::optional<GameServicesConfig> initializedWith;
  bool activated = false;
  std::vector<bool> authenticateCalls;  // the silent flag of each
  int signOuts = 0;
  std::vector<ScoreReport> reportedScores;
  int leaderboardScreens = 0;
  std::vector<OpenCall> opens;
  std::vector<std::string> reads;
  std::vector<CommitCall> commits;
  std::vector<PickerCall> pickers;
  std::vector<std::string> deletes;

  // ---- GameServices.
  void SetDebugLogEnabled(bool enabled) override { debugLog = enabled; }
  void InitializeInstance(const GameServicesConfig& config) override { initializedWith = config; }
  void Activate() override { activated = true; }
  void Authenticate(bool silent, Reply<bool> answer) override;
  void SignOut() override;
  bool IsAuthenticated() const override { return authenticated; }
  void ReportScore(int64_t score, std::string_view leaderboardId, Reply<bool> answer) override;
  void ShowLeaderboardUI() override { ++leaderboardScreens; }
  SavedGameClient& SavedGame() override { return *this; }

  // ---- SavedGameClient.
  void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                           ConflictResolutionStrategy strategy,
                                           Reply<SavedGameRequestStatus, SavedGameMetadata> answer) override;
  void ShowSelectSavedGameUI(const std::string& title, uint32_t maxDisplayedSavedGames, bool showCreateSaveUI,
                             bool showDeleteSaveUI, Reply<SelectUIStatus, SavedGameMetadata> answer) override;
  void ReadBinaryData(const SavedGameMetadata& metadata,
                      Reply<SavedGameRequestStatus, std::vector<uint8_t>> answer) override;
  void CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                    std::vector<uint8_t> data, Reply<SavedGameRequestStatus, SavedGameMetadata> answer) override;
  void Delete(const SavedGameMetadata& metadata) override;

 private:
  SavedGameRequestStatus StatusOf(const AnswerScript& script) const;
  SavedGameMetadata MetadataOf(const std::string& name, bool isOpen) const;
};

}  // namespace qv
