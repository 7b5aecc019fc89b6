// A recording fake of the rewarded-video service: records initialisation and shows; a show answers
// start and then finish on the scripted frame (Success: Finished, Cancel: Skipped, Failure: an error
// and Failed).
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "services/rewarded_video.h"
#include "testing/services/scripted_answer.h"

namespace qv {

class FakeRewardedVideo final : public RewardedVideo {
 public:
  AnswerScript show;
  bool ready = true;  // what IsReady says once initialised

  struct InitializeCall {
    std::string gameId;
    bool testMode = false;
  };
  std::vector<InitializeCall> initializeCalls;
  std::vector<std::string> shows;

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override { return !initializeCalls.empty(); }
  bool IsReady(std::string_view) const override { return IsInitialized() && ready; }
  void AddListener(Component* listener) override;
  void RemoveListener(Component* listener) override;
  void Show(const std::string& placementId) override;

  /// Tells the listeners that `placementId` is ready, `afterFrames` from now.
  void SendReady(const std::string& placementId, int afterFrames = 1);
  /// The listeners still there.
  size_t listenerCount();

 private:
  void Tell(int afterFrames, std::function<void(RewardedVideoListener&)> tell);
  std::vector<Ref<Component>> listeners_;
};

}  // namespace qv
