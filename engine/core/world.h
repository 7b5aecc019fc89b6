// The world steps one frame at a time in a fixed order: input, fixed steps (physics and its
// callbacks), Start and Update, routines, animation, LateUpdate, drawing, end-of-frame destruction
// and a pending scene load. Engine modules plug into the phases as systems.
#pragma once

#include <memory>
#include <typeinfo>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/vector.h"
#include "engine/routine/scheduler.h"

namespace qv {

class World;

/// An engine module's share of the frame (input, physics, animation, drawing, audio).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void Input(World&) {}
  /// One physics step of `dt` scaled seconds, then its buffered callbacks.
  virtual void FixedStep(World&, float /*dt*/) {}
  virtual void Animate(World&) {}
  virtual void Draw(World&) {}
  /// After drawing, e.g. audio mixing or reading the frame back.
  virtual void EndFrame(World&) {}
};

/// A raw pointer event as the platform delivers it; the input module turns these into the frame's
/// touches and mouse state. Positions in pixels from the bottom-left, y up.
struct PointerEvent {
  enum class Type { Down, Move, Up, Cancel };
  Type type = Type::Down;
  int finger = 0;      // 0 for the mouse's left button
  bool mouse = false;
  Vector2 pixel;
};

/// A turn of the mouse wheel: notches (y positive away from the user, x positive to the right) with
/// the pointer's position in pixels from the bottom-left, y up.
struct WheelEvent {
  Vector2 pixel;
  Vector2 notches;
};

class World {
 public:
  /// The world being run; set by the constructor, cleared by the destructor.
  static World* current;
  /// The logic step of one frame: fixed so that per-frame game steps behave the same everywhere.
  static constexpr float kFrameStep = 1.f / 60.f;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- The frame.
  void StepFrame(float dt = kFrameStep);
  uint64_t frame() const { return frame_; }
  double scaledTime() const { return scaledTime_; }
  double unscaledTime() const { return unscaledTime_; }

  // ---- Scenes.
  Scene& scene() { return *scene_; }
  /// Builds the named scene now (at start-up) instead of at the end of a frame.
  bool LoadSceneNow(std::string_view name);
  void RequestScene(std::string name, std::shared_ptr<bool> doneFlag);
  bool HasPendingScene() const { return pendingScene_.has_value(); }

  // ---- Building trees: components added while building are awakened by AwakeTree afterwards.
  struct BuildScope {
    explicit BuildScope(World& w) : world(w) { ++world.buildDepth_; }
    ~BuildScope() { --world.buildDepth_; }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    World& world;
  };
  bool building() const { return buildDepth_ > 0; }
  /// Awake on every component of each active object in tree order, then OnEnable.
  void AwakeTree(GameObject& root);

  // ---- Destruction.
  void Destroy(Object* object);
  void DestroyAfter(Object* object, float seconds);
  /// Runs the end-of-frame destruction now (tests, scene swaps).
  void FlushDestroyed();

  // ---- Routines.
  Scheduler& scheduler() { return scheduler_; }
  /// Rethrow exceptions escaping routines (tests) instead of logging them with their host.
  void SetRethrowRoutineErrors(bool rethrow) { rethrowErrors_ = rethrow; }

  // ---- Systems.
  template <class S>
  S& GetSystem() {
    for (auto& s : systems_)
      if (const EngineSystem& sys = *s; typeid(sys) == typeid(S)) return static_cast<S&>(*s);
    systems_.push_back(std::make_unique<S>());
    return static_cast<S&>(*systems_.back());
  }
  template <class S>
  S* FindSystem() {
    for (auto& s : systems_)
      if (const EngineSystem& sys = *s; typeid(sys) == typeid(S)) return static_cast<S*>(s.get());
    return nullptr;
  }

  // ---- Platform events.
  void PushPointerEvent(const PointerEvent& e) { pointerEvents_.push_back(e); }
  /// The events since the last input phase; the input system takes them.
  std::vector<PointerEvent> TakePointerEvents() { return std::exchange(pointerEvents_, {}); }
  void PushWheelEvent(const WheelEvent& e) { wheelEvents_.push_back(e); }
  std::vector<WheelEvent> TakeWheelEvents() { return std::exchange(wheelEvents_, {}); }
  void SendApplicationFocus(bool hasFocus);
  /// Going to the background and coming back. A resume answers a pause: one with no pause before
  /// it (the desktop also reports restoring a window that was only maximised) reaches nobody, and
  /// so does a second pause.
  void SendApplicationPause(bool paused);
  bool applicationPaused() const { return applicationPaused_; }
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// Whether a display or a screenshot wants this frame drawn.
  bool drawingWanted = false;

  /// Every component in creation order (null where removed); for systems that scan components.
  const std::vector<Component*>& allComponents() const { return components_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  void RegisterComponent(Component& c);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void PropagateActive(GameObject& go, bool parentActive);
  void RunFixedSteps();
  void RunStarts();
  void RunStartAndUpdate();
  void RunLateUpdate();
  void RunPass(std::vector<Component*>& list, uint8_t hook, void (Component::*call)());
  void RebuildPassLists();
  void JoinPassLists(const std::vector<Component*>& started);
  void WakeForStart(Component& c);
  void RunDelayedDestroys();
  void DestroyTreeCallbacks(GameObject& go);
  void ReleaseTree(GameObject& go);
  void DestroyComponentNow(Component& c);
  std::unique_ptr<GameObject> DetachFromParent(GameObject& go);
  void CompactComponents();
  void UnloadScene();
  void OnRoutineError(uint64_t host, std::exception_ptr error);

  std::unique_ptr<Scene> scene_;
  std::vector<Component*> components_;
  bool componentsHaveHoles_ = false;
  // Creation-ordered lists the frame's passes walk instead of every component: those still waiting
  // for Start (transforms never have it), and the started ones that may override Update,
  // LateUpdate and FixedUpdate (a component joins them at its Start). Rebuilt from components_
  // whenever components are freed.
  std::vector<Component*> waitingStart_;
  std::vector<Component*> updating_;
  std::vector<Component*> lateUpdating_;
  std::vector<Component*> fixedUpdating_;
  // RunStarts' own: those started, kept for the next pass, woken ahead of or behind its cursor.
  std::vector<Component*> justStarted_;
  std::vector<Component*> startsKept_;
  std::vector<Component*> startsAhead_;
  std::vector<Component*> startsNextPass_;
  size_t startCursor_ = 0;
  bool startsRunning_ = false;
  bool startsRebuilt_ = false;
  std::vector<ObjectId> pendingDestroy_;
  struct DelayedDestroy {
    ObjectId id;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroy_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<PointerEvent> pointerEvents_;
  std::vector<WheelEvent> wheelEvents_;
  Scheduler scheduler_;
  std::optional<std::string> pendingScene_;
  std::vector<std::shared_ptr<bool>> pendingSceneFlags_;
  uint64_t frame_ = 0;
  uint64_t fixedSteps_ = 0;
  double scaledTime_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  double sceneStartScaled_ = 0.0;
  double realtime_ = 0.0;
  int buildDepth_ = 0;
  bool rethrowErrors_ = false;
  bool quitRequested_ = false;
  bool applicationPaused_ = false;
};

}  // namespace qv
