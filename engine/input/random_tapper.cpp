#include "engine/input/random_tapper.h"

#include <algorithm>

#include "engine/core/random.h"

namespace qv {

void RandomTapper::Enable(Vector2 screenSize, const RandomTapperDef& def) {
  def_ = def;
  def_.intervalFrames = std::max(def_.intervalFrames, 1);
  def_.holdFrames = std::clamp(def_.holdFrames, 1, def_.intervalFrames);
  screenSize_ = screenSize;
  enabled_ = true;
  framesToNextTap_ = 0;
}

void RandomTapper::Disable() {
  enabled_ = false;
  framesToLift_ = 0;  // a held finger lifts in the next input phase
}

// The events are pushed in this input phase; the input system reads them in this frame if it runs
// later in the phase, otherwise in the next one. Either way every press is followed by its lift.
void RandomTapper::Input(World& world) {
  if (down_ && --framesToLift_ <= 0) {
    world.PushPointerEvent({PointerEvent::Type::Up, def_.finger, false, downAt_});
    down_ = false;
  }
  if (!enabled_) return;
  if (--framesToNextTap_ > 0 || down_) return;
  framesToNextTap_ = def_.intervalFrames;
  if (screenSize_.x <= 0.f || screenSize_.y <= 0.f) return;
  downAt_ = {Random::Range(0.f, screenSize_.x), Random::Range(0.f, screenSize_.y)};
  world.PushPointerEvent({PointerEvent::Type::Down, def_.finger, false, downAt_});
  down_ = true;
  framesToLift_ = def_.holdFrames;
  ++tapsStarted_;
}

}  // namespace qv
