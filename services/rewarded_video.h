// The rewarded-video service as the game calls it: initialise with the advertising game id, register
// listener components, show a placement; the listeners hear ready, error, start and finish (with the
// result Finished, Skipped or Failed) in later frames.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace qv {

enum class ShowResult { Failed, Skipped, Finished };
std::string_view ShowResultName(ShowResult result);

/// Mixed into the components that listen (the main menu, the game-over overlay).
class RewardedVideoListener {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void OnVideoReady(const std::string& placementId) = 0;
  virtual void OnVideoError(const std::string& message) = 0;
  virtual void OnVideoStart(const std::string& placementId) = 0;
  virtual void OnVideoFinish(const std::string& placementId, ShowResult result) = 0;
};

class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;

  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady(std::string_view placementId) const = 0;

  /// Registers a component that is also a RewardedVideoListener. It is held by handle: once the
  /// component is gone it hears nothing and drops off the list. Adding it twice keeps one entry.
  virtual void AddListener(Component* listener) = 0;
  virtual void RemoveListener(Component* listener) = 0;

  /// Shows the placement. Every show ends with exactly one finish for its placement (Failed when it
  /// cannot be shown, with an error first).
  virtual void Show(const std::string& placementId) = 0;
};

}  // namespace qv
