/*
 * Implements saved games on top of a file store, using version numbers to notice when two copies
 * of one game were edited side by side. Opening hands out metadata with a snapshot of the data and
 * the version it was taken at; committing compares that version with the stored one and either
 * replaces the current data or keeps the new data beside it as unmerged. The next open with an
 * automatic strategy settles such a conflict. Every request first asks the gate given at
 * construction and goes no further unless it reports Success.
 */
#include "services/local_saved_games.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "services/services.h"
#include "services/slot_name.h"

namespace qv {

namespace {
// Called only for a gate that refused. Statuses without a case of their own, Success included,
// become InternalError.
SelectUIStatus PickerStatusOf(SavedGameRequestStatus s) {
  switch (s) {
    case SavedGameRequestStatus::AuthenticationError: return SelectUIStatus::AuthenticationError;
    case SavedGameRequestStatus::TimeoutError: return SelectUIStatus::TimeoutError;
    case SavedGameRequestStatus::BadInputError: return SelectUIStatus::BadInputError;
    default: return SelectUIStatus::InternalError;
  }
}

std::string_view StrategyName(ConflictResolutionStrategy s) {
  switch (s) {
    case ConflictResolutionStrategy::UseManual: return "manual";
    case ConflictResolutionStrategy::UseLongestPlaytime: return "longest playtime";
    case ConflictResolutionStrategy::UseMostRecentlySaved: return "most recently saved";
    case ConflictResolutionStrategy::UseOriginal: return "original";
    case ConflictResolutionStrategy::UseUnmerged: return "unmerged";
  }
  return "?";
}

int64_t NowMicros() { return LocalClock::Now().utcMicros; }
}  // namespace

LocalSavedGames::LocalSavedGames(std::string folder, std::function<SavedGameRequestStatus()> gate)
    : store_(std::move(folder)), gate_(std::move(gate)) {}

// Leaves out the open flag and the data, so the result can be listed or deleted by name but must
// be opened before it can be read or committed.
SavedGameMetadata LocalSavedGames::ClosedMetadata(const SavedGameRecord& record) {
  SavedGameMetadata m;
  m.filename = record.name;
  m.description = record.current.description;
  m.totalTimePlayedMillis = record.current.playedMillis;
  m.lastModifiedUtcMicros = record.current.modifiedUtcMicros;
  m.openedVersion = record.version;
  return m;
}

// Returns true when there is nothing to do. UseManual also returns true but leaves the conflict in
// the record, and the open then goes on with the current version.
bool LocalSavedGames::Settle(SavedGameRecord& record, ConflictResolutionStrategy strategy) const {
  if (!record.unmerged || strategy == ConflictResolutionStrategy::UseManual) return true;
  const SavedGameVersion& original = record.current;
  const SavedGameVersion& other = *record.unmerged;
  bool takeOther = false;
  switch (strategy) {
    // With play times 100 and 200 the larger wins whatever the dates; with 100 and 100 the later
    // date decides, and if the dates match too the original stays.
    case ConflictResolutionStrategy::UseLongestPlaytime:
      // Equal play times (the game never sets them) fall to the later commit.
      takeOther = other.playedMillis != original.playedMillis ? other.playedMillis > original.playedMillis
                                                              : other.modifiedUtcMicros > original.modifiedUtcMicros;
      break;
    case ConflictResolutionStrategy::UseMostRecentlySaved:
      // Equal times keep the original.
      takeOther = other.modifiedUtcMicros > original.modifiedUtcMicros;
      break;
    case ConflictResolutionStrategy::UseUnmerged: takeOther = true; break;
    case ConflictResolutionStrategy::UseOriginal:
    case ConflictResolutionStrategy::UseManual: takeOther = false; break;
  }
  // Worked out on a copy: if the save fails, the caller's record still holds both versions. It
  // also keeps `original` and `other` intact for the log line below.
  SavedGameRecord settled = record;
  if (takeOther) settled.current = std::move(*settled.unmerged);
  settled.unmerged.reset();
  ++settled.version;  // copies opened before the settlement may not commit over it unnoticed
  if (const Status saved = store_.Save(settled); !saved) {
    Debug::LogError(Str("Saved game \"", record.name, "\": could not settle its conflict: ", saved.Message()));
    return false;
  }
  Debug::LogWarning(Str("Saved game \"", record.name, "\": conflict settled by ", StrategyName(strategy), "; kept \"",
                        settled.current.description, "\", dropped \"",
                        takeOther ? original.description : other.description, "\""));
  record = std::move(settled);
  return true;
}

void LocalSavedGames::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource /*source*/,
                                                          ConflictResolutionStrategy strategy,
                                                          Reply<SavedGameRequestStatus, SavedGameMetadata> answer) {
  if (const auto gate = gate_(); gate != SavedGameRequestStatus::Success) return answer.Send(gate, {});
  if (!EncodeSlotName(filename)) {
    Debug::LogWarning(Str("Saved game name \"", filename, "\" is empty or longer than ", kMaxSlotNameBytes, " bytes"));
    return answer.Send(SavedGameRequestStatus::BadInputError, {});
  }
  // A name with no stored game opens as an empty record of version 0. Nothing is written yet; the
  // first commit finds version 0 again, matches, and stores version 1.
  SavedGameRecord record = store_.Load(filename).value_or(SavedGameRecord{filename, 0, {}, std::nullopt});
  if (!Settle(record, strategy)) return answer.Send(SavedGameRequestStatus::InternalError, {});
  SavedGameMetadata m = ClosedMetadata(record);
  m.isOpen = true;
  // A snapshot shared by all copies of this metadata. Later commits or a deletion don't change
  // what it reads.
  m.openedData = std::make_shared<const std::vector<uint8_t>>(record.current.data);
  answer.Send(SavedGameRequestStatus::Success, std::move(m));
}

void LocalSavedGames::ReadBinaryData(const SavedGameMetadata& metadata,
                                     Reply<SavedGameRequestStatus, std::vector<uint8_t>> answer) {
  if (const auto gate = gate_(); gate != SavedGameRequestStatus::Success) return answer.Send(gate, {});
  // Reads from the snapshot taken at opening, never from the store, so metadata that wasn't opened
  // is refused.
  if (!metadata.isOpen || !metadata.openedData) return answer.Send(SavedGameRequestStatus::BadInputError, {});
  answer.Send(SavedGameRequestStatus::Success, *metadata.openedData);
}

void LocalSavedGames::CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                                   std::vector<uint8_t> data, Reply<SavedGameRequestStatus, SavedGameMetadata> answer) {
  if (const auto gate = gate_(); gate != SavedGameRequestStatus::Success) return answer.Send(gate, metadata);
  // The name is checked again because the metadata comes back from the caller. On failure the
  // caller gets its own metadata back unchanged.
  if (!metadata.isOpen || !EncodeSlotName(metadata.filename) || data.size() > SavedGameStore::kMaxDataBytes)
    return answer.Send(SavedGameRequestStatus::BadInputError, metadata);

  SavedGameVersion incoming;
  // Fields the update leaves out keep the values seen at opening, not those stored since.
  incoming.description = update.description.value_or(metadata.description);
  incoming.playedMillis = update.playedTimeMillis.value_or(metadata.totalTimePlayedMillis);
  incoming.modifiedUtcMicros = NowMicros();
  incoming.data = std::move(data);

  SavedGameRecord record =
      store_.Load(metadata.filename).value_or(SavedGameRecord{metadata.filename, 0, {}, std::nullopt});
  // Two copies opened at version 3: the first commit matches and makes it 4; the second still
  // carries 3, so it goes to unmerged and the version stays 4.
  if (record.version == metadata.openedVersion) {
    record.current = std::move(incoming);
    ++record.version;
  } else {
    // Someone committed since this copy was opened: keep both rather than lose either.
    if (record.unmerged)
      Debug::LogWarning(Str("Saved game \"", record.name, "\": an older unsettled version \"",
                            record.unmerged->description, "\" is replaced by a newer one"));
    Debug::LogWarning(Str("Saved game \"", record.name,
                          "\" changed since it was opened; this commit is kept as a conflict for the next open"));
    // The current version is untouched, so its number isn't raised. The commit still answers
    // Success, with metadata describing the current version and not the data just kept aside.
    record.unmerged = std::move(incoming);
  }
  if (const Status saved = store_.Save(record); !saved) {
    Debug::LogError(Str("Saved game \"", record.name, "\" not written: ", saved.Message()));
    return answer.Send(SavedGameRequestStatus::InternalError, metadata);
  }
  answer.Send(SavedGameRequestStatus::Success, ClosedMetadata(record));
}

void LocalSavedGames::ShowSelectSavedGameUI(const std::string& title, uint32_t maxDisplayedSavedGames,
                                            bool showCreateSaveUI, bool showDeleteSaveUI,
                                            Reply<SelectUIStatus, SavedGameMetadata> answer) {
  if (const auto gate = gate_(); gate != SavedGameRequestStatus::Success) return answer.Send(PickerStatusOf(gate), {});
  if (maxDisplayedSavedGames == 0) return answer.Send(SelectUIStatus::BadInputError, {});
  // One picker at a time; a second request is told UiBusy at once instead of being queued.
  if (pickerShowing_) return answer.Send(SelectUIStatus::UiBusy, {});

  std::vector<SavedGameRecord> records = store_.List();
  std::sort(records.begin(), records.end(), [](const SavedGameRecord& a, const SavedGameRecord& b) {
    // Newest first, and this must come before the cut below: with 12 games and a limit of 10, the
    // two oldest are left out. Equal times go by name, so the order doesn't change between calls.
    if (a.current.modifiedUtcMicros != b.current.modifiedUtcMicros)
      return a.current.modifiedUtcMicros > b.current.modifiedUtcMicros;
    return a.name < b.name;
  });
  if (records.size() > maxDisplayedSavedGames) records.resize(maxDisplayedSavedGames);

  // Shared with the delete button, so that the indices of the answer match the list as it stands.
  auto listed = std::make_shared<std::vector<SavedGameRecord>>(std::move(records));
  SavedGamePickerRequest request;
  request.title = title;
  request.allowCreate = showCreateSaveUI;
  request.allowDelete = showDeleteSaveUI;
  for (const auto& r : *listed) request.entries.push_back({r.name, r.current.description, r.current.modifiedUtcMicros});
  if (showDeleteSaveUI) {
    // Deletes while the picker stays open. After removing index 1 of A, B, C the list is A, C, so
    // index 1 now means C. An index past the end is ignored.
    request.deleteEntry = [alive = life_.Watch(), this, listed](size_t index) {
      if (alive.expired() || index >= listed->size()) return;
      store_.Remove((*listed)[index].name);
      listed->erase(listed->begin() + static_cast<std::ptrdiff_t>(index));
    };
  }
  // Set before the overlay is called, so even an immediate answer would find it set and clear it.
  pickerShowing_ = true;
  Services::Overlay().PickSavedGame(
      std::move(request), [alive = life_.Watch(), this, listed, answer, showCreateSaveUI](SavedGamePickerAnswer picked) {
        if (alive.expired()) return;
        // Cleared before the caller is answered, so its reply may open the picker again without
        // getting UiBusy.
        pickerShowing_ = false;
        switch (picked.kind) {
          case SavedGamePickerAnswer::Kind::Selected:
            // The index counts in the list after any deletions; one outside it is treated as if
            // the picker had been closed.
            if (picked.index < listed->size()) return answer.Call(SelectUIStatus::SavedGameSelected,
                                                                  ClosedMetadata((*listed)[picked.index]));
            return answer.Call(SelectUIStatus::UserClosedUI, {});
          case SavedGamePickerAnswer::Kind::CreateNew:
            // A new saved game: no name yet; the caller chooses one and opens it.
            if (showCreateSaveUI) return answer.Call(SelectUIStatus::SavedGameSelected, {});
            return answer.Call(SelectUIStatus::UserClosedUI, {});
          case SavedGamePickerAnswer::Kind::Closed:
            return answer.Call(SelectUIStatus::UserClosedUI, {});
        }
      });
}

// Gives no answer: a refusal by the gate leaves the game in place without telling the caller.
// Works by name alone, so the metadata needn't be open.
void LocalSavedGames::Delete(const SavedGameMetadata& metadata) {
  if (gate_() != SavedGameRequestStatus::Success) return;
  store_.Remove(metadata.filename);
}

}  // namespace qv
