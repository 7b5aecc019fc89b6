/*
 * Enters and leaves the physics system as the component is switched on and off, and packs all the
 * inputs of the Box2D joint into one Settings value. Settings compares member by member, so a
 * change to an anchor, scale, body or tuning value makes two snapshots unequal.
 */
#include "engine/physics/spring_joint2d.h"

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace qv {

SpringJoint2D::SpringJoint2D() = default;

SpringJoint2D::~SpringJoint2D() {
  // `system_` starts null, so destroying a component that was never enabled touches no physics
  // system.
  if (system_) system_->RemoveJoint(*this);
}

void SpringJoint2D::OnEnable() { PhysicsSystem::Current().AddJoint(*this); }

void SpringJoint2D::OnDisable() {
  if (system_) system_->RemoveJoint(*this);
}

void SpringJoint2D::OnDestroy() {
  if (system_) system_->RemoveJoint(*this);
}

float SpringJoint2D::currentLength() const {
  return joint_ ? static_cast<const b2DistanceJoint*>(joint_)->GetCurrentLength() : 0.f;
}

// A missing body counts as scale one and a null body pointer, so the anchor on that side stays
// unscaled. The connected body's id is kept beside its pointer, so a reference to a body that is
// gone still differs from no reference.
SpringJoint2D::Settings SpringJoint2D::Current(const Rigidbody2D* own, const Rigidbody2D* other) const {
  Settings s;
  s.connected = connectedBody.id();
  s.anchor = anchor;
  s.connectedAnchor = connectedAnchor;
  const Vector3 sa = own ? own->transform().lossyScale() : Vector3::one();
  const Vector3 sb = other ? other->transform().lossyScale() : Vector3::one();
  s.scaleA = Vector2(sa.x, sa.y);
  s.scaleB = Vector2(sb.x, sb.y);
  s.distance = distance;
  s.frequency = frequency;
  s.dampingRatio = dampingRatio;
  s.autoConfigureDistance = autoConfigureDistance;
  s.enableCollision = enableCollision;
  s.bodyA = own ? own->body_ : nullptr;
  s.bodyB = other ? other->body_ : nullptr;
  return s;
}

}  // namespace qv
