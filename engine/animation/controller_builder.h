// Builds an animator controller in C++: parameters, then per layer its states and transitions.
// Calls that qualify something (Speed, When..., ExitTime) apply to the state or transition added
// last. Names are resolved in Build, so a transition may name a state added after it; mistakes are
// logged there and the faulty part left out.
//   ControllerBuilder("Turnip").Int("State").Float("GrowTime", 1.f)
//     .State("Seed", seedClip).State("Watered1", growClip).SpeedParameter("GrowTime")
//     .Transition("Seed", "Watered1").WhenEquals("State", 2)
//     .Build();
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"

namespace qv {

class ControllerBuilder {
 public:
  /// Starts with one layer, "Base Layer".
  explicit ControllerBuilder(std::string name);

  // ---- Parameters.
  ControllerBuilder& Int(std::string name, int defaultValue = 0);
  ControllerBuilder& Float(std::string name, float defaultValue = 0.f);
  ControllerBuilder& Bool(std::string name, bool defaultValue = false);
  ControllerBuilder& Trigger(std::string name);

  // ---- Layers and states. States go on the layer opened last.
  ControllerBuilder& Layer(std::string name);
  /// The layer's first state is its default unless DefaultState names another.
  ControllerBuilder& State(std::string name, const AnimationClip* clip);
  /// A clip of this controller's own.
  ControllerBuilder& State(std::string name, AnimationClip clip);
  ControllerBuilder& Speed(float speed);
  ControllerBuilder& SpeedParameter(std::string floatParameter);
  ControllerBuilder& DefaultState(std::string name);

  // ---- Transitions on the current layer.
  ControllerBuilder& Transition(std::string from, std::string to);
  ControllerBuilder& AnyStateTransition(std::string to);
  ControllerBuilder& When(std::string parameter, ConditionMode mode, float threshold = 0.f);
  ControllerBuilder& WhenEquals(std::string intParameter, int value);
  ControllerBuilder& WhenNotEqual(std::string intParameter, int value);
  ControllerBuilder& WhenGreater(std::string parameter, float value);
  ControllerBuilder& WhenLess(std::string parameter, float value);
  ControllerBuilder& WhenTrue(std::string boolParameter);
  ControllerBuilder& WhenFalse(std::string boolParameter);
  ControllerBuilder& WhenTrigger(std::string triggerParameter);
  /// Also wait for the source state's normalised progress to reach `normalizedTime`.
  ControllerBuilder& ExitTime(float normalizedTime);
  ControllerBuilder& CanTransitionToSelf(bool value = true);

  std::unique_ptr<AnimatorController> Build();

 private:
  struct PendingCondition {
    std::string parameter;
    ConditionMode mode;
    float threshold;
  };
  struct PendingTransition {
    std::string from;  // empty: any state
    std::string to;
    bool fromAny = false;
    std::vector<PendingCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;
    bool canTransitionToSelf = false;
  };
  struct PendingState {
    std::string name;
    const AnimationClip* clip = nullptr;
    std::unique_ptr<AnimationClip> ownedClip;
    float speed = 1.f;
    std::string speedParameter;
  };
  struct PendingLayer {
    std::string name;
    std::vector<PendingState> states;
    std::vector<PendingTransition> transitions;
    std::string defaultState;
  };

  PendingLayer& layer() { return layers_.back(); }
  PendingTransition* LastTransition(const char* call);

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<PendingLayer> layers_;
};

}  // namespace qv
