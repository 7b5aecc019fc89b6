// Builds animation clips in C++ the way an animation editor would lay them out: one call per
// track or event, then Build. Usually wrapped in a resource recipe:
//   Resources::Register<AnimationClip>("Animations/Flag/Wave", Resources::Factory<AnimationClip>([] {
//     return ClipBuilder("Wave", 1.f).Loop().EulerZ("Cloth", {{0, -5}, {0.5f, 5}, {1, -5}}).BuildUnique();
//   }));
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace qv {

class ClipBuilder {
 public:
  ClipBuilder(std::string name, float length);

  ClipBuilder& Loop(bool loop = true);
  /// A scalar track (position, Euler angle or scale axis; also Active, where 0 is inactive).
  ClipBuilder& Track(std::string path, AnimatedProperty property, std::vector<FloatKey> keys);
  ClipBuilder& PositionX(std::string path, std::vector<FloatKey> keys);
  ClipBuilder& PositionY(std::string path, std::vector<FloatKey> keys);
  ClipBuilder& PositionZ(std::string path, std::vector<FloatKey> keys);
  /// The z angle in degrees, anticlockwise (2D turning).
  ClipBuilder& EulerZ(std::string path, std::vector<FloatKey> keys);
  /// Tilts about x and y, drawn foreshortened.
  ClipBuilder& EulerX(std::string path, std::vector<FloatKey> keys);
  ClipBuilder& EulerY(std::string path, std::vector<FloatKey> keys);
  ClipBuilder& ScaleX(std::string path, std::vector<FloatKey> keys);
  ClipBuilder& ScaleY(std::string path, std::vector<FloatKey> keys);
  ClipBuilder& ScaleZ(std::string path, std::vector<FloatKey> keys);
  ClipBuilder& Sprites(std::string path, std::vector<SpriteKey> keys);
  ClipBuilder& Colors(std::string path, std::vector<ColorKey> keys);
  ClipBuilder& Active(std::string path, std::vector<FloatKey> keys);
  /// A named float handed to Animatable::SetAnimatedFloat ("fillAmount", ...).
  ClipBuilder& Float(std::string path, std::string floatName, std::vector<FloatKey> keys);

  ClipBuilder& Event(float time, std::string functionName);
  ClipBuilder& Event(float time, std::string functionName, EventArgs args);
  ClipBuilder& Event(float time, std::string functionName, std::string stringParameter);
  ClipBuilder& Event(float time, std::string functionName, float floatParameter);
  ClipBuilder& Event(float time, std::string functionName, int intParameter);

  AnimationClip Build();
  std::unique_ptr<AnimationClip> BuildUnique();

 private:
  AnimationClip clip_;
};

}  // namespace qv
