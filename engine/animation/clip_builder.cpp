/*
 * Collects the tracks and events of one animation clip through chained calls and hands out a
 * finished copy. The per-axis and Active calls go through Track, which stores plain float keys;
 * sprite, colour and named-float tracks fill other fields of the track and so append it
 * themselves. The Event overloads all end in the one that takes EventArgs. Tracks and events are
 * kept in call order in the builder's own clip, which Build copies and normalises, so a builder
 * can go on being extended after a Build.
 */
#include "engine/animation/clip_builder.h"

#include <utility>

namespace qv {

ClipBuilder::ClipBuilder(std::string name, float length) {
  clip_.name = std::move(name);
  clip_.length = length;
}

ClipBuilder& ClipBuilder::Loop(bool loop) {
  clip_.loop = loop;
  return *this;
}

// Suits properties whose keys are plain floats. Sprite and Color read their keys from other lists
// and Float also needs a name, so passing those properties here would leave that part of the track
// empty.
ClipBuilder& ClipBuilder::Track(std::string path, AnimatedProperty property, std::vector<FloatKey> keys) {
  AnimationTrack t;
  t.path = std::move(path);
  t.property = property;
  t.keys = std::move(keys);
  clip_.tracks.push_back(std::move(t));
  return *this;
}

ClipBuilder& ClipBuilder::PositionX(std::string path, std::vector<FloatKey> keys) {
  return Track(std::move(path), AnimatedProperty::LocalPositionX, std::move(keys));
}
ClipBuilder& ClipBuilder::PositionY(std::string path, std::vector<FloatKey> keys) {
  return Track(std::move(path), AnimatedProperty::LocalPositionY, std::move(keys));
}
ClipBuilder& ClipBuilder::PositionZ(std::string path, std::vector<FloatKey> keys) {
  return Track(std::move(path), AnimatedProperty::LocalPositionZ, std::move(keys));
}
ClipBuilder& ClipBuilder::EulerX(std::string path, std::vector<FloatKey> keys) {
  return Track(std::move(path), AnimatedProperty::LocalEulerX, std::move(keys));
}
ClipBuilder& ClipBuilder::EulerY(std::string path, std::vector<FloatKey> keys) {
  return Track(std::move(path), AnimatedProperty::LocalEulerY, std::move(keys));
}
ClipBuilder& ClipBuilder::EulerZ(std::string path, std::vector<FloatKey> keys) {
  return Track(std::move(path), AnimatedProperty::LocalEulerZ, std::move(keys));
}
ClipBuilder& ClipBuilder::ScaleX(std::string path, std::vector<FloatKey> keys) {
  return Track(std::move(path), AnimatedProperty::LocalScaleX, std::move(keys));
}
ClipBuilder& ClipBuilder::ScaleY(std::string path, std::vector<FloatKey> keys) {
  return Track(std::move(path), AnimatedProperty::LocalScaleY, std::move(keys));
}
ClipBuilder& ClipBuilder::ScaleZ(std::string path, std::vector<FloatKey> keys) {
  return Track(std::move(path), AnimatedProperty::LocalScaleZ, std::move(keys));
}
ClipBuilder& ClipBuilder::Active(std::string path, std::vector<FloatKey> keys) {
  return Track(std::move(path), AnimatedProperty::Active, std::move(keys));
}

ClipBuilder& ClipBuilder::Sprites(std::string path, std::vector<SpriteKey> keys) {
  AnimationTrack t;
  t.path = std::move(path);
  t.property = AnimatedProperty::Sprite;
  // The float key list stays empty; the property set above tells which list holds the keys.
  t.spriteKeys = std::move(keys);
  clip_.tracks.push_back(std::move(t));
  return *this;
}

ClipBuilder& ClipBuilder::Colors(std::string path, std::vector<ColorKey> keys) {
  AnimationTrack t;
  t.path = std::move(path);
  t.property = AnimatedProperty::Color;
  t.colorKeys = std::move(keys);
  clip_.tracks.push_back(std::move(t));
  return *this;
}

ClipBuilder& ClipBuilder::Float(std::string path, std::string floatName, std::vector<FloatKey> keys) {
  AnimationTrack t;
  t.path = std::move(path);
  t.property = AnimatedProperty::Float;
  t.floatName = std::move(floatName);
  t.keys = std::move(keys);
  clip_.tracks.push_back(std::move(t));
  return *this;
}

// The time is stored as given, without a check against the clip's length.
ClipBuilder& ClipBuilder::Event(float time, std::string functionName, EventArgs args) {
  clip_.events.push_back({time, std::move(functionName), std::move(args)});
  return *this;
}
ClipBuilder& ClipBuilder::Event(float time, std::string functionName) {
  return Event(time, std::move(functionName), EventArgs{});
}
ClipBuilder& ClipBuilder::Event(float time, std::string functionName, std::string stringParameter) {
  EventArgs args;
  args.stringParameter = std::move(stringParameter);
  return Event(time, std::move(functionName), std::move(args));
}
// The literal's type picks the overload: 2.f lands here and 2 in the int version, while a plain
// 2.0 is ambiguous and does not compile. The other argument fields keep their defaults.
ClipBuilder& ClipBuilder::Event(float time, std::string functionName, float floatParameter) {
  EventArgs args;
  args.floatParameter = floatParameter;
  return Event(time, std::move(functionName), std::move(args));
}
ClipBuilder& ClipBuilder::Event(float time, std::string functionName, int intParameter) {
  EventArgs args;
  args.intParameter = intParameter;
  return Event(time, std::move(functionName), std::move(args));
}

AnimationClip ClipBuilder::Build() {
  // Normalising a copy leaves the builder's clip as the caller laid it out, so a second Build
  // starts from the same data plus whatever was added since.
  AnimationClip out = clip_;
  out.Normalize();
  return out;
}

std::unique_ptr<AnimationClip> ClipBuilder::BuildUnique() { return std::make_unique<AnimationClip>(Build()); }

}  // namespace qv
