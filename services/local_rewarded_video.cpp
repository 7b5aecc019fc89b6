/*
 * Runs one rewarded video at a time and reports its course to the registered listeners. Initialize
 * makes the configured placement ready; Show then announces the start, has the overlay play and,
 * on its answer, announces the result and that the placement is ready again. All news goes through
 * Broadcast, which posts it to the dispatcher rather than calling listeners directly. The showing_
 * flag spans the time from Show to the overlay's answer and keeps a second video out.
 */
#include "services/local_rewarded_video.h"

#include <algorithm>

#include "engine/core/log.h"
#include "services/services.h"

namespace qv {

std::string_view ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
  }
  return "?";
}

void LocalRewardedVideo::Initialize(const std::string& gameId, bool testMode) {
  if (initialized_) return;
  initialized_ = true;
  testMode_ = testMode;
  const ServiceConfig& config = Services::Config();
  // A different game id is only logged; the videos are initialised all the same.
  if (gameId != config.adGameId)
    Debug::LogWarning(Str("Rewarded videos: initialised with the game id \"", gameId, "\", configured is \"",
                          config.adGameId, "\""));
  const std::string placement = config.rewardedPlacementId;
  // Reaches only listeners added by now; one added later has to ask IsReady.
  Broadcast([placement](RewardedVideoListener& l) { l.OnVideoReady(placement); });
}

bool LocalRewardedVideo::IsReady(std::string_view placementId) const {
  return initialized_ && !showing_ && placementId == Services::Config().rewardedPlacementId;
}

void LocalRewardedVideo::AddListener(Component* listener) {
  if (!listener) return;
  if (!dynamic_cast<RewardedVideoListener*>(listener)) {
    Debug::LogError(Str("Rewarded videos: \"", listener->gameObject().name, "\" is not a video listener"));
    return;
  }
  // Entries of destroyed components are cleared first. A listener already in the list isn't added
  // again, so it hears each event once.
  std::erase_if(listeners_, [](const Ref<Component>& r) { return !r; });
  if (std::find(listeners_.begin(), listeners_.end(), Ref<Component>(listener)) == listeners_.end())
    listeners_.emplace_back(listener);
}

void LocalRewardedVideo::RemoveListener(Component* listener) {
  std::erase_if(listeners_, [&](const Ref<Component>& r) { return !r || r.id() == Ref<Component>(listener).id(); });
}

size_t LocalRewardedVideo::listenerCount() {
  std::erase_if(listeners_, [](const Ref<Component>& r) { return !r; });
  return listeners_.size();
}

// `tell` is copied into every post and runs after the caller has returned, so it must capture by
// value. Without a current dispatcher the news is dropped.
void LocalRewardedVideo::Broadcast(const std::function<void(RewardedVideoListener&)>& tell) {
  ServiceDispatcher* dispatcher = ServiceDispatcher::Current();
  if (!dispatcher) return;
  std::erase_if(listeners_, [](const Ref<Component>& r) { return !r; });
  for (const Ref<Component>& ref : listeners_) {
    // Each listener is looked up when the news arrives; one that is gone by then hears nothing.
    dispatcher->Post(Recipient::Of(ref.Get()), [ref, tell] {
      if (auto* l = dynamic_cast<RewardedVideoListener*>(ref.Get())) tell(*l);
    });
  }
}

void LocalRewardedVideo::Refuse(const std::string& placementId, const std::string& why) {
  Debug::LogWarning(Str("Rewarded videos: ", why));
  // Error and finish share one post, so each listener hears the reason before the Failed result.
  // showing_ stays as it is: refusing a second Show doesn't end the video that is playing.
  Broadcast([why, placementId](RewardedVideoListener& l) {
    l.OnVideoError(why);
    l.OnVideoFinish(placementId, ShowResult::Failed);
  });
}

void LocalRewardedVideo::Show(const std::string& placementId) {
  if (!initialized_) return Refuse(placementId, "not initialised");
  const std::string placement = placementId;
  if (placement != Services::Config().rewardedPlacementId)
    return Refuse(placement, Str("no placement \"", placement, "\""));
  if (showing_) return Refuse(placement, "a video is already showing");
  // Set before the overlay is asked, so any further Show is refused until the answer clears it.
  showing_ = true;
  Broadcast([placement](RewardedVideoListener& l) { l.OnVideoStart(placement); });
  Services::Overlay().PlayVideo({placement, kVideoSeconds, testMode_},
                                [alive = life_.Watch(), this, placement](VideoOutcome outcome) {
                                  if (alive.expired()) return;
                                  // Cleared before the news is posted, so a listener reacting to
                                  // the finish can already show the next video.
                                  showing_ = false;
                                  // Only a video watched to the end gives Finished; any other
                                  // outcome counts as Skipped and must not earn the reward.
                                  const ShowResult result =
                                      outcome == VideoOutcome::Finished ? ShowResult::Finished : ShowResult::Skipped;
                                  Broadcast([placement, result](RewardedVideoListener& l) {
                                    l.OnVideoFinish(placement, result);
                                  });
                                  Broadcast([placement](RewardedVideoListener& l) { l.OnVideoReady(placement); });
                                });
}

}  // namespace qv
