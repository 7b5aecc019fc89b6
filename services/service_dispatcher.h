// Hands the services' answers to the game on the main thread in a later frame, as the phone's services
// do, and drops an answer whose recipient is gone by then, so no callback reaches a destroyed component.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace qv {

/// Who an answer is for: an object that must still exist when it arrives, or nobody in particular.
struct Recipient {
  ObjectId id;
  bool owned = false;  // false: a static handler that needs no object
  /// Whether the answer may still be delivered.
  /// Whether the answer may still be delivered: no owner needed, or the owner is there and not on its
  /// way out (destroyed and waiting for the end of the frame counts as gone).
  bool Reachable() const;
  static Recipient Of(const Object* object) { return {object ? object->id() : ObjectId{}, true}; }
  static Recipient Nobody() { return {}; }
};

class ServiceDispatcher final : public EngineSystem {
 public:
  /// The dispatcher of the running world; null when no world runs (the answer is then dropped).
  static ServiceDispatcher* Current();

  /// Runs `task` at the start of the frame `afterFrames` from now (at least the next one), if the
  /// recipient still exists then.
  void Post(Recipient to, std::function<void()> task, int afterFrames = 1);
  /// Runs `task` at the start of the first later frame at which `seconds` of unscaled time have passed.
  void PostAfterSeconds(Recipient to, std::function<void()> task, double seconds);

  size_t pendingCount() const { return pending_.size(); }

  void Input(World& world) override;

 private:
  struct Pending {
    uint64_t dueFrame = 0;
    double dueTime = 0.0;  // unscaled seconds; 0 when only the frame counts
    Recipient to;
    std::function<void()> task;
  };
  std::vector<Pending> pending_;  // in the order they were queued, which is the order they run
};

}  // namespace qv
