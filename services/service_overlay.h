// The screens the stand-in services show over the game: the sign-in question, the leaderboard list,
// the saved-game picker, the video stand-in and short toasts. The services ask through this interface,
// so that a drawn overlay and the headless auto-answer one are interchangeable.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

struct LeaderboardRow {
  int rank = 0;
  std::string player;
  int64_t score = 0;
  int64_t utcMicros = 0;  // when the score was reported
};

struct LeaderboardView {
  std::string title;
  std::vector<LeaderboardRow> rows;  // best first
};

struct SavedGamePickerEntry {
  std::string name;
  std::string description;
  int64_t modifiedUtcMicros = 0;
};

struct SavedGamePickerRequest {
  std::string title;
  std::vector<SavedGamePickerEntry> entries;  // most recent first, at most the asked number
  bool allowCreate = false;
  bool allowDelete = false;
  /// Deletes the entry at that index (offered only when allowDelete); the picker stays open.
  std::function<void(size_t index)> deleteEntry;
};

struct SavedGamePickerAnswer {
  enum class Kind { Selected, CreateNew, Closed };
  Kind kind = Kind::Closed;
  size_t index = 0;  // into the request's entries, for Selected
};

struct VideoRequest {
  std::string placementId;
  float seconds = 0.f;  // real seconds of the stand-in video
  bool testMode = false;
};

enum class VideoOutcome { Finished, Skipped };

/// Each question gets exactly one answer, on the main thread, in a later frame than the question.
class ServiceOverlay {
 public:
  virtual ~ServiceOverlay() = default;
  /// Asks whether to sign in as the local player.
  virtual void AskSignIn(const std::string& question, std::function<void(bool accepted)> answer) = 0;
  /// Lists the leaderboards; `closed` runs when the player closes the list.
  virtual void ShowLeaderboards(std::vector<LeaderboardView> boards, std::function<void()> closed) = 0;
  virtual void PickSavedGame(SavedGamePickerRequest request, std::function<void(SavedGamePickerAnswer)> answer) = 0;
  /// Plays the stand-in video: a countdown of request.seconds with a skip button.
  virtual void PlayVideo(const VideoRequest& request, std::function<void(VideoOutcome)> answer) = 0;
  /// A short message that goes away by itself.
  virtual void ShowToast(const std::string& text) = 0;
};

}  // namespace qv
