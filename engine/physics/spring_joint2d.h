// A spring between this object's Rigidbody2D and a connected body (or a fixed world point): a Box2D
// distance joint whose stiffness and damping follow from the frequency and damping ratio and the
// bodies' masses. Settings are read at the next physics step; switching the component off removes
// the spring and keeps them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

class b2Joint;

namespace qv {

class PhysicsSystem;
class Rigidbody2D;

class SpringJoint2D final : public Component {
 public:
  static constexpr float kDefaultFrequency = 1.f;

  /// None: the spring holds to the world point `connectedAnchor`. A body that is set but inactive
  /// or gone leaves no spring (it does not fall back to a world point).
  Ref<Rigidbody2D> connectedBody;
  /// In this body's local space (scaled with the object).
  Vector2 anchor;
  /// In the connected body's local space, or in the world without one.
  Vector2 connectedAnchor;
  /// The rest length.
  float distance = 1.f;
  /// While set, the rest length is taken from the anchors' separation whenever the spring is (re)made:
  /// when the component is switched on, when this flag is set, and when the bodies or anchors change.
  /// `distance` then reads the length taken.
  bool autoConfigureDistance = true;
  /// Oscillations per second; zero or less makes a rigid rod.
  float frequency = kDefaultFrequency;
  /// 0 swings for ever, 1 settles without overshoot.
  float dampingRatio = 0.f;
  /// Whether the two bodies' colliders touch each other.
  bool enableCollision = false;

  SpringJoint2D();
  ~SpringJoint2D() override;

  /// The length the spring has now, between the anchors (0 while it is not in place).
  float currentLength() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;

  struct Settings {
    ObjectId connected;
    Vector2 anchor, connectedAnchor, scaleA, scaleB;
    float distance = 0.f, frequency = 0.f, dampingRatio = 0.f;
    bool autoConfigureDistance = false, enableCollision = false;
    const void* bodyA = nullptr;
    const void* bodyB = nullptr;
    bool operator==(const Settings&) const = default;
  };
  Settings Current(const Rigidbody2D* own, const Rigidbody2D* other) const;

  PhysicsSystem* system_ = nullptr;
  size_t registryIndex_ = 0;
  b2Joint* joint_ = nullptr;
  Settings built_;
};

}  // namespace qv
