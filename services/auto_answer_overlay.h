// The overlay of headless runs and tests: it shows nothing, answers every question as its script says
// after a set number of frames, and records what it was asked.
#pragma once

#include <optional>

#include "services/service_overlay.h"

namespace qv {

class AutoAnswerOverlay final : public ServiceOverlay {
 public:
  struct Script {
    bool acceptSignIn = true;
    VideoOutcome video = VideoOutcome::Finished;
    /// A skipped video is skipped after this many real seconds (or at its end, if sooner).
    float skipAfterSeconds = 1.f;
    SavedGamePickerAnswer picker{SavedGamePickerAnswer::Kind::Selected, 0};
    /// Delete this entry (when deleting is offered) before answering.
    std::optional<size_t> deleteBeforeAnswer;
    int answerAfterFrames = 1;
  };
  Script script;

  // What was asked, in order.
  std::vector<std::string> signInQuestions;
  std::vector<std::vector<LeaderboardView>> leaderboardsShown;
  std::vector<SavedGamePickerRequest> pickersShown;  // without their delete function
  std::vector<VideoRequest> videosPlayed;
  std::vector<std::string> toasts;

  void AskSignIn(const std::string& question, std::function<void(bool accepted)> answer) override;
  void ShowLeaderboards(std::vector<LeaderboardView> boards, std::function<void()> closed) override;
  void PickSavedGame(SavedGamePickerRequest request, std::function<void(SavedGamePickerAnswer)> answer) override;
  void PlayVideo(const VideoRequest& request, std::function<void(VideoOutcome)> answer) override;
  void ShowToast(const std::string& text) override;
};

}  // namespace qv
