// The desktop's saved games: the saved-game client over files in the data folder (SavedGameStore),
// with the picker shown through the service overlay. Conflicts come from a commit made from a copy
// opened before another commit (two game windows on one data folder); the next open settles them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/life_token.h"
#include "services/saved_game_store.h"
#include "services/saved_games.h"

namespace qv {

class LocalSavedGames final : public SavedGameClient {
 public:
  /// `gate` tells why requests cannot be served now (not signed in, saved games not enabled): Success
  /// when they can.
  LocalSavedGames(std::string folder, std::function<SavedGameRequestStatus()> gate);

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

  const SavedGameStore& store() const { return store_; }

 private:
  static SavedGameMetadata ClosedMetadata(const SavedGameRecord& record);
  /// Settles a conflict by `strategy`; false if it had to be written and could not.
  bool Settle(SavedGameRecord& record, ConflictResolutionStrategy strategy) const;

  SavedGameStore store_;
  std::function<SavedGameRequestStatus()> gate_;
  bool pickerShowing_ = false;
  LifeToken life_;
};

}  // namespace qv
