// An animation clip: keyed tracks that pose an object and its children over time, and events that
// call methods by name at set moments. Clips are plain data, built once (clip_builder.h) and shared
// by every animator that plays them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace qv {

class Sprite;

/// What a track sets on its target object.
enum class AnimatedProperty {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  /// Local rotation as Euler angles in degrees; axes a clip does not key keep the angle the
  /// target had when the animator first bound the clip.
  LocalEulerX,
  LocalEulerY,
  LocalEulerZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  /// Through Animatable::SetAnimatedColor on the target's components (colourKeys).
  Color,
  /// Through Animatable::SetAnimatedSprite (spriteKeys, stepped).
  Sprite,
  /// GameObject::SetActive (keys, stepped: a value other than 0 is active).
  Active,
  /// Through Animatable::SetAnimatedFloat(floatName, value) (keys).
  Float,
};

/// Continuous properties blend linearly between keys; sprite and active keys hold until the next.
constexpr bool IsStepped(AnimatedProperty p) { return p == AnimatedProperty::Sprite || p == AnimatedProperty::Active; }
constexpr bool IsRotation(AnimatedProperty p) {
  return p == AnimatedProperty::LocalEulerX || p == AnimatedProperty::LocalEulerY || p == AnimatedProperty::LocalEulerZ;
}

struct FloatKey {
  float time = 0.f;
  float value = 0.f;
};
struct ColorKey {
  float time = 0.f;
  qv::Color value;
};
struct SpriteKey {
  float time = 0.f;
  const qv::Sprite* sprite = nullptr;
};

struct AnimationTrack {
  /// A child path below the animated object ("Arm/Hand"); empty for the object itself.
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPositionX;
  /// The name handed to SetAnimatedFloat (Float tracks only).
  std::string floatName;
  /// Sorted by time. Scalar properties, Active and Float use `keys`; Color and Sprite their own.
  std::vector<FloatKey> keys;
  std::vector<ColorKey> colorKeys;
  std::vector<SpriteKey> spriteKeys;

  /// The value at `time`: held before the first key and after the last.
  float SampleFloat(float time) const;
  qv::Color SampleColor(float time) const;
  const qv::Sprite* SampleSprite(float time) const;
  bool empty() const { return keys.empty() && colorKeys.empty() && spriteKeys.empty(); }
};

/// A moment of the clip at which the animator calls `functionName` on the components of the
/// animated object that offer it (Component::ExposeMethod).
struct AnimationEvent {
  float time = 0.f;
  std::string functionName;
  EventArgs args;
};

struct AnimationClip {
  std::string name;
  /// Seconds; a clip of length 0 holds its first pose.
  float length = 0.f;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  /// Sorted by time (ties keep their order), each within [0, length].
  std::vector<AnimationEvent> events;

  /// The position within one pass for a state time in seconds: held within [0, length], or
  /// wrapped into [0, length) on a loop (its end and its start are the same moment).
  double PassTime(double time) const;
  /// Sorts keys and events and holds event times within [0, length]; builders call it.
  void Normalize();
};

}  // namespace qv
