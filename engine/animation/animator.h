// The component that plays an animator controller on its object: it keeps each layer's current state
// and time and the parameter values, and the animation system advances it once a frame.
//
// Time and events, as game code may rely on them:
// - Each frame (the Animate phase) a layer advances by deltaTime (or unscaledDeltaTime) times
//   `speed` times the state's speed times its speed parameter. Negative plays backwards, zero holds.
// - Clip events fire for event times t with previous < t <= current (backwards: current <= t <
//   previous). On a looping clip each pass is a cycle of its own: an event at 0 fires as a new
//   cycle begins, an event at the length as a cycle ends, each once per cycle. When a state is
//   entered (Play, a transition, the default state) the first advance also takes in its start
//   point, so an event at exactly the start fires then. Nothing fires while time stands still, and
//   at most kMaxCyclesPerFrame cycles of one loop are walked in a frame.
// - An event calls Component::CallMethod(name, args) on every component of the animator's own object
//   that offers the method (disabled ones too, as the platform does); a name no component offers is
//   logged once per clip and method.
// - The events of a frame are delivered after the pose is applied, in the order they were passed.
//   Delivery stops once the animator is disabled, deactivated or destroyed, and the rest of a layer's
//   events are dropped once that layer's state is changed by Play (or the controller swapped).
// - Transitions are checked after a layer advances: from any state first, then the current state's,
//   in order; at most one per layer per frame. The destination starts in that frame at its start
//   (its end when it plays backwards), and advances from the next frame.
// - A disabled animator keeps its pose and time and fires nothing; so does one on an inactive
//   object, and it goes on where it stopped when enabled again.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace qv {

class Animatable;
class AnimationSystem;

enum class AnimatorUpdateMode {
  Normal,        // scaled time: pauses with timeScale 0
  UnscaledTime,  // real frame time: menus that animate while the game is paused
};

struct AnimatorStateInfo {
  std::string name;
  int nameHash = 0;
  /// The clip position over its length, unwrapped: 2.25 is a quarter into a looping clip's third
  /// pass; a clip that does not loop holds its last pose past 1 while this keeps counting. Played
  /// backwards from its end it falls from 1.
  float normalizedTime = 0.f;
  /// The clip's length in seconds.
  float length = 0.f;
  /// The state's speed, and the speed parameter's value (1 without one).
  float speed = 1.f;
  float speedMultiplier = 1.f;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator final : public Component {
 public:
  /// Play's default time: keep the time if the state is already playing, else start it afresh.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
  static constexpr int kMaxCyclesPerFrame = 16;

  Animator() = default;
  ~Animator() override;

  /// Multiplies every state's speed.
  float speed = 1.f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // ---- Controller.
  /// Starts every layer in its default state and resets the parameters to their defaults.
  void SetController(const AnimatorController* controller);
  /// Loads the controller registered at that path; false (with a log line) when there is none.
  bool SetController(std::string_view resourcePath);
  const AnimatorController* controller() const { return controller_; }
  /// The controller, or an empty one when none is set; `animationClips` lists its clips.
  const AnimatorController& runtimeAnimatorController() const;

  // ---- Playing.
  /// Switches `layer` to the named state now and applies its pose (when active and enabled; else at
  /// the next Animate where it is). With a normalizedTime the state starts there, even if it is
  /// already playing; nothing fires for the skipped part. Layer -1: the first layer with the state.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = kKeepTime);
  void Play(int stateNameHash, int layer = 0, float normalizedTime = kKeepTime);
  bool HasState(int layer, int stateNameHash) const;
  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view layerName) const;

  // ---- Parameters. An unknown name or a mismatched type is logged once and ignored.
  void SetInteger(std::string_view parameterName, int value);
  void SetFloat(std::string_view parameterName, float value);
  void SetBool(std::string_view parameterName, bool value);
  /// Stays set until a transition that tests it is taken (or ResetTrigger).
  void SetTrigger(std::string_view parameterName);
  void ResetTrigger(std::string_view parameterName);
  int GetInteger(std::string_view parameterName) const;
  float GetFloat(std::string_view parameterName) const;
  /// Also reads a trigger: whether it is still set.
  bool GetBool(std::string_view parameterName) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;

  struct ParamValue {
    float f = 0.f;
    int i = 0;
    bool b = false;
  };
  struct LayerRuntime {
    int state = -1;
    double time = 0.0;  // seconds into the clip, unwrapped
    double entryTime = 0.0;
    bool entryPending = true;  // the first advance takes in the start point
    bool enteredBackward = false;
    uint32_t generation = 0;  // bumped on every state change
  };
  struct TrackBinding {
    Ref<Transform> target;
    Ref<Component> receiver;  // the component that took a sprite, colour or float
    Animatable* receiverInterface = nullptr;
    bool noReceiver = false;
  };
  struct RotationBinding {
    int trackOfAxis[3] = {-1, -1, -1};
    int firstTrack = -1;
    Vector3 baseEuler;
  };
  struct ClipBinding {
    bool bound = false;
    bool missing = false;  // some target path was not found
    std::vector<TrackBinding> tracks;
    std::vector<RotationBinding> rotations;
  };
  /// One event passed in this frame, in the system's buffer.
  struct FiredEvent {
    double order = 0.0;  // fraction of this frame's step at which it was passed
    int layer = 0;
    uint32_t generation = 0;
    uint32_t controllerGeneration = 0;
    const AnimationClip* clip = nullptr;
    const AnimationEvent* event = nullptr;
  };

  // The animation system's share.
  void Step(float frameDelta, std::vector<FiredEvent>& events);
  void ApplyPose();
  bool StillFiring(const FiredEvent& e) const;

  void ResetLayers();
  void PlayState(int layer, int state, float normalizedTime);
  void EnterState(int layer, int state, bool hasTime, float normalizedTime);
  float EffectiveSpeed(int layer) const;
  double NormalizedTime(int layer, double time) const;
  /// Normalised time counted in the direction the state was entered to play.
  double Progress(int layer, double time) const;
  void CollectEvents(int layer, double previous, double current, std::vector<FiredEvent>& events) const;
  void EvaluateTransitions(int layer, double previousTime, bool moved, bool firstAdvance);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  void Bind(int clipIndex, bool retryMissing);
  void SampleClip(const AnimationClip& clip, ClipBinding& binding, float clipTime);
  void SendToReceiver(TrackBinding& b, Transform& target, const AnimationTrack& track, float clipTime);
  ParamValue* Param(std::string_view parameterName, AnimatorParameterType type, const char* call);
  const ParamValue* Param(std::string_view parameterName, AnimatorParameterType type, const char* call) const;
  void Complain(std::string_view key, const std::string& message) const;

  const AnimatorController* controller_ = nullptr;
  uint32_t controllerGeneration_ = 0;
  std::vector<LayerRuntime> layers_;
  std::vector<ParamValue> params_;
  std::vector<ClipBinding> bindings_;  // by the controller's clip index
  bool retryBindings_ = false;
  size_t systemIndex_ = kNotRegistered;
  static constexpr size_t kNotRegistered = static_cast<size_t>(-1);
};

}  // namespace qv
