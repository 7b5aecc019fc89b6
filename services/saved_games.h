// Saved games of the game services, in the terms the cloud save uses: open a saved game by name with a
// conflict policy, read its data, commit data with a new description, and the picker. Every answer
// arrives in a later frame through a Reply.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/reply.h"

namespace qv {

/// The answer of a request on a saved game; only Success is a success.
enum class SavedGameRequestStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };

/// The answer of the picker; only SavedGameSelected is a selection.
enum class SelectUIStatus {
  SavedGameSelected,
  UserClosedUI,
  TimeoutError,
  InternalError,
  AuthenticationError,
  BadInputError,
  UiBusy,
};

/// The status names that go into log lines ("Error opening game: BadInputError").
std::string_view StatusName(SavedGameRequestStatus status);
std::string_view StatusName(SelectUIStatus status);

/// Where an open reads from. The local store has one copy, so both read the same file.
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

/// How an open settles a saved game that holds two versions (a commit made from a copy opened before
/// another commit). Manual leaves both: the original is opened and the other kept for a later open.
enum class ConflictResolutionStrategy { UseManual, UseLongestPlaytime, UseMostRecentlySaved, UseOriginal, UseUnmerged };

struct SavedGameMetadata {
  /// Open copies may be read and committed; a picker's answer and a commit's answer are not open.
  bool isOpen = false;
  std::string filename;
  std::string description;
  int64_t totalTimePlayedMillis = 0;
  int64_t lastModifiedUtcMicros = 0;

  // Kept by the service: the version the copy was opened at (a commit from an older one is a
  // conflict) and the data read at that moment (what ReadBinaryData answers).
  uint64_t openedVersion = 0;
  std::shared_ptr<const std::vector<uint8_t>> openedData;
};

/// What a commit changes besides the data; an entry left empty keeps its value.
struct SavedGameMetadataUpdate {
  std::optional<std::string> description;
  std::optional<int64_t> playedTimeMillis;

  class Builder;
};

class SavedGameMetadataUpdate::Builder {
 public:
  Builder& WithUpdatedDescription(std::string text) {
    update_.description = std::move(text);
    return *this;
  }
  Builder& WithUpdatedPlayedTime(int64_t millis) {
    update_.playedTimeMillis = millis;
    return *this;
  }
  SavedGameMetadataUpdate Build() const { return update_; }

 private:
  SavedGameMetadataUpdate update_;
};

class SavedGameClient {
 public:
  virtual ~SavedGameClient() = default;

  /// Opens (or starts, if there is none) the saved game `filename`, settling a conflict by `strategy`.
  virtual void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                                   ConflictResolutionStrategy strategy,
                                                   Reply<SavedGameRequestStatus, SavedGameMetadata> answer) = 0;

  /// Lets the player pick a saved game: at most `maxDisplayedSavedGames` listed, most recent first,
  /// with an entry to create a new one (answered as a selection with an empty file name) and delete
  /// buttons when asked. Closing it answers UserClosedUI.
  virtual void ShowSelectSavedGameUI(const std::string& title, uint32_t maxDisplayedSavedGames,
                                     bool showCreateSaveUI, bool showDeleteSaveUI,
                                     Reply<SelectUIStatus, SavedGameMetadata> answer) = 0;

  /// The data of an open saved game (empty when nothing was ever committed).
  virtual void ReadBinaryData(const SavedGameMetadata& metadata,
                              Reply<SavedGameRequestStatus, std::vector<uint8_t>> answer) = 0;

  /// Writes `data` and the update to an open saved game; the copy is closed by it.
  virtual void CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                            std::vector<uint8_t> data, Reply<SavedGameRequestStatus, SavedGameMetadata> answer) = 0;

  /// Removes a saved game.
  virtual void Delete(const SavedGameMetadata& metadata) = 0;
};

}  // namespace qv
