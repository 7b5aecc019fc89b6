/*
 * Records parameters, layers, states and transitions by name, then turns them into an
 * AnimatorController whose cross-references are indices. The chained calls append to pending
 * lists, and qualifiers change the last entry of the current layer, so call order matters. Build
 * works through the parameters first, then for each layer its states, default state and
 * transitions, because each step looks up indices made by the one before. Mistakes are logged
 * under the controller's name and the faulty piece is skipped, so Build still returns a
 * controller.
 */
#include "engine/animation/controller_builder.h"

#include <utility>

#include "engine/core/log.h"

namespace qv {

namespace {
constexpr const char* kBaseLayerName = "Base Layer";

// Tells whether a condition can test a parameter of this type. Floats have no equality test, and a
// trigger can be tested for being set but not for being unset.
bool ModeFits(ConditionMode mode, AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Int:
      return mode == ConditionMode::Equals || mode == ConditionMode::NotEqual || mode == ConditionMode::Greater ||
             mode == ConditionMode::Less;
    case AnimatorParameterType::Float:
      return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    case AnimatorParameterType::Bool:
      return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case AnimatorParameterType::Trigger:
      return mode == ConditionMode::If;
  }
  // Reached if the type holds a value outside the enumerators above; such a condition is refused.
  return false;
}
}  // namespace

// Pushing a layer here means layer(), which takes the last element, has one to return from the
// first call on.
ControllerBuilder::ControllerBuilder(std::string name) : name_(std::move(name)) { layers_.push_back({kBaseLayerName, {}, {}, {}}); }

ControllerBuilder& ControllerBuilder::Int(std::string name, int defaultValue) {
  // Every parameter type keeps its default as a float, so an int is exact up to 16777216; 16777217
  // would become 16777216.
  parameters_.push_back({std::move(name), AnimatorParameterType::Int, static_cast<float>(defaultValue)});
  return *this;
}
ControllerBuilder& ControllerBuilder::Float(std::string name, float defaultValue) {
  parameters_.push_back({std::move(name), AnimatorParameterType::Float, defaultValue});
  return *this;
}
ControllerBuilder& ControllerBuilder::Bool(std::string name, bool defaultValue) {
  parameters_.push_back({std::move(name), AnimatorParameterType::Bool, defaultValue ? 1.f : 0.f});
  return *this;
}
ControllerBuilder& ControllerBuilder::Trigger(std::string name) {
  parameters_.push_back({std::move(name), AnimatorParameterType::Trigger, 0.f});
  return *this;
}

ControllerBuilder& ControllerBuilder::Layer(std::string name) {
  // The base layer exists from the start; naming it first just renames it.
  if (layers_.size() == 1 && layers_[0].states.empty() && layers_[0].transitions.empty()) {
    // This also holds for repeated calls: Layer("A").Layer("B") with nothing between them leaves
    // one layer named "B". A default state named earlier is kept, as the test above does not look
    // at it.
    layers_[0].name = std::move(name);
  } else {
    layers_.push_back({std::move(name), {}, {}, {}});
  }
  return *this;
}

// The pointer is kept without taking ownership, so the clip must outlive the controller. It is
// used as it stands, with no Normalize.
ControllerBuilder& ControllerBuilder::State(std::string name, const AnimationClip* clip) {
  PendingState s;
  s.name = std::move(name);
  s.clip = clip;
  layer().states.push_back(std::move(s));
  return *this;
}

ControllerBuilder& ControllerBuilder::State(std::string name, AnimationClip clip) {
  PendingState s;
  s.name = std::move(name);
  // A clip assembled by hand gets the same pass here that ClipBuilder::Build gives.
  clip.Normalize();
  s.ownedClip = std::make_unique<AnimationClip>(std::move(clip));
  // The clip lives on the heap, so this pointer stays good when the pending state moves into the
  // vector and when ownership later passes to the controller.
  s.clip = s.ownedClip.get();
  layer().states.push_back(std::move(s));
  return *this;
}

ControllerBuilder& ControllerBuilder::Speed(float speed) {
  if (layer().states.empty()) {
    Debug::LogError(Str("Animator controller \"", name_, "\": Speed before any state"));
  } else {
    layer().states.back().speed = speed;
  }
  return *this;
}

ControllerBuilder& ControllerBuilder::SpeedParameter(std::string floatParameter) {
  if (layer().states.empty()) {
    Debug::LogError(Str("Animator controller \"", name_, "\": SpeedParameter before any state"));
  } else {
    layer().states.back().speedParameter = std::move(floatParameter);
  }
  return *this;
}

ControllerBuilder& ControllerBuilder::DefaultState(std::string name) {
  layer().defaultState = std::move(name);
  return *this;
}

ControllerBuilder& ControllerBuilder::Transition(std::string from, std::string to) {
  PendingTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  layer().transitions.push_back(std::move(t));
  return *this;
}

ControllerBuilder& ControllerBuilder::AnyStateTransition(std::string to) {
  PendingTransition t;
  t.fromAny = true;
  t.to = std::move(to);
  layer().transitions.push_back(std::move(t));
  return *this;
}

// Gives the qualifiers their target, or logs and returns null so that they do nothing. It looks at
// the current layer alone: straight after Layer opens a new one, When reports an error instead of
// changing a transition of the layer before. The pointer is good until the next transition is
// added.
ControllerBuilder::PendingTransition* ControllerBuilder::LastTransition(const char* call) {
  if (layer().transitions.empty()) {
    Debug::LogError(Str("Animator controller \"", name_, "\": ", call, " before any transition"));
    return nullptr;
  }
  return &layer().transitions.back();
}

// Each call adds one more condition to the same transition. The name and mode are checked in
// Build, so the parameter may be declared later in the chain.
ControllerBuilder& ControllerBuilder::When(std::string parameter, ConditionMode mode, float threshold) {
  if (auto* t = LastTransition("When")) t->conditions.push_back({std::move(parameter), mode, threshold});
  return *this;
}
ControllerBuilder& ControllerBuilder::WhenEquals(std::string intParameter, int value) {
  return When(std::move(intParameter), ConditionMode::Equals, static_cast<float>(value));
}
ControllerBuilder& ControllerBuilder::WhenNotEqual(std::string intParameter, int value) {
  return When(std::move(intParameter), ConditionMode::NotEqual, static_cast<float>(value));
}
ControllerBuilder& ControllerBuilder::WhenGreater(std::string parameter, float value) {
  return When(std::move(parameter), ConditionMode::Greater, value);
}
ControllerBuilder& ControllerBuilder::WhenLess(std::string parameter, float value) {
  return When(std::move(parameter), ConditionMode::Less, value);
}
ControllerBuilder& ControllerBuilder::WhenTrue(std::string boolParameter) {
  return When(std::move(boolParameter), ConditionMode::If);
}
ControllerBuilder& ControllerBuilder::WhenFalse(std::string boolParameter) {
  return When(std::move(boolParameter), ConditionMode::IfNot);
}
ControllerBuilder& ControllerBuilder::WhenTrigger(std::string triggerParameter) {
  return When(std::move(triggerParameter), ConditionMode::If);
}

ControllerBuilder& ControllerBuilder::ExitTime(float normalizedTime) {
  if (auto* t = LastTransition("ExitTime")) {
    t->hasExitTime = true;
    t->exitTime = normalizedTime;
  }
  return *this;
}

ControllerBuilder& ControllerBuilder::CanTransitionToSelf(bool value) {
  if (auto* t = LastTransition("CanTransitionToSelf")) t->canTransitionToSelf = value;
  return *this;
}

std::unique_ptr<AnimatorController> ControllerBuilder::Build() {
  auto c = std::make_unique<AnimatorController>();
  c->name = name_;
  auto fail = [&](const std::string& what) { Debug::LogError(Str("Animator controller \"", name_, "\": ", what)); };

  for (const auto& p : parameters_) {
    if (c->FindParameter(p.name) >= 0) {
      fail(Str("parameter \"", p.name, "\" declared twice; the first one counts"));
      continue;
    }
    c->parameters.push_back(p);
  }

  for (auto& pl : layers_) {
    AnimatorLayer layer;
    layer.name = pl.name;
    // Searches the states accepted so far. The same lookup therefore spots duplicates while states
    // are being added and, once all are in, resolves names for the default state and the
    // transitions.
    auto findState = [&](const std::string& n) {
      for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == n) return static_cast<int>(i);
      return -1;
    };
    for (auto& ps : pl.states) {
      if (findState(ps.name) >= 0) {
        fail(Str("state \"", ps.name, "\" appears twice on layer \"", pl.name, "\"; the first one counts"));
        continue;
      }
      AnimatorState s;
      s.name = ps.name;
      s.nameHash = StringToHash(ps.name);
      s.clip = ps.clip;
      s.speed = ps.speed;
      // Ownership moves to the controller, since the state's raw clip pointer must stay valid as
      // long as the controller is used.
      if (ps.ownedClip) c->ownedClips.push_back(std::move(ps.ownedClip));
      if (s.clip) {
        // States that share a clip share its index, compared by address across all layers: states
        // playing walk, idle, walk get 0, 1, 0. Two separate clips with equal contents get an
        // entry each.
        int index = -1;
        for (size_t i = 0; i < c->animationClips.size(); ++i)
          if (c->animationClips[i] == s.clip) index = static_cast<int>(i);
        if (index < 0) {
          index = static_cast<int>(c->animationClips.size());
          c->animationClips.push_back(s.clip);
        }
        s.clipIndex = index;
      }
      if (!ps.speedParameter.empty()) {
        const int p = c->FindParameter(ps.speedParameter);
        // On a mismatch the state is still added, just without a speed parameter.
        if (p < 0 || c->parameters[static_cast<size_t>(p)].type != AnimatorParameterType::Float) {
          fail(Str("state \"", ps.name, "\": speed parameter \"", ps.speedParameter, "\" is not a float parameter"));
        } else {
          s.speedParameter = p;
        }
      }
      layer.states.push_back(std::move(s));
    }
    if (!pl.defaultState.empty()) {
      const int d = findState(pl.defaultState);
      if (d < 0) {
        fail(Str("default state \"", pl.defaultState, "\" is not on layer \"", pl.name, "\""));
      } else {
        layer.defaultState = d;
      }
    }

    for (const auto& pt : pl.transitions) {
      const std::string where = Str("transition ", pt.fromAny ? std::string("Any State") : pt.from, " -> ", pt.to);
      AnimatorTransition t;
      t.destination = findState(pt.to);
      t.hasExitTime = pt.hasExitTime;
      t.exitTime = pt.exitTime;
      t.canTransitionToSelf = pt.canTransitionToSelf;
      // The -1 for Any State is never used as an index, because fromAny is tested before the
      // states are accessed below.
      const int from = pt.fromAny ? -1 : findState(pt.from);
      bool ok = t.destination >= 0 && (pt.fromAny || from >= 0);
      if (!ok) fail(Str(where, ": no such state on layer \"", pl.name, "\""));
      // Written as a negated comparison so that NaN is refused along with negative times. Values
      // above 1 pass.
      if (pt.hasExitTime && !(pt.exitTime >= 0.f)) {
        fail(Str(where, ": exit time ", pt.exitTime, " is not valid"));
        ok = false;
      }
      for (const auto& pc : pt.conditions) {
        const int p = c->FindParameter(pc.parameter);
        if (p < 0) {
          fail(Str(where, ": no parameter \"", pc.parameter, "\""));
          ok = false;
        } else if (!ModeFits(pc.mode, c->parameters[static_cast<size_t>(p)].type)) {
          fail(Str(where, ": the condition does not fit parameter \"", pc.parameter, "\"'s type"));
          ok = false;
        }
        // A faulty condition may be stored with index -1, but ok is then false and the whole
        // transition is dropped below. Going on lets one Build log every fault of the transition.
        t.conditions.push_back({pc.mode, p, pc.threshold});
      }
      if (!ok) continue;
      if (pt.fromAny) {
        layer.anyStateTransitions.push_back(std::move(t));
      } else {
        layer.states[static_cast<size_t>(from)].transitions.push_back(std::move(t));
      }
    }
    // A layer is added even if it has no states, so layer indices follow the order of the Layer
    // calls.
    c->layers.push_back(std::move(layer));
  }
  return c;
}

}  // namespace qv
