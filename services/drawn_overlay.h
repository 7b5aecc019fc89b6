// The overlay of the window mode: the sign-in question, the leaderboard list, the saved-game picker,
// the video stand-in (a countdown with a skip button) and toasts, drawn with the UI controls on
// canvases in front of the game. A panel that a scene change takes away answers no, closed or
// skipped, so every question still gets its one answer.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "services/service_overlay.h"

namespace qv {

class GameObject;

class DrawnServiceOverlay final : public ServiceOverlay {
 public:
  static constexpr float kToastSeconds = 3.f;
  /// Saved games listed at most, whatever the caller asks.
  static constexpr size_t kMaxPickerRows = 6;

  void AskSignIn(const std::string& question, std::function<void(bool accepted)> answer) override;
  void ShowLeaderboards(std::vector<LeaderboardView> boards, std::function<void()> closed) override;
  void PickSavedGame(SavedGamePickerRequest request, std::function<void(SavedGamePickerAnswer)> answer) override;
  void PlayVideo(const VideoRequest& request, std::function<void(VideoOutcome)> answer) override;
  void ShowToast(const std::string& text) override;

 private:
  std::vector<Ref<GameObject>> toasts_;
};

}  // namespace qv
