/*
 * Keeps the settings and motion of one 2D body in fields of the component and mirrors them into a
 * Box2D body while one exists. Setters drop NaN and infinity, store the value, then pass it on, so
 * settings made without a body are not lost. Changes that upset the mass or the axis lock only
 * raise a dirty flag or call ApplyMass. Teleports write the transform first, then the body, and
 * last synced_, so that the object's own move does not look like one made by game code.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/physics/affine2.h"
#include "engine/physics/physics_system.h"

namespace qv {

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  // Reached only by a value cast from outside the three enumerators.
  return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  if (system_) system_->RemoveBody(*this);
}

// Joining uses the current system but leaving uses system_, so the removal goes to the stored
// system even if another is current by then.
void Rigidbody2D::OnEnable() { PhysicsSystem::Current().AddBody(*this); }

void Rigidbody2D::OnDisable() {
  if (system_) system_->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
  if (system_) system_->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (type == RigidbodyType2D::Static) {
    // Box2D stops its own static body; the stored copies are cleared too, or a body made later
    // would start with the old speed.
    velocity_ = Vector2::zero();
    angularVelocity_ = 0.f;
  }
  if (body_) {
    body_->SetType(ToBox2D(type));
    // Box2D would pair the body anew only after the next step; a teleport in place makes it look
    // for its contacts at the start of that step, so a touch carries on without a gap.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    if (system_) system_->Wake(*body_);
    // Box2D's SetType recomputes the mass from the fixtures, so mass_ has to be applied again.
    massDirty_ = true;
  }
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // A sleeping body is left out of the solver and would hang where it is despite its new
    // gravity.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetMass(float mass) {
  if (!std::isfinite(mass)) return;
  // Zero and negative masses become kMinMass, which keeps the inverse mass finite.
  mass_ = std::max(mass, kMinMass);
  massDirty_ = true;
  if (body_) {
    ApplyMass();
    massDirty_ = false;
  }
}

void Rigidbody2D::SetDrag(float drag) {
  if (!std::isfinite(drag)) return;
  // Negative damping would add speed, so it is raised to 0.
  drag_ = std::max(drag, 0.f);
  if (body_) {
    body_->SetLinearDamping(drag_);
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetAngularDrag(float drag) {
  if (!std::isfinite(drag)) return;
  angularDrag_ = std::max(drag, 0.f);
  if (body_) {
    body_->SetAngularDamping(angularDrag_);
    body_->SetAwake(true);
  }
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  const b2Vec2& v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (!Finite(v) || bodyType_ == RigidbodyType2D::Static) return;
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
  return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond) || bodyType_ == RigidbodyType2D::Static) return;
  // Stored in radians, as Box2D wants it: 180 degrees becomes about 3.14.
  angularVelocity_ = degreesPerSecond * Mathf::Deg2Rad;
  if (body_) body_->SetAngularVelocity(angularVelocity_);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
  constraints_ = c;
  if (!body_) return;
  // Only rotation is a flag of the Box2D body; frozen position axes are just recorded here.
  const bool fixed = HasConstraint(c, RigidbodyConstraints2D::FreezeRotation);
  if (body_->IsFixedRotation() != fixed) {
    body_->SetFixedRotation(fixed);
    // SetFixedRotation makes Box2D rebuild the mass from the fixtures, which overwrites mass_.
    massDirty_ = true;
  }
  body_->SetAwake(true);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
  collisionDetection_ = mode;
  if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSimulated(bool value) {
  if (simulated_ == value) return;
  simulated_ = value;
  if (system_) system_->BodySimulationChanged(*this);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // A push without a body is lost, not kept for later.
  if (!body_ || !simulated_ || bodyType_ != RigidbodyType2D::Dynamic || !Finite(force)) return;
  if (mode == ForceMode2D::Force) {
    body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
  } else {
    body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || !simulated_ || bodyType_ != RigidbodyType2D::Dynamic || !std::isfinite(torque)) return;
  if (mode == ForceMode2D::Force) {
    body_->ApplyTorque(torque, true);
  } else {
    body_->ApplyAngularImpulse(torque, true);
  }
}

Vector2 Rigidbody2D::position() const {
  if (!body_) return ReadPlanePose(transform()).position;
  const b2Vec2& p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * Mathf::Rad2Deg : ReadPlanePose(transform()).angle * Mathf::Rad2Deg;
}

void Rigidbody2D::SetPosition(Vector2 p) {
  if (!Finite(p)) return;
  const float angle = body_ ? body_->GetAngle() : ReadPlanePose(transform()).angle;
  WritePlanePose(transform(), {p, angle}, false);
  // A pending MovePosition would otherwise carry the body away from here in the next step.
  hasMoveTarget_ = false;
  if (!body_) return;
  body_->SetTransform(b2Vec2(p.x, p.y), angle);
  if (system_) system_->Wake(*body_);
  // The joint holding frozen axes is still anchored at the old place and would pull the body back.
  lockDirty_ = true;
  synced_ = ReadWorldPose(transform());
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  const float angle = degrees * Mathf::Deg2Rad;
  // position() prefers the body's own place, so turning does not shift it.
  const Vector2 p = position();
  WritePlanePose(transform(), {p, angle}, true);
  if (!body_) return;
  body_->SetTransform(b2Vec2(p.x, p.y), angle);
  if (system_) system_->Wake(*body_);
  lockDirty_ = true;
  synced_ = ReadWorldPose(transform());
}

void Rigidbody2D::MovePosition(Vector2 p) {
  if (!Finite(p)) return;
  if (bodyType_ == RigidbodyType2D::Static) {
    SetPosition(p);
    return;
  }
  // Nothing moves yet; a second call before the step replaces this target.
  moveTarget_ = p;
  hasMoveTarget_ = true;
  if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

// Box2D would take the mass from the colliders' areas; the platform gives the body its own mass and
// lets the colliders only place its centre and spread its inertia.
void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  b2MassData from;
  body_->GetMassData(&from);
  b2MassData to;
  to.mass = mass_;
  to.center = from.center;
  to.I = 0.f;
  const float arm = b2Dot(from.center, from.center);
  // Colliders without mass give nothing to scale, and the division would be by zero.
  if (from.mass > 0.f && !body_->IsFixedRotation()) {
    const float centralI = (from.I - from.mass * arm) * (mass_ / from.mass);
    const float I = centralI + mass_ * arm;
    if (centralI > 0.f && I - mass_ * arm > 0.f) to.I = I;  // else Box2D would assert; no turning
  }
  body_->SetMassData(&to);
}

}  // namespace qv
