// An animator controller: the state machine an Animator runs. Layers of states (each playing one
// clip), the parameters game code sets, and the transitions those parameters and the clips' progress
// drive. Plain data, shared by every animator that uses it; built by ControllerBuilder and
// registered as a resource by path.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace qv {

enum class AnimatorParameterType { Int, Float, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Int;
  /// The value a fresh animator starts with (bools and triggers: non-zero is set).
  float defaultValue = 0.f;
};

enum class ConditionMode {
  If,        // bool true, trigger set
  IfNot,     // bool false
  Greater,   // int or float
  Less,      // int or float
  Equals,    // int
  NotEqual,  // int
};

struct TransitionCondition {
  ConditionMode mode = ConditionMode::If;
  int parameter = -1;  // index into AnimatorController::parameters
  float threshold = 0.f;
};

/// Instant (no blending): once its conditions hold, the destination state starts in the same frame.
struct AnimatorTransition {
  int destination = -1;  // index into the layer's states
  std::vector<TransitionCondition> conditions;
  /// With an exit time the transition also waits for the source state's progress (normalised
  /// time, counted from where the state was entered and in the direction it plays) to reach it.
  bool hasExitTime = false;
  float exitTime = 1.f;
  /// Transitions from any state skip the state they lead to unless this is set.
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  /// May be null: the state then poses nothing and lasts 0 seconds.
  const AnimationClip* clip = nullptr;
  int clipIndex = -1;  // into AnimatorController::animationClips
  /// Negative plays the clip backwards; zero holds it.
  float speed = 1.f;
  /// A float parameter multiplying `speed`; -1 for none.
  int speedParameter = -1;
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  int defaultState = 0;
  /// Checked before the current state's own transitions, in order.
  std::vector<AnimatorTransition> anyStateTransitions;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorLayer> layers;
  std::vector<AnimatorParameter> parameters;
  /// Every clip the states play, each once, in the order the states first name them.
  std::vector<const AnimationClip*> animationClips;
  /// Clips built for this controller alone (the states point into them).
  std::vector<std::unique_ptr<AnimationClip>> ownedClips;

  /// -1 when there is none.
  int FindParameter(std::string_view parameterName) const;
  int FindState(int layer, std::string_view stateName) const;
  int FindStateByHash(int layer, int stateHash) const;
  int FindLayer(std::string_view layerName) const;
};

/// The identifier game code may keep for a state name (FNV-1a of the name).
int StringToHash(std::string_view text);

}  // namespace qv
