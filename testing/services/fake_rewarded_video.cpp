/*
 * Keeps a list of listener components and answers Show and SendReady by posting callbacks to them
 * through the current ServiceDispatcher. Show turns the scripted outcome into one callback that
 * makes its two calls in order, and Tell posts it once per listener.
 */
#include "testing/services/fake_rewarded_video.h"

#include <algorithm>

#include "services/service_dispatcher.h"

namespace qv {

void FakeRewardedVideo::Initialize(const std::string& gameId, bool testMode) {
  initializeCalls.push_back({gameId, testMode});
}

void FakeRewardedVideo::AddListener(Component* listener) {
  // A null pointer fails this cast too, so null and components without the listener interface are
  // both ignored.
  if (!dynamic_cast<RewardedVideoListener*>(listener)) return;
  // A second add of the same component changes nothing, so each event reaches it once.
  if (std::find(listeners_.begin(), listeners_.end(), Ref<Component>(listener)) == listeners_.end())
    listeners_.emplace_back(listener);
}

void FakeRewardedVideo::RemoveListener(Component* listener) {
  const ObjectId id = listener ? listener->id() : ObjectId{};
  std::erase_if(listeners_, [&](const Ref<Component>& r) { return r.id() == id; });
}

size_t FakeRewardedVideo::listenerCount() {
  std::erase_if(listeners_, [](const Ref<Component>& r) { return !r; });
  return listeners_.size();
}

void FakeRewardedVideo::Tell(int afterFrames, std::function<void(RewardedVideoListener&)> tell) {
  ServiceDispatcher* d = ServiceDispatcher::Current();
  // With no dispatcher the event is dropped, although Show has already recorded the placement.
  if (!d) return;
  for (const Ref<Component>& ref : listeners_)
    d->Post(Recipient::Of(ref.Get()), [ref, tell] {
      // The reference is resolved on the delivery frame, not when posting, because the listener
      // may be destroyed in between.
      if (auto* l = dynamic_cast<RewardedVideoListener*>(ref.Get())) tell(*l);
    }, afterFrames);
}

void FakeRewardedVideo::SendReady(const std::string& placementId, int afterFrames) {
  Tell(afterFrames, [placementId](RewardedVideoListener& l) { l.OnVideoReady(placementId); });
}

void FakeRewardedVideo::Show(const std::string& placementId) {
  shows.push_back(placementId);
  switch (show.outcome) {
    case Scripted::Success:
    case Scripted::Cancel: {
      const ShowResult result = show.outcome == Scripted::Success ? ShowResult::Finished : ShowResult::Skipped;
      Tell(show.afterFrames, [placementId, result](RewardedVideoListener& l) {
        l.OnVideoStart(placementId);
        l.OnVideoFinish(placementId, result);
      });
      return;
    }
    case Scripted::Failure:
      Tell(show.afterFrames, [placementId](RewardedVideoListener& l) {
        l.OnVideoError("scripted failure");
        l.OnVideoFinish(placementId, ShowResult::Failed);
      });
      return;
  }
}

}  // namespace qv
