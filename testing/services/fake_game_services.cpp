/*
 * Answers game-service requests from scripts while keeping the saved games in two maps. Each
 * request is recorded first, then its outcome is worked out at once, and only the reply waits for
 * the scripted number of frames. Commits write to the maps, which later opens and picker
 * selections read, so a test can follow a save through a whole round trip.
 */
#include "testing/services/fake_game_services.h"

#include <memory>

namespace qv {

SavedGameRequestStatus FakeGameServices::StatusOf(const AnswerScript& script) const {
  switch (script.outcome) {
    case Scripted::Success: return SavedGameRequestStatus::Success;
    // Read at the time of the call, so a test can change the failure status between requests.
    case Scripted::Failure: return failureStatus;
    case Scripted::Cancel: return SavedGameRequestStatus::TimeoutError;
  }
  // Reached only if the outcome is none of the listed values.
  return failureStatus;
}

SavedGameMetadata FakeGameServices::MetadataOf(const std::string& name, bool isOpen) const {
  SavedGameMetadata m;
  m.isOpen = isOpen;
  m.filename = name;
  if (auto it = slotDescriptions.find(name); it != slotDescriptions.end()) m.description = it->second;
  if (isOpen) {
    auto it = slotData.find(name);
    // An opened slot carries its own copy of the data, so a later commit doesn't alter what a read
    // through this metadata returns. An unknown name opens as an empty slot, with an empty vector
    // rather than a null pointer.
    m.openedData = std::make_shared<const std::vector<uint8_t>>(it == slotData.end() ? std::vector<uint8_t>{} : it->second);
  }
  return m;
}

void FakeGameServices::Authenticate(bool silent, Reply<bool> answer) {
  authenticateCalls.push_back(silent);
  const AnswerScript& script = silent ? silentSignIn : interactiveSignIn;
  const bool ok = script.outcome == Scripted::Success;
  // The flag turns at the call, before a delayed answer arrives. A sign-in that fails leaves it as
  // it was.
  if (ok) authenticated = true;
  answer.SendAfter(script.afterFrames, ok);
}

void FakeGameServices::SignOut() {
  ++signOuts;
  authenticated = false;
}

void FakeGameServices::ReportScore(int64_t score, std::string_view leaderboardId, Reply<bool> answer) {
  reportedScores.push_back({score, std::string(leaderboardId)});
  answer.SendAfter(reportScore.afterFrames, reportScore.outcome == Scripted::Success);
}

void FakeGameServices::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                                           ConflictResolutionStrategy strategy,
                                                           Reply<SavedGameRequestStatus, SavedGameMetadata> answer) {
  opens.push_back({filename, source, strategy});
  const SavedGameRequestStatus status = StatusOf(open);
  // The metadata is built now, so commits made while the answer is pending don't show in it. Any
  // status but success carries blank metadata.
  answer.SendAfter(open.afterFrames, status,
                   status == SavedGameRequestStatus::Success ? MetadataOf(filename, true) : SavedGameMetadata{});
}

void FakeGameServices::ShowSelectSavedGameUI(const std::string& title, uint32_t maxDisplayedSavedGames,
                                             bool showCreateSaveUI, bool showDeleteSaveUI,
                                             Reply<SelectUIStatus, SavedGameMetadata> answer) {
  pickers.push_back({title, maxDisplayedSavedGames, showCreateSaveUI, showDeleteSaveUI});
  switch (picker.outcome) {
    case Scripted::Success:
      // A selection is answered as not open, with name and description but no data, so it must be
      // opened before a read can return its bytes.
      return answer.SendAfter(picker.afterFrames, SelectUIStatus::SavedGameSelected,
                              pickerSelection.empty() ? SavedGameMetadata{} : MetadataOf(pickerSelection, false));
    case Scripted::Failure: return answer.SendAfter(picker.afterFrames, SelectUIStatus::InternalError, {});
    case Scripted::Cancel: return answer.SendAfter(picker.afterFrames, SelectUIStatus::UserClosedUI, {});
  }
}

void FakeGameServices::ReadBinaryData(const SavedGameMetadata& metadata,
                                      Reply<SavedGameRequestStatus, std::vector<uint8_t>> answer) {
  reads.push_back(metadata.filename);
  const SavedGameRequestStatus status = StatusOf(read);
  std::vector<uint8_t> bytes;
  // Metadata that was never opened still reads with success, but gives no bytes.
  if (status == SavedGameRequestStatus::Success && metadata.openedData) bytes = *metadata.openedData;
  answer.SendAfter(read.afterFrames, status, std::move(bytes));
}

void FakeGameServices::CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                                    std::vector<uint8_t> data, Reply<SavedGameRequestStatus, SavedGameMetadata> answer) {
  // Records a copy of the data, because the original is moved into the slot below. Failed commits
  // are recorded too.
  commits.push_back({metadata.filename, update.description, data});
  const SavedGameRequestStatus status = StatusOf(commit);
  if (status == SavedGameRequestStatus::Success) {
    slotData[metadata.filename] = std::move(data);
    // An update without a description keeps the one the slot already has.
    if (update.description) slotDescriptions[metadata.filename] = *update.description;
  }
  // The metadata goes out even on failure, and then describes the slot as it was before the
  // commit.
  answer.SendAfter(commit.afterFrames, status, MetadataOf(metadata.filename, false));
}

// Takes effect at once and has no reply. Deleting an unknown name is recorded but changes no slot.
void FakeGameServices::Delete(const SavedGameMetadata& metadata) {
  deletes.push_back(metadata.filename);
  slotData.erase(metadata.filename);
  slotDescriptions.erase(metadata.filename);
}

}  // namespace qv
