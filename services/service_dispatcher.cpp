#include "services/service_dispatcher.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace qv {

namespace {
bool Leaving(const GameObject* go) {
  for (; go; go = go->parent())
    if (go->IsDestroyed()) return true;
  return false;
}
}  // namespace

bool Recipient::Reachable() const {
  if (!owned) return true;
  Object* o = id ? ObjectRegistry::Resolve(id) : nullptr;
  if (!o) return false;
  if (auto* c = dynamic_cast<Component*>(o)) return !c->IsDestroyed() && !Leaving(&c->gameObject());
  if (auto* go = dynamic_cast<GameObject*>(o)) return !Leaving(go);
  return true;
}

ServiceDispatcher* ServiceDispatcher::Current() {
  return World::current ? &World::current->GetSystem<ServiceDispatcher>() : nullptr;
}

void ServiceDispatcher::Post(Recipient to, std::function<void()> task, int afterFrames) {
  if (!task || !World::current) return;
  const uint64_t frames = static_cast<uint64_t>(std::max(afterFrames, 1));
  pending_.push_back({World::current->frame() + frames, 0.0, to, std::move(task)});
}

void ServiceDispatcher::PostAfterSeconds(Recipient to, std::function<void()> task, double seconds) {
  if (!task || !World::current) return;
  const double due = World::current->unscaledTime() + std::max(seconds, 0.0);
  pending_.push_back({World::current->frame() + 1, due, to, std::move(task)});
}

void ServiceDispatcher::Input(World& world) {
  if (pending_.empty()) return;
  // A tolerance so that a wait of exactly N frames' worth of seconds ends on frame N, whatever the
  // rounding of the summed frame steps.
  constexpr double kTimeTolerance = 1e-6;
  std::vector<Pending> due;
  std::vector<Pending> later;
  for (Pending& p : pending_) {
    const bool ready = p.dueFrame <= world.frame() && p.dueTime <= world.unscaledTime() + kTimeTolerance;
    (ready ? due : later).push_back(std::move(p));
  }
  // Answers queued by the tasks below land in pending_ after this swap and wait for a later frame.
  pending_ = std::move(later);
  for (Pending& p : due) {
    // Checked now, not when the answer was queued: the recipient may have gone at the end of any
    // frame in between.
    if (!p.to.Reachable()) continue;
    try {
      p.task();
    } catch (const std::exception& e) {
      std::string who = "a service handler";
      if (auto* c = dynamic_cast<Component*>(ObjectRegistry::Resolve(p.to.id))) who = c->gameObject().name;
      Debug::LogError(Str("Service answer to \"", who, "\" failed: ", e.what()));
    }
  }
}

}  // namespace qv
