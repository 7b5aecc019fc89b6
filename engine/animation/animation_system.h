// The engine system behind the Animate phase of the frame: it advances every active, enabled
// Animator, applies the poses and delivers the clip events to the animated objects' components.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"

namespace qv {

class AnimationSystem final : public EngineSystem {
 public:
  void Animate(World& world) override;

  /// Animators join in OnEnable and leave in OnDisable; one that joins during Animate starts in the
  /// next frame.
  void Add(Animator& animator);
  void Remove(Animator& animator);
  size_t animatorCount() const;

  /// True the first time a key is seen in this world: for log lines that would repeat every frame.
  bool FirstTime(std::string key);

 private:
  void Deliver(Animator& animator, const Animator::FiredEvent& fired);
  void Compact();

  std::vector<Animator*> animators_;
  bool holes_ = false;
  std::vector<Animator::FiredEvent> events_;
  std::vector<Ref<Component>> receivers_;
  std::set<std::string, std::less<>> logged_;
};

}  // namespace qv
