// A body that moves its object under 2D physics. Dynamic bodies are driven by forces, gravity and
// contacts and write their pose back to the transform after each step; kinematic bodies move by
// their velocity (or MovePosition) and push without being pushed; static bodies stay put. Whatever
// the type, setting the transform from code moves the body there before the next step (a teleport:
// the velocity is kept). The body exists while the component is enabled and its object active.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/physics/affine2.h"

class b2Body;
class b2Joint;

namespace qv {

class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// How AddForce acts: a force over the next step (mass x acceleration), or an impulse that changes
/// the velocity at once (mass x velocity change).
enum class ForceMode2D { Force, Impulse };

/// Discrete bodies are tested where each step leaves them (fast, and what the platform does by
/// default); continuous ones are swept, so that they cannot pass through thin colliders.
enum class CollisionDetectionMode2D { Discrete, Continuous };

/// Axes a dynamic body may not move along or turn about.
enum class RigidbodyConstraints2D : uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
  FreezePosition = FreezePositionX | FreezePositionY,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D c) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(c)) == static_cast<uint8_t>(c);
}

class Rigidbody2D final : public Component {
 public:
  static constexpr float kDefaultMass = 1.f;
  static constexpr float kMinMass = 1e-4f;
  static constexpr float kDefaultAngularDrag = 0.05f;

  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  /// Switching keeps the pose; a body made static stops.
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

  /// Multiplies world gravity for this body.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// The body's mass, whatever the size of its colliders (at least kMinMass).
  float mass() const { return mass_; }
  void SetMass(float mass);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  /// World units per second.
  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  /// Degrees per second, anticlockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D c);

  CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

  /// A body out of the simulation neither moves nor touches anything, and queries do not find its
  /// colliders; its transform can be moved freely meanwhile.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool value);

  /// Accumulates a force for the next step, or applies an impulse now. Dynamic bodies only.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  /// The same for turning (Box2D units: torque in N m, impulse in N m s).
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  /// The body's world position and angle (degrees) as physics holds them.
  Vector2 position() const;
  float rotation() const;
  /// Teleports the body and its object.
  void SetPosition(Vector2 p);
  void SetRotation(float degrees);
  /// Moves the body to `p` during the next step, sweeping through what lies between (kinematic
  /// bodies push dynamic ones on the way). The velocity is what it was afterwards.
  void MovePosition(Vector2 p);

  /// Bodies at rest fall asleep and cost nothing until something moves them or appears beside them.
  bool IsAwake() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  friend class ContactTracker;
  friend class SpringJoint2D;

  void ApplyMass();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  float gravityScale_ = 1.f;
  float mass_ = kDefaultMass;
  float drag_ = 0.f;
  float angularDrag_ = kDefaultAngularDrag;
  bool simulated_ = true;
  CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
  // Kept while there is no Box2D body, handed to it when it is made.
  Vector2 velocity_;
  float angularVelocity_ = 0.f;  // radians per second

  PhysicsSystem* system_ = nullptr;
  size_t registryIndex_ = 0;
  b2Body* body_ = nullptr;
  bool massDirty_ = true;
  // Frozen position axes are held by a joint to the ground (remade when the body is teleported).
  b2Joint* lockJoint_ = nullptr;
  RigidbodyConstraints2D lockBuiltFor_ = RigidbodyConstraints2D::None;
  bool lockDirty_ = false;
  bool hasMoveTarget_ = false;
  Vector2 moveTarget_;
  Vector2 velocityBeforeMove_;
  // The transform pose at the last exchange with Box2D, to tell when game code moved the object.
  WorldPose synced_;
  int heldColliders_ = 0;  // colliders whose fixtures this body holds (or held, if degenerate)
  // The body's pose before the step, to tell whether the step moved it.
  Vector2 positionBeforeStep_;
  float angleBeforeStep_ = 0.f;
};

}  // namespace qv
