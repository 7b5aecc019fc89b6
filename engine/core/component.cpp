/*
 * Turns changes of a component's enabled flag into paired OnEnable and OnDisable calls, and runs
 * its routines on the current world's scheduler under the component's id key. Named methods sit in
 * a small per-component table: CallMethod runs an entry at once, and Invoke reaches the same table
 * from a routine that waits first.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/routine/running_host.h"

namespace qv {

Component::Component() {
  if (World::current) createdFrame_ = World::current->frame();
}

Component::~Component() = default;

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  World* w = World::current;
  if (!w || !gameObject_) return;
  // Comes before the building check, so it also happens while the world is being built, when the
  // hooks below are held back.
  if (value) w->WakeForStart(*this);
  if (w->building()) return;
  if (value && gameObject_->activeInHierarchy() && awoken_ && !live_) {
    // Set before the hook runs: if OnEnable calls SetEnabled(false), the nested call sees a live
    // component and runs OnDisable, keeping the two paired.
    live_ = true;
    OnEnable();
  } else if (!value && live_) {
    live_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!routine) return {};
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Debug::LogWarning(Str("Routine not started: \"", gameObject_ ? gameObject_->name : std::string("?"),
                          "\" is inactive"));
    return {};
  }
  return World::current->scheduler().Start(id().Key(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (World::current) World::current->scheduler().Stop(handle);
}

void Component::StopAllRoutines() {
  if (World::current) World::current->scheduler().StopAllForHost(id().Key());
}

bool Component::IsRunning(RoutineHandle handle) const {
  return World::current && World::current->scheduler().IsRunning(handle);
}

void Component::ExposeMethod(std::string methodName, Method method) {
  // Replacing an entry of the same name keeps names unique, so CallMethod can stop at its first
  // match.
  for (auto& [n, m] : methods_) {
    if (n == methodName) {
      m = std::move(method);
      return;
    }
  }
  methods_.emplace_back(std::move(methodName), std::move(method));
}

void Component::ExposeMethod(std::string methodName, std::function<void()> method) {
  ExposeMethod(std::move(methodName), Method([m = std::move(method)](const EventArgs&) { m(); }));
}

bool Component::CallMethod(std::string_view methodName, const EventArgs& args) {
  for (auto& [n, m] : methods_) {
    if (n == methodName) {
      // Copy: the method may replace the table entry while it runs.
      Method call = m;
      const RunningHost::Scope acting(id().Key());
      call(args);
      return true;
    }
  }
  return false;
}

namespace {
Routine InvokeLater(Component* self, std::string methodName, float seconds) {
  // The component may be destroyed during the wait, so it is looked up again afterwards instead of
  // using self.
  Ref<Component> ref(self);
  co_await Wait(seconds);
  if (auto* c = ref.Get()) c->CallMethod(methodName);
}
}  // namespace

void Component::Invoke(std::string methodName, float seconds) {
  StartRoutine(InvokeLater(this, std::move(methodName), seconds));
}

}  // namespace qv
