// The desktop's rewarded videos: the configured placement becomes ready once initialised; showing it
// plays the overlay's stand-in (a countdown with a skip button) and reports Finished or Skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "services/life_token.h"
#include "services/rewarded_video.h"

namespace qv {

class LocalRewardedVideo final : public RewardedVideo {
 public:
  /// The stand-in video's length in real seconds.
  static constexpr float kVideoSeconds = 5.f;

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsReady(std::string_view placementId) const override;
  void AddListener(Component* listener) override;
  void RemoveListener(Component* listener) override;
  void Show(const std::string& placementId) override;

  size_t listenerCount();

 private:
  /// Tells every listener that is still there, in a later frame.
  void Broadcast(const std::function<void(RewardedVideoListener&)>& tell);
  void Refuse(const std::string& placementId, const std::string& why);

  bool initialized_ = false;
  bool testMode_ = false;
  bool showing_ = false;
  std::vector<Ref<Component>> listeners_;
  LifeToken life_;
};

}  // namespace qv
