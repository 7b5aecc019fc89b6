/*
 * Runs an animator controller's state machine for one object and keeps its clock, parameters and
 * passed clip events. SetController sizes the per-controller arrays and enters each layer's
 * default state; after that, Step drives a frame: for each layer it collects the events between
 * the old and new time, moves the time, then checks transitions, and it applies the pose once at
 * the end. Play and transitions both change state through EnterState, which raises the layer's
 * generation. StillFiring compares that number and controllerGeneration_ with the copies in an
 * event to tell whether it is out of date.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"

namespace qv {

namespace {

const AnimatorController& EmptyController() {
  static const AnimatorController empty;
  return empty;
}

// Where a state was entered, for the events at its start point: a backwards entry at the end of
// a loop starts at its length (its events there fire), not at 0.
double EntryClipTime(const AnimationClip& clip, double time) {
  // The end is let through unwrapped: with length 2, a time of 2 stays 2 and matches events at 2.
  if (clip.length > 0.0 && time >= 0.0 && time <= clip.length) return time;
  return clip.PassTime(time);
}

}  // namespace

// The system's list holds raw pointers, so an animator that is still registered has to leave it
// before its memory goes.
Animator::~Animator() {
  if (systemIndex_ != kNotRegistered && World::current)
    if (auto* system = World::current->FindSystem<AnimationSystem>()) system->Remove(*this);
}

void Animator::OnEnable() {
  if (World::current) World::current->GetSystem<AnimationSystem>().Add(*this);
  // Children may have been added since the clips were bound.
  retryBindings_ = true;
}

void Animator::OnDisable() {
  if (World::current)
    if (auto* system = World::current->FindSystem<AnimationSystem>()) system->Remove(*this);
}

// The key is prefixed with the controller's name, so animators sharing a controller log a given
// problem once between them. Without a current world there is nothing to remember keys in, and
// every call logs.
void Animator::Complain(std::string_view key, const std::string& message) const {
  if (World::current) {
    const std::string fullKey = Str(controller_ ? controller_->name : std::string(), '|', key);
    if (!World::current->GetSystem<AnimationSystem>().FirstTime(fullKey)) return;
  }
  Debug::LogWarning(message);
}

// ---------------------------------------------------------------- controller

void Animator::SetController(const AnimatorController* controller) {
  // The controller is not owned and must outlive its use here.
  controller_ = controller;
  // ResetLayers restarts the layer generations, so a fresh default state has generation 1 both
  // before and after a swap. This counter is what tells events of the old controller apart.
  ++controllerGeneration_;
  bindings_.assign(controller ? controller->animationClips.size() : 0, ClipBinding{});
  params_.assign(controller ? controller->parameters.size() : 0, ParamValue{});
  for (size_t i = 0; i < params_.size(); ++i) {
    const float d = controller->parameters[i].defaultValue;
    // All three slots are filled whatever the type: a default of 2.6 gives f 2.6, i 3 and b true.
    // The setters later write only the slot of their own type.
    params_[i] = {d, static_cast<int>(std::lround(d)), d != 0.f};
  }
  // Has to come last: entering the default states reads params_ for the speed parameter and
  // indexes bindings_ by clip.
  ResetLayers();
}

bool Animator::SetController(std::string_view resourcePath) {
  const auto* c = Resources::Load<AnimatorController>(resourcePath);
  // On failure the current controller, its states and its parameters stay as they were.
  if (!c) return false;
  SetController(c);
  return true;
}

const AnimatorController& Animator::runtimeAnimatorController() const {
  return controller_ ? *controller_ : EmptyController();
}

void Animator::ResetLayers() {
  layers_.assign(controller_ ? controller_->layers.size() : 0, LayerRuntime{});
  for (size_t i = 0; i < layers_.size(); ++i) {
    const AnimatorLayer& layer = controller_->layers[i];
    // A layer without states keeps state -1, which Step and GetCurrentStateInfo test before they
    // index states. It would also give std::clamp an upper bound of -1, below its lower one.
    if (layer.states.empty()) continue;
    const int last = static_cast<int>(layer.states.size()) - 1;
    // An out-of-range default is pulled in: 5 with three states enters state 2.
    EnterState(static_cast<int>(i), std::clamp(layer.defaultState, 0, last), false, 0.f);
  }
}

int Animator::GetLayerIndex(std::string_view layerName) const {
  return controller_ ? controller_->FindLayer(layerName) : -1;
}

// ---------------------------------------------------------------- playing

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!controller_) {
    Complain("no controller", Str("Animator on \"", gameObject().name, "\": Play(\"", stateName, "\") without a controller"));
    return;
  }
  // Any negative layer searches them all from 0 up. A layer past the end makes the loop run zero
  // times and ends in the complaint below.
  const int first = layer < 0 ? 0 : layer;
  const int last = layer < 0 ? layerCount() - 1 : layer;
  for (int l = first; l <= last && l < layerCount(); ++l) {
    if (const int s = controller_->FindState(l, stateName); s >= 0) {
      PlayState(l, s, normalizedTime);
      return;
    }
  }
  Complain(Str("state ", layer, ' ', stateName),
           Str("Animator on \"", gameObject().name, "\": no state \"", stateName, "\" on layer ", layer,
               " of controller \"", controller_->name, "\""));
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  if (!controller_) {
    Complain("no controller", Str("Animator on \"", gameObject().name, "\": Play(", stateNameHash, ") without a controller"));
    return;
  }
  const int first = layer < 0 ? 0 : layer;
  const int last = layer < 0 ? layerCount() - 1 : layer;
  for (int l = first; l <= last && l < layerCount(); ++l) {
    // Same search as the overload by name, but comparing the stored nameHash.
    if (const int s = controller_->FindStateByHash(l, stateNameHash); s >= 0) {
      PlayState(l, s, normalizedTime);
      return;
    }
  }
  Complain(Str("hash ", layer, ' ', stateNameHash),
           Str("Animator on \"", gameObject().name, "\": no state with hash ", stateNameHash, " on layer ", layer,
               " of controller \"", controller_->name, "\""));
}

bool Animator::HasState(int layer, int stateNameHash) const {
  return controller_ && controller_->FindStateByHash(layer, stateNameHash) >= 0;
}

void Animator::PlayState(int layer, int state, float normalizedTime) {
  const bool keep = normalizedTime == kKeepTime;
  // kKeepTime is minus infinity and so not finite itself, which is why it is ruled out first. NaN
  // and plus infinity start the state at 0.
  if (!keep && !std::isfinite(normalizedTime)) {
    Complain("bad time", Str("Animator on \"", gameObject().name, "\": Play at normalised time ", normalizedTime,
                             "; starting at 0"));
    normalizedTime = 0.f;
  }
  // Leaves time and generation alone, so events already passed are still delivered. An explicit
  // time goes on to re-enter even the same state, which makes its undelivered events stale.
  if (keep && layers_[static_cast<size_t>(layer)].state == state) return;
  EnterState(layer, state, !keep, normalizedTime);
  // Only once live: a template's builder may play a state before the children its clips pose exist.
  if (systemIndex_ != kNotRegistered) ApplyPose();
}

// Both indices must be valid; the callers look them up or clamp them first, or take them from the
// controller's transitions.
void Animator::EnterState(int layer, int state, bool hasTime, float normalizedTime) {
  LayerRuntime& l = layers_[static_cast<size_t>(layer)];
  const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
  l.state = state;
  ++l.generation;
  const double length = s.clip ? s.clip->length : 0.0;
  // EffectiveSpeed reads l.state, so the new state must be stored before this. The direction is
  // fixed at entry: a later change of sign does not alter it, and Progress then runs back down.
  l.enteredBackward = EffectiveSpeed(layer) < 0.f;
  if (hasTime) {
    l.time = static_cast<double>(normalizedTime) * length;
  } else {
    l.time = l.enteredBackward ? length : 0.0;
  }
  // Kept apart from time, which moves on: NormalizedTime needs it for states without length,
  // CollectEvents for the events at the start point.
  l.entryTime = l.time;
  l.entryPending = true;
  if (s.clipIndex >= 0) {
    ClipBinding& b = bindings_[static_cast<size_t>(s.clipIndex)];
    // Each entry clears the marks, so a component added since the last one gets another chance to
    // receive the track.
    for (auto& t : b.tracks) t.noReceiver = false;
    if (b.bound && b.missing) Bind(s.clipIndex, true);
  }
}

// Needs a layer with a current state. The factors' signs combine: speed 2, state speed -0.5 and no
// parameter give -1, backwards. The multiplier comes from the float slot, which SetInteger does
// not write.
float Animator::EffectiveSpeed(int layer) const {
  const LayerRuntime& l = layers_[static_cast<size_t>(layer)];
  const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l.state)];
  const float multiplier = s.speedParameter >= 0 ? params_[static_cast<size_t>(s.speedParameter)].f : 1.f;
  return speed * s.speed * multiplier;
}

double Animator::NormalizedTime(int layer, double time) const {
  const LayerRuntime& l = layers_[static_cast<size_t>(layer)];
  const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l.state)];
  const double length = s.clip ? s.clip->length : 0.0;
  // Not wrapped: time 5 in a clip of length 2 gives 2.5.
  if (length > 0.0) return time / length;
  return time != l.entryTime ? 1.0 : 0.0;  // an empty state is over once it has been played at all
}

double Animator::Progress(int layer, double time) const {
  const LayerRuntime& l = layers_[static_cast<size_t>(layer)];
  const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l.state)];
  const double n = NormalizedTime(layer, time);
  const bool hasLength = s.clip && s.clip->length > 0.f;
  // Entered at the end of a clip of length 2, time 2 gives progress 0 and time 0.5 gives 0.75. A
  // state without length is not flipped, or it would count as finished on entry and unfinished
  // once played.
  return l.enteredBackward && hasLength ? 1.0 - n : n;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller_ || layer < 0 || layer >= layerCount()) {
    Complain(Str("info ", layer), Str("Animator on \"", gameObject().name, "\": no layer ", layer));
    return info;
  }
  const LayerRuntime& l = layers_[static_cast<size_t>(layer)];
  // A layer without states is no error: the default info is returned without a log line.
  if (l.state < 0) return info;
  const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l.state)];
  info.name = s.name;
  info.nameHash = s.nameHash;
  info.normalizedTime = static_cast<float>(NormalizedTime(layer, l.time));
  info.length = s.clip ? s.clip->length : 0.f;
  // The animator's own speed is in neither speed field; only EffectiveSpeed multiplies it in.
  info.speed = s.speed;
  info.speedMultiplier = s.speedParameter >= 0 ? params_[static_cast<size_t>(s.speedParameter)].f : 1.f;
  info.loop = s.clip && s.clip->loop;
  return info;
}

// ---------------------------------------------------------------- one frame

void Animator::Step(float frameDelta, std::vector<FiredEvent>& events) {
  if (!controller_) return;
  if (retryBindings_) {
    retryBindings_ = false;
    for (size_t i = 0; i < bindings_.size(); ++i)
      if (bindings_[i].bound && bindings_[i].missing) Bind(static_cast<int>(i), true);
  }
  for (int i = 0; i < layerCount(); ++i) {
    LayerRuntime& l = layers_[static_cast<size_t>(i)];
    if (l.state < 0) continue;
    // Read per layer and per frame, so a changed speed or speed parameter counts from the next
    // step.
    const double delta = static_cast<double>(frameDelta) * EffectiveSpeed(i);
    const double previous = l.time;
    // An infinite or NaN speed holds the layer for this frame instead of spoiling its time for
    // good.
    const bool moved = delta != 0.0 && std::isfinite(delta);
    // Earlier layers' events are already in the buffer; this marks where this layer's begin.
    const size_t firstEvent = events.size();
    bool firstAdvance = false;
    if (moved) {
      // Must run before entryPending is cleared and before a transition replaces the state whose
      // clip is read here.
      CollectEvents(i, previous, previous + delta, events);
      l.time = previous + delta;
      firstAdvance = l.entryPending;
      l.entryPending = false;
    }
    EvaluateTransitions(i, previous, moved, firstAdvance);
    // Events passed before a transition still belong to this frame's delivery; only a later Play
    // (from a handler) drops them.
    for (size_t e = firstEvent; e < events.size(); ++e) events[e].generation = l.generation;
  }
  // Runs after all layers, so a state entered by a transition is posed in the same frame.
  ApplyPose();
}

void Animator::CollectEvents(int layer, double previous, double current, std::vector<FiredEvent>& events) const {
  const LayerRuntime& l = layers_[static_cast<size_t>(layer)];
  const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l.state)];
  const AnimationClip* clip = s.clip;
  if (!clip || clip->events.empty()) return;
  const auto& all = clip->events;
  const double step = std::abs(current - previous);
  auto add = [&](const AnimationEvent& e, double at) {
    // Divides by the step, so the caller passes only a non-zero, finite delta. From 1.5 to 2.5, an
    // event at 2.25 gets order 0.75.
    events.push_back({std::abs(at - previous) / step, layer, l.generation, controllerGeneration_, clip, &e});
  };

  // The ranges below leave out their starting point, so events there are added here, and only on
  // the first advance. Coming before the length check, this also covers clips of length 0.
  if (l.entryPending) {
    const double start = EntryClipTime(*clip, l.entryTime);
    for (const auto& e : all)
      if (static_cast<double>(e.time) == start) add(e, previous);
  }
  const double length = clip->length;
  if (length <= 0.0) return;
  const bool forward = current > previous;

  // Clamping makes the end count once: with length 2, a step from 1.5 to 2.5 fires an event at 2,
  // and the next step has a == b == 2 and fires nothing.
  if (!clip->loop) {
    const double a = std::clamp(previous, 0.0, length);
    const double b = std::clamp(current, 0.0, length);
    if (forward) {
      for (const auto& e : all)
        if (a < e.time && e.time <= b) add(e, e.time);
    } else {
      for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (b <= it->time && it->time < a) add(*it, it->time);
    }
    return;
  }

  // A loop: pass k covers [k * length, (k + 1) * length]; its events sit at k * length + t.
  if (forward) {
    const double high = std::floor(current / length);
    // Length 2, from 1.5 to 2.5: passes 0 and 1 are walked, and an event at 0 fires at 2 in pass
    // 1. After a very long step only the latest passes are kept.
    const double low = std::max(std::floor(previous / length), high - (kMaxCyclesPerFrame - 1));
    for (double k = low; k <= high; k += 1.0) {
      for (const auto& e : all) {
        const double at = k * length + e.time;
        if (previous < at && at <= current) add(e, at);
      }
    }
  } else {
    // Ceil minus one puts a time exactly on a boundary in the pass below: with length 2, time 2
    // belongs to pass 0, the one about to be played backwards.
    const double high = std::ceil(previous / length) - 1.0;
    const double low = std::max(std::ceil(current / length) - 1.0, high - (kMaxCyclesPerFrame - 1));
    for (double k = high; k >= low; k -= 1.0) {
      for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const double at = k * length + it->time;
        if (current <= at && at < previous) add(*it, at);
      }
    }
  }
}

void Animator::EvaluateTransitions(int layer, double previousTime, bool moved, bool firstAdvance) {
  const AnimatorLayer& def = controller_->layers[static_cast<size_t>(layer)];
  const LayerRuntime& l = layers_[static_cast<size_t>(layer)];
  const AnimatorState& s = def.states[static_cast<size_t>(l.state)];
  if (def.anyStateTransitions.empty() && s.transitions.empty()) return;
  const bool loop = s.clip && s.clip->loop && s.clip->length > 0.f;
  const double previousProgress = Progress(layer, previousTime);
  const double progress = Progress(layer, l.time);

  auto exitReached = [&](const AnimatorTransition& t) {
    if (!t.hasExitTime) return true;
    // Stays true once reached, so the transition can go on waiting for its conditions. On a loop
    // they must hold in the very frame that crosses the exit point, or it waits for the next pass.
    if (!loop) return progress >= t.exitTime;
    // A loop reaches its exit time once per pass: at exitTime, exitTime + 1, ...
    if (!moved || progress <= previousProgress) return false;
    // Finds the next exit point e + k. With exit time 0.75 and previous progress 1.75, k is 2 and
    // the next point is 2.75; on the first advance the start itself counts, so k is 1 and 1.75 is
    // reached at once.
    const double e = t.exitTime;
    double k = 0.0;
    if (firstAdvance ? previousProgress > e : previousProgress >= e)
      k = firstAdvance ? std::ceil(previousProgress - e) : std::floor(previousProgress - e) + 1.0;
    return e + k <= progress;
  };
  auto take = [&](const AnimatorTransition& t) {
    // Both tests come before the triggers are consumed, so a transition still waiting for its exit
    // time does not use one up.
    if (!exitReached(t) || !ConditionsHold(t)) return false;
    ConsumeTriggers(t);
    EnterState(layer, t.destination, false, 0.f);
    return true;
  };

  for (const auto& t : def.anyStateTransitions) {
    // Without this, a condition that stays true would restart its own state every frame.
    if (t.destination == l.state && !t.canTransitionToSelf) continue;
    if (take(t)) return;
  }
  for (const auto& t : s.transitions)
    if (take(t)) return;
}

// All conditions must hold, and an empty list does. Each parameter index must be valid, as it is
// used unchecked.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const ParamValue& v = params_[static_cast<size_t>(c.parameter)];
    const bool isInt = controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
    const float number = isInt ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
      case ConditionMode::If:
        if (!v.b) return false;
        break;
      case ConditionMode::IfNot:
        if (v.b) return false;
        break;
      case ConditionMode::Greater:
        // Written as a negated comparison so that a NaN value fails Greater as well as Less.
        if (!(number > c.threshold)) return false;
        break;
      case ConditionMode::Less:
        if (!(number < c.threshold)) return false;
        break;
      case ConditionMode::Equals:
        // Compares only the int slot, with the threshold rounded: 2.0 matches 2.
        if (v.i != static_cast<int>(std::lround(c.threshold))) return false;
        break;
      case ConditionMode::NotEqual:
        if (v.i == static_cast<int>(std::lround(c.threshold))) return false;
        break;
    }
  }
  return true;
}

// Parameters are shared by all layers and Step goes through them in order, so a trigger taken on
// layer 0 is already gone when layer 1 checks.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.conditions)
    if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      params_[static_cast<size_t>(c.parameter)].b = false;
}

bool Animator::StillFiring(const FiredEvent& e) const {
  if (!isActiveAndEnabled() || IsDestroyed()) return false;
  // The ancestors are checked too, since a handler may have destroyed one of them.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (o->IsDestroyed()) return false;
  // Has to precede the lookup below: after a swap the layer index may not exist in the new
  // controller.
  if (e.controllerGeneration != controllerGeneration_ || e.layer >= layerCount()) return false;
  return layers_[static_cast<size_t>(e.layer)].generation == e.generation;
}

// ---------------------------------------------------------------- parameters

const Animator::ParamValue* Animator::Param(std::string_view parameterName, AnimatorParameterType type, const char* call) const {
  if (!controller_) {
    Complain("no controller", Str("Animator on \"", gameObject().name, "\": ", call, "(\"", parameterName, "\") without a controller"));
    return nullptr;
  }
  const int p = controller_->FindParameter(parameterName);
  if (p < 0) {
    Complain(Str("param ", parameterName), Str("Animator on \"", gameObject().name, "\": ", call, ": no parameter \"", parameterName,
                                      "\" in controller \"", controller_->name, "\""));
    return nullptr;
  }
  // Types must match exactly, with no conversion: SetFloat on an Int parameter is refused. The key
  // holds the call's name, so a wrong Set and a wrong Get are each logged.
  if (controller_->parameters[static_cast<size_t>(p)].type != type) {
    Complain(Str("type ", call, ' ', parameterName), Str("Animator on \"", gameObject().name, "\": ", call, ": parameter \"",
                                                 parameterName, "\" has another type"));
    return nullptr;
  }
  // Points into params_ and is valid only until SetController refills it.
  return &params_[static_cast<size_t>(p)];
}

Animator::ParamValue* Animator::Param(std::string_view parameterName, AnimatorParameterType type, const char* call) {
  // Dropping const is valid because this overload is only chosen for a non-const Animator.
  return const_cast<ParamValue*>(static_cast<const Animator*>(this)->Param(parameterName, type, call));
}

void Animator::SetInteger(std::string_view parameterName, int value) {
  if (auto* p = Param(parameterName, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
void Animator::SetFloat(std::string_view parameterName, float value) {
  if (auto* p = Param(parameterName, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
void Animator::SetBool(std::string_view parameterName, bool value) {
  if (auto* p = Param(parameterName, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
void Animator::SetTrigger(std::string_view parameterName) {
  // A trigger lives in the bool slot, so an If condition reads it just like a Bool; setting it
  // twice before it is taken still counts once.
  if (auto* p = Param(parameterName, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view parameterName) {
  if (auto* p = Param(parameterName, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
int Animator::GetInteger(std::string_view parameterName) const {
  const auto* p = Param(parameterName, AnimatorParameterType::Int, "GetInteger");
  // A failed lookup has been reported by Param and reads as 0.
  return p ? p->i : 0;
}
float Animator::GetFloat(std::string_view parameterName) const {
  const auto* p = Param(parameterName, AnimatorParameterType::Float, "GetFloat");
  return p ? p->f : 0.f;
}
bool Animator::GetBool(std::string_view parameterName) const {
  // Reads triggers too: whether one is still waiting to be taken.
  if (controller_) {
    // Triggers are looked up first because Param would reject them as another type and log it.
    const int i = controller_->FindParameter(parameterName);
    if (i >= 0 && controller_->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
      return params_[static_cast<size_t>(i)].b;
  }
  const auto* p = Param(parameterName, AnimatorParameterType::Bool, "GetBool");
  return p ? p->b : false;
}

}  // namespace qv
