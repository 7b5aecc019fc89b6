// The base of every behaviour and built-in part of an object. Components opt into the hooks they use
// by overriding them: created (Awake: other components may not exist yet), enabled, before the first
// update (Start: all exist), per frame, per fixed step, and on the way out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace qv {

class GameObject;
class Transform;
class World;
class Collider2D;
struct Collision2D;

/// The argument an animation clip event passes to the method it names.
struct EventArgs {
  std::string stringParameter;
  float floatParameter = 0.f;
  int intParameter = 0;
};

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  /// The object's tag.
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  /// Updates only; routines hosted here go on while disabled.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyPending_; }

  /// Shortcuts for the same lookups on this component's object.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // ---- Hooks. Override the ones the component needs; do not call the base version of
  // Update, LateUpdate or FixedUpdate (the base one takes the component off that list).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() { hooks_ &= ~kUpdateHook; }
  virtual void LateUpdate() { hooks_ &= ~kLateUpdateHook; }
  virtual void FixedUpdate() { hooks_ &= ~kFixedUpdateHook; }
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

  // ---- Routines hosted by this component.
  /// Runs the routine's first step now. Empty handle if it finished there, or if this object is
  /// inactive (the routine is then not run at all, with a log line).
  RoutineHandle StartRoutine(Routine routine);
  /// Ends the routine where it waits; empty, finished or stale handles are ignored.
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRunning(RoutineHandle handle) const;

  // ---- Methods that animation events (and timed invokes) call by name.
  using Method = std::function<void(const EventArgs&)>;
  /// Offers a public method under a name for animation clip events.
  void ExposeMethod(std::string methodName, Method method);
  void ExposeMethod(std::string methodName, std::function<void()> method);
  /// Calls the method of that name if this component offers it.
  bool CallMethod(std::string_view methodName, const EventArgs& args = {});
  /// Calls the named method after `seconds` of scaled time, hosted here.
  void Invoke(std::string methodName, float seconds);

  /// For an engine system's per-frame pass: what that pass found this component to be, cached once
  /// (a component's type never changes), so that the pass need not test its type every frame.
  /// 0 means not looked at yet; the drawing pass owns the values.
  uint8_t passKind = 0;

 private:
  friend class GameObject;
  friend class World;
  static constexpr uint8_t kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4;

  GameObject* gameObject_ = nullptr;
  std::vector<std::pair<std::string, Method>> methods_;
  // GameObject::As's answers: the type asked for and this component as that type (or null).
  struct CastMemo {
    const std::type_info* type = nullptr;
    void* result = nullptr;
  };
  static constexpr uint8_t kCastMemos = 4;
  CastMemo castMemo_[kCastMemos];
  uint8_t castNext_ = 0;
  size_t worldIndex_ = 0;
  uint64_t createdFrame_ = 0;
  uint8_t hooks_ = kUpdateHook | kLateUpdateHook | kFixedUpdateHook;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool waitingStart_ = false;  // in the world's list of those that may have Start
  bool live_ = false;  // OnEnable has run and OnDisable has not since
  bool destroyPending_ = false;
};

}  // namespace qv
