/*
 * Runs the components of a scene through their lives and through each frame. components_ holds
 * them in creation order, and each component's worldIndex_ is its slot there, so the waiting and
 * update lists can be kept in that order by comparing indexes. RunStarts moves components from the
 * waiting list to the update lists, which RunPass then walks. Destruction only queues ids;
 * FlushDestroyed runs the callbacks, frees the objects, closes the gaps in components_ and
 * rebuilds the lists. Callbacks may re-enter nearly all of this, so state is set before a callback
 * is made and loops go by index or by Ref.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/routine/running_host.h"

namespace qv {

const SceneManager::Builder* FindSceneBuilder(std::string_view name);

World* World::current = nullptr;

namespace {
// Past this many fixed steps in one frame the backlog is dropped instead of spiralling.
constexpr int kMaxFixedStepsPerFrame = 8;
// Seconds of slack when summed times are compared, so rounding in the sums does not put a step or
// a delayed destruction off to the next frame.
constexpr double kFixedTolerance = 1e-9;
}  // namespace

World::World() : scene_(std::make_unique<Scene>("")) {
  assert(!current && "one World at a time");
  current = this;
  // The Time values are static and outlive a World, so a new one must put them back to their
  // starting state.
  Time::timeScale = 1.f;
  Time::deltaTime = 0.f;
  Time::unscaledDeltaTime = 0.f;
  Time::time = 0.f;
  Time::unscaledTime = 0.f;
  Time::fixedTime = 0.f;
  Time::realtimeSinceStartup = 0.f;
  Time::frameCount = 0;
  scheduler_.onError = [this](uint64_t host, std::exception_ptr e) { OnRoutineError(host, e); };
}

// The order matters: unloading runs OnDisable and OnDestroy, which may still use the routines, the
// systems and World::current, so these go afterwards.
World::~World() {
  UnloadScene();
  scheduler_.StopAll();
  systems_.clear();
  if (current == this) current = nullptr;
}

// ---------------------------------------------------------------- components and activity

// A transform is never awoken, so it never has Start; it waits for nothing.
void World::RegisterComponent(Component& c) {
  // The slot must be read before the push. Together with createdFrame_ it decides when Start
  // comes: RunStarts holds a component back until frame_ has passed the frame it was created in.
  c.worldIndex_ = components_.size();
  c.createdFrame_ = frame_;
  components_.push_back(&c);
  if (c.gameObject_->transform_ != &c) {
    c.waitingStart_ = true;
    waitingStart_.push_back(&c);  // the newest: last in creation order
  }
}

// A component leaves the Start list while it cannot have Start (not awoken, disabled or inactive)
// and comes back here when one of those changes. Inside RunStarts one that comes after the
// component being started still has its Start in that pass, as if it had waited in the list.
void World::WakeForStart(Component& c) {
  // waitingStart_ keeps a component from being listed twice, so calling this again for one already
  // waiting does nothing.
  if (c.started_ || c.waitingStart_ || c.gameObject_->transform_ == &c) return;
  c.waitingStart_ = true;
  auto byCreation = [](const Component* a, const Component* b) { return a->worldIndex_ < b->worldIndex_; };
  if (!startsRunning_) {
    // Outside RunStarts the list is sorted by worldIndex_, and a binary search finds the place:
    // waking 5 in a list of 3 and 7 gives 3, 5, 7.
    waitingStart_.insert(std::upper_bound(waitingStart_.begin(), waitingStart_.end(), &c, byCreation), &c);
  } else if (c.worldIndex_ > startCursor_) {
    // Kept latest first, so the next one to take is at the back.
    startsAhead_.insert(std::upper_bound(startsAhead_.begin(), startsAhead_.end(), &c,
                                         [](const Component* a, const Component* b) { return a->worldIndex_ > b->worldIndex_; }),
                        &c);
  } else {
    // Its turn in this pass has gone by; RunStarts sorts these into the list for the next pass
    // when it ends.
    startsNextPass_.push_back(&c);
  }
}

void World::RebuildPassLists() {
  waitingStart_.clear();
  updating_.clear();
  lateUpdating_.clear();
  fixedUpdating_.clear();
  for (Component* c : components_) {
    if (!c->started_) {
      // Disabled and inactive components are listed again too; the next RunStarts drops those that
      // still cannot start.
      c->waitingStart_ = c->gameObject_->transform_ != c;
      if (c->waitingStart_) waitingStart_.push_back(c);
      continue;
    }
    if (c->hooks_ & Component::kUpdateHook) updating_.push_back(c);
    if (c->hooks_ & Component::kLateUpdateHook) lateUpdating_.push_back(c);
    if (c->hooks_ & Component::kFixedUpdateHook) fixedUpdating_.push_back(c);
  }
  justStarted_.clear();  // a scene built inside a Start: those are in the lists now
  // Tells a RunStarts further up the call stack that its cursor and side lists no longer match, so
  // it must stop without swapping its own lists in.
  startsRebuilt_ = true;
  startsRunning_ = false;
}

// The update passes hold started components only, in creation order as the rest of the frame;
// those started by one RunStarts come in creation order too, so a merge keeps the order.
void World::JoinPassLists(const std::vector<Component*>& started) {
  auto join = [&](std::vector<Component*>& list, uint8_t hook) {
    const size_t old = list.size();
    for (Component* c : started)
      if (c->hooks_ & hook) list.push_back(c);
    // New entries were appended at the end, so a merge is needed only when the first of them is
    // older than the last one before it. With 2 and 9 in the list and 5 started, 9 is not below 5,
    // and the merge turns 2, 9, 5 into 2, 5, 9.
    if (old == 0 || old == list.size() || list[old - 1]->worldIndex_ < list[old]->worldIndex_) return;
    std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(old), list.end(),
                       [](const Component* a, const Component* b) { return a->worldIndex_ < b->worldIndex_; });
  };
  join(updating_, Component::kUpdateHook);
  join(lateUpdating_, Component::kLateUpdateHook);
  join(fixedUpdating_, Component::kFixedUpdateHook);
}

// Awake comes once even for a disabled component; OnEnable needs it enabled, active and not about
// to be destroyed. Those conditions are read after Awake because Awake may change them, and each
// flag is set before its callback so that a nested call does not repeat it.
void World::ActivateComponent(Component& c) {
  const RunningHost::Scope acting(c.id().Key());
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.enabled_ && !c.live_ && !c.destroyPending_ && c.gameObject_->activeInHierarchy_) {
    c.live_ = true;
    c.OnEnable();
  }
  WakeForStart(c);
}

void World::DeactivateComponent(Component& c) {
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  // Stopped after OnDisable, so a routine begun in that callback ends as well. This happens even
  // if the component was not live.
  scheduler_.StopAllForHost(c.id().Key());
}

// Recomputes activeInHierarchy_ downwards. It stops where the value does not change: below a child
// that is itself switched off, toggling the parent makes no difference. While building, only the
// flags are set, and AwakeTree makes the callbacks later.
void World::PropagateActive(GameObject& go, bool parentActive) {
  const bool now = parentActive && go.activeSelf_;
  if (now == go.activeInHierarchy_) return;
  go.activeInHierarchy_ = now;
  if (!building()) {
    // The size is read again each time round because a callback may add components.
    for (size_t i = 0; i < go.components_.size(); ++i) {
      Component& c = *go.components_[i];
      if (&c == go.transform_) continue;
      if (now) {
        ActivateComponent(c);
      } else {
        DeactivateComponent(c);
      }
      if (go.activeInHierarchy_ != now) return;  // a callback flipped it back; that call finished the job
    }
  } else if (now) {
    for (const auto& c : go.components_) WakeForStart(*c);  // one awoken before may have Start now
  }
  for (size_t i = 0; i < go.children_.size(); ++i) PropagateActive(*go.children_[i], now);
}

// Makes two passes so that every Awake in the tree has run before the first OnEnable, letting
// OnEnable count on its neighbours being set up. The objects are gathered first, parents before
// children, and held by Ref because a callback may destroy or deactivate some of them.
void World::AwakeTree(GameObject& root) {
  std::vector<GameObject*> order;
  auto collect = [&](auto&& self, GameObject& go) -> void {
    if (!go.activeInHierarchy_) return;
    order.push_back(&go);
    for (const auto& child : go.children_) self(self, *child);
  };
  collect(collect, root);
  std::vector<Ref<GameObject>> refs(order.begin(), order.end());
  for (auto& ref : refs) {
    GameObject* go = ref.Get();
    if (!go || !go->activeInHierarchy_) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      if (&c == go->transform_ || c.awoken_) continue;
      c.awoken_ = true;
      const RunningHost::Scope acting(c.id().Key());
      c.Awake();
    }
  }
  for (auto& ref : refs) {
    GameObject* go = ref.Get();
    if (!go || !go->activeInHierarchy_) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      if (&c == go->transform_) continue;
      // Also awakens a component that was added after the first pass had gone by its object.
      ActivateComponent(c);
    }
  }
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Object* object) {
  // Only marks the object and queues its id, so it stays usable until FlushDestroyed. The mark
  // makes a second request do nothing.
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroyPending_) return;
    go->destroyPending_ = true;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->destroyPending_) return;
    if (c == c->gameObject_->transform_) {
      Debug::LogError("A transform cannot be destroyed on its own; destroy its object");
      return;
    }
    c->destroyPending_ = true;
  }
  pendingDestroy_.push_back(object->id());
}

void World::DestroyAfter(Object* object, float seconds) {
  if (!object) return;
  if (seconds <= 0.f) {
    Destroy(object);
    return;
  }
  // Due on the scaled clock, so slow motion stretches the delay and a time scale of 0 holds it.
  // Asked for at 2.0 with 0.5 seconds, it goes at the end of the first frame to reach 2.5.
  delayedDestroy_.push_back({object->id(), scaledTime_ + seconds});
}

void World::RunDelayedDestroys() {
  if (delayedDestroy_.empty()) return;
  std::vector<DelayedDestroy> due;
  std::erase_if(delayedDestroy_, [&](const DelayedDestroy& d) {
    if (d.due > scaledTime_ + kFixedTolerance) return false;
    due.push_back(d);
    return true;
  });
  // An object that went before its time resolves to null, which Destroy ignores.
  for (const auto& d : due) Destroy(ObjectRegistry::Resolve(d.id));
}

// Children get their callbacks before the object's own components, and nothing is freed here, so
// OnDestroy can still reach the rest of the tree. A component that was never awoken gets no
// OnDestroy.
void World::DestroyTreeCallbacks(GameObject& go) {
  go.destroyPending_ = true;
  for (size_t i = 0; i < go.children_.size(); ++i) DestroyTreeCallbacks(*go.children_[i]);
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (&c == go.transform_) continue;
    c.destroyPending_ = true;
    if (c.live_) {
      c.live_ = false;
      c.OnDisable();
    }
    if (c.awoken_) {
      c.awoken_ = false;  // OnDestroy runs once
      c.OnDestroy();
    }
  }
}

// Stops routines and gives up the ids, but the memory stays until the owning pointer goes. Slots
// in components_ are set to null rather than erased, because erasing would shift the worldIndex_
// of later components.
void World::ReleaseTree(GameObject& go) {
  for (const auto& child : go.children_) ReleaseTree(*child);
  for (const auto& c : go.components_) {
    scheduler_.StopAllForHost(c->id().Key());
    components_[c->worldIndex_] = nullptr;
    c->ReleaseId();
  }
  componentsHaveHoles_ = true;
  go.ReleaseId();
}

// Hands ownership to the caller; dropping the result frees the object with its children. The
// object must be in its parent's list, or among the scene roots if it has no parent.
std::unique_ptr<GameObject> World::DetachFromParent(GameObject& go) {
  auto& list = go.parent_ ? go.parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &go; });
  assert(it != list.end());
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  return owned;
}

void World::DestroyComponentNow(Component& c) {
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  if (c.awoken_) {
    c.awoken_ = false;
    c.OnDestroy();
  }
  scheduler_.StopAllForHost(c.id().Key());
  components_[c.worldIndex_] = nullptr;
  componentsHaveHoles_ = true;
  c.ReleaseId();
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  // Frees the component, so this must come last: the callbacks and the lookups above still need
  // it.
  if (it != list.end()) list.erase(it);
}

void World::FlushDestroyed() {
  // Callbacks may destroy more objects. These land in a fresh queue and are handled by another
  // turn of the loop, in the same flush.
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectId> batch = std::exchange(pendingDestroy_, {});
    for (ObjectId id : batch) {
      Object* o = ObjectRegistry::Resolve(id);
      if (!o) continue;  // went with an ancestor
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyTreeCallbacks(*go);
        // The callbacks may have led to this object being freed already, so it is looked up again
        // before it is touched.
        if (!ObjectRegistry::Resolve(id)) continue;
        ReleaseTree(*go);
        std::unique_ptr<GameObject> owned = DetachFromParent(*go);
        owned.reset();
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyComponentNow(*c);
      }
    }
  }
  CompactComponents();
}

void World::CompactComponents() {
  if (!componentsHaveHoles_) return;
  size_t out = 0;
  // Closes the gaps in place and keeps the order: A, null, C becomes A at 0 and C at 1. Writing
  // during the walk works because out never gets ahead of the slot being read.
  for (Component* c : components_) {
    if (!c) continue;
    c->worldIndex_ = out;
    components_[out++] = c;
  }
  components_.resize(out);
  componentsHaveHoles_ = false;
  RebuildPassLists();  // they may name components that are gone
}

// ---------------------------------------------------------------- scenes

void World::UnloadScene() {
  auto& roots = scene_->roots_;
  // All roots get their callbacks before any is released, so OnDestroy in one tree can still reach
  // another.
  for (size_t i = 0; i < roots.size(); ++i) DestroyTreeCallbacks(*roots[i]);
  for (const auto& root : roots) ReleaseTree(*root);
  roots.clear();
  pendingDestroy_.clear();
  delayedDestroy_.clear();
  CompactComponents();
}

bool World::LoadSceneNow(std::string_view name) {
  const SceneManager::Builder* builder = FindSceneBuilder(name);
  // Checked before unloading, so an unknown name leaves the present scene running.
  if (!builder) {
    Debug::LogError(Str("Scene \"", name, "\" is not registered"));
    return false;
  }
  UnloadScene();
  scene_ = std::make_unique<Scene>(std::string(name));
  // Time::time and Time::fixedTime are measured from here, while scaledTime_ runs on across
  // scenes.
  sceneStartScaled_ = scaledTime_;
  Time::time = 0.f;
  {
    // The scope must close before AwakeTree, so that objects created inside Awake are not treated
    // as still being built.
    BuildScope scope(*this);
    (*builder)();
  }
  std::vector<Ref<GameObject>> roots;
  for (const auto& r : scene_->roots_) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (GameObject* go = r.Get()) AwakeTree(*go);
  return true;
}

void World::RequestScene(std::string name, std::shared_ptr<bool> doneFlag) {
  // A later request in the same frame replaces the name, while the flags of all requests are kept.
  pendingScene_ = std::move(name);
  if (doneFlag) pendingSceneFlags_.push_back(std::move(doneFlag));
}

// ---------------------------------------------------------------- the frame

void World::RunFixedSteps() {
  const float fixedDt = Time::fixedDeltaTime;
  int steps = 0;
  // Catches up with the scaled clock in whole steps and leaves the remainder for later frames.
  // With steps of 0.02 and frames of 1/60, the first frame runs none and the next five run one
  // each.
  while (fixedTime_ + fixedDt <= scaledTime_ + kFixedTolerance) {
    if (++steps > kMaxFixedStepsPerFrame) {
      // Skips the rest of the backlog: a frame of 1 second with steps of 0.02 runs 8 of them and
      // then counts as caught up.
      fixedTime_ = scaledTime_;
      break;
    }
    fixedTime_ += fixedDt;
    ++fixedSteps_;
    Time::deltaTime = fixedDt;
    Time::fixedTime = static_cast<float>(fixedTime_ - sceneStartScaled_);
    Time::time = Time::fixedTime;
    RunPass(fixedUpdating_, Component::kFixedUpdateHook, &Component::FixedUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this, fixedDt);
    scheduler_.clock.fixedSteps = fixedSteps_;
    scheduler_.RunFixedStepPass();
  }
}

// Only components that may have Start are looked at, in creation order: those that cannot have
// it yet because they were created this frame stay in the list; inactive, disabled and unawoken
// ones leave it until that changes (WakeForStart).
void World::RunStarts() {
  if (waitingStart_.empty()) return;
  justStarted_.clear();
  startsKept_.clear();
  startsAhead_.clear();
  startsNextPass_.clear();
  startsRunning_ = true;
  startsRebuilt_ = false;
  size_t i = 0;
  while (!startsRebuilt_) {
    // The next in creation order: from the list, or one woken during this pass after the cursor.
    Component* c = nullptr;
    // Takes the older of the two candidates. If 3 and 7 wait and the Start of 3 enables 5, then 5
    // is taken before 7; had it enabled 2, that one would wait for the next pass.
    const bool fromList = i < waitingStart_.size() &&
                          (startsAhead_.empty() || waitingStart_[i]->worldIndex_ < startsAhead_.back()->worldIndex_);
    if (fromList) {
      c = waitingStart_[i++];
    } else if (!startsAhead_.empty()) {
      c = startsAhead_.back();
      startsAhead_.pop_back();
    } else {
      break;
    }
    startCursor_ = c->worldIndex_;
    if (c->started_) {
      c->waitingStart_ = false;
      continue;
    }
    if (!c->awoken_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) {
      c->waitingStart_ = false;
      continue;
    }
    if (c->createdFrame_ >= frame_) {
      startsKept_.push_back(c);
      continue;
    }
    c->waitingStart_ = false;
    // Set before the call, so that disabling and enabling itself inside Start does not queue the
    // component again.
    c->started_ = true;
    justStarted_.push_back(c);
    const RunningHost::Scope acting(c->id().Key());
    c->Start();
  }
  startsRunning_ = false;
  // A scene built inside a Start rebuilt the list from the components that are left.
  if (startsRebuilt_) return;
  if (!startsNextPass_.empty()) {
    const auto byCreation = [](const Component* a, const Component* b) { return a->worldIndex_ < b->worldIndex_; };
    std::sort(startsNextPass_.begin(), startsNextPass_.end(), byCreation);
    const size_t kept = startsKept_.size();
    startsKept_.insert(startsKept_.end(), startsNextPass_.begin(), startsNextPass_.end());
    std::inplace_merge(startsKept_.begin(), startsKept_.begin() + static_cast<std::ptrdiff_t>(kept), startsKept_.end(),
                       byCreation);
  }
  waitingStart_.swap(startsKept_);
  JoinPassLists(justStarted_);
}

// Components whose hook turns out to be the base one (it takes them off) leave the list.
void World::RunPass(std::vector<Component*>& list, uint8_t hook, void (Component::*call)()) {
  const size_t n = list.size();
  bool dropped = false;
  // (A scene swapped inside the pass rebuilds the list; the bound keeps to what is left.)
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Component* c = list[i];
    // Disabled or inactive components are skipped but stay listed, so they resume in their old
    // place without any change to the list.
    if (!c || !c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
    if (c->hooks_ & hook) {
      const RunningHost::Scope acting(c->id().Key());
      (c->*call)();
    }
    if (!(c->hooks_ & hook)) {
      // Cleared rather than erased, to keep the indexes steady during the walk.
      list[i] = nullptr;
      dropped = true;
    }
  }
  if (dropped) std::erase(list, nullptr);
}

void World::RunStartAndUpdate() {
  RunStarts();
  RunPass(updating_, Component::kUpdateHook, &Component::Update);
}

void World::RunLateUpdate() { RunPass(lateUpdating_, Component::kLateUpdateHook, &Component::LateUpdate); }

void World::StepFrame(float dt) {
  current = this;
  ++frame_;
  const float scaledDt = dt * Time::timeScale;
  scaledTime_ += scaledDt;
  unscaledTime_ += dt;
  Time::frameCount = static_cast<int>(frame_);
  Time::unscaledDeltaTime = dt;
  Time::unscaledTime = static_cast<float>(unscaledTime_);
  Time::realtimeSinceStartup = static_cast<float>(unscaledTime_);
  scheduler_.clock = {scaledTime_, unscaledTime_, frame_, fixedSteps_};

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Input(*this);
  RunStarts();  // Start comes before a component's first FixedUpdate too
  RunFixedSteps();

  // The fixed steps left their own values in Time, so the frame's values are set before Update.
  Time::deltaTime = scaledDt;
  Time::time = static_cast<float>(scaledTime_ - sceneStartScaled_);
  RunStartAndUpdate();
  scheduler_.RunFramePass();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate(*this);
  RunLateUpdate();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Draw(*this);
  scheduler_.RunEndOfFramePass();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame(*this);

  // Comes before the flush, so that what falls due in this frame is also freed in it.
  RunDelayedDestroys();
  FlushDestroyed();
  if (pendingScene_) {
    std::string name = std::move(*pendingScene_);
    // Emptied before loading, so a scene requested by an Awake in the new one stays pending until
    // the end of the next frame.
    pendingScene_.reset();
    LoadSceneNow(name);
    for (auto& flag : pendingSceneFlags_) *flag = true;
    pendingSceneFlags_.clear();
  }
}

// ---------------------------------------------------------------- platform events

void World::SendApplicationFocus(bool hasFocus) {
  // The count is fixed beforehand: components added by these callbacks are not told.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && c->live_) c->OnApplicationFocus(hasFocus);
}

void World::SendApplicationPause(bool paused) {
  if (paused == applicationPaused_) return;
  applicationPaused_ = paused;
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && c->live_) c->OnApplicationPause(paused);
}

void World::OnRoutineError(uint64_t host, std::exception_ptr error) {
  if (rethrowErrors_) std::rethrow_exception(error);
  // Splits the host key back into the two halves of an id, low 32 bits first: 0x0000000200000005
  // gives 5 and 2.
  const ObjectId id{static_cast<uint32_t>(host & 0xffffffffu), static_cast<uint32_t>(host >> 32)};
  std::string where = "?";
  if (auto* c = dynamic_cast<Component*>(ObjectRegistry::Resolve(id))) where = c->gameObject().name;
  try {
    // An exception_ptr cannot be inspected directly; throwing it again is how its message is
    // reached.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Debug::LogError(Str("Routine on \"", where, "\" failed: ", e.what()));
  } catch (...) {
    Debug::LogError(Str("Routine on \"", where, "\" failed"));
  }
}

}  // namespace qv
