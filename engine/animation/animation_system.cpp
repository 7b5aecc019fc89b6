/*
 * Steps the registered animators in one pass and delivers the events their clips fire. An
 * animator's events are gathered in a shared buffer and delivered before the next animator is
 * stepped. Animators carry their own index into the list, so removal only blanks a slot, and
 * Compact closes the gaps outside the loop.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace qv {

void AnimationSystem::Add(Animator& animator) {
  if (animator.systemIndex_ != Animator::kNotRegistered) return;
  animator.systemIndex_ = animators_.size();
  animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  const size_t i = animator.systemIndex_;
  // The slot must point back at this animator, so a stale index cannot blank another's place.
  if (i == Animator::kNotRegistered || i >= animators_.size() || animators_[i] != &animator) return;
  // Blanked and not erased: a handler may remove animators mid-pass, and the indices must not
  // shift under the loop.
  animators_[i] = nullptr;
  animator.systemIndex_ = Animator::kNotRegistered;
  holes_ = true;
}

size_t AnimationSystem::animatorCount() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

bool AnimationSystem::FirstTime(std::string key) { return logged_.insert(std::move(key)).second; }

void AnimationSystem::Compact() {
  if (!holes_) return;
  size_t out = 0;
  for (Animator* a : animators_) {
    if (!a) continue;
    a->systemIndex_ = out;
    // `out` never passes the slot being read, so packing in place loses nothing.
    animators_[out++] = a;
  }
  animators_.resize(out);
  holes_ = false;
}

void AnimationSystem::Animate(World& /*world*/) {
  Compact();
  // Animators enabled by an event handler during this pass wait for the next frame.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i];
    if (!a || !a->isActiveAndEnabled()) continue;
    const float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    events_.clear();
    a->Step(dt, events_);
    if (events_.empty()) continue;
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Animator::FiredEvent& x, const Animator::FiredEvent& y) { return x.order < y.order; });
    // A handler may destroy the animator; the reference then yields null and its remaining events
    // are dropped.
    const Ref<Animator> ref(a);
    // Handlers cannot re-enter Animate, so the buffer stays put while they run.
    for (const auto& fired : events_) {
      Animator* live = ref.Get();
      if (!live) break;
      if (live->StillFiring(fired)) Deliver(*live, fired);
    }
  }
  events_.clear();
  Compact();
}

void AnimationSystem::Deliver(Animator& animator, const Animator::FiredEvent& fired) {
  GameObject& go = animator.gameObject();
  std::vector<Ref<Component>> receivers = std::move(receivers_);
  receivers.clear();
  // Collected as references first, since a handler may add or destroy components during the calls.
  for (const auto& c : go.components()) receivers.emplace_back(c.get());
  bool offered = false;
  for (const auto& r : receivers)
    if (Component* c = r.Get()) offered = c->CallMethod(fired.event->functionName, fired.event->args) || offered;
  if (!offered && FirstTime(Str(static_cast<const void*>(fired.clip), '|', fired.event->functionName)))
    Debug::LogWarning(Str("Animation event \"", fired.event->functionName, "\" of clip \"", fired.clip->name,
                          "\" on \"", go.name, "\": no component offers it"));
  receivers_ = std::move(receivers);
}

}  // namespace qv
