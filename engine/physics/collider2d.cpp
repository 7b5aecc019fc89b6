/*
 * Registers a collider with the physics system while it is enabled, and answers world-space
 * questions from the live transforms, not from the last build. LiveFrame finds the object whose
 * pose the shape follows, the subclass's BuildShapes outlines the shape in that frame, and bounds
 * and OverlapPoint convert between frame and world. SettingsChanged compares the public settings
 * with the copies RememberSettings stored.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace qv {

namespace {
// Shared by all collider types. The contact tracker makes the lower number side A of a pair, the
// side that hears first.
uint64_t nextCreationOrder = 1;
}  // namespace

Collider2D::Collider2D() : creationOrder_(nextCreationOrder++) {}

Collider2D::~Collider2D() {
  if (system_) system_->RemoveCollider(*this, false);
}

void Collider2D::OnEnable() { PhysicsSystem::Current().AddCollider(*this); }

void Collider2D::OnDisable() {
  if (system_) system_->RemoveCollider(*this, true);
}

void Collider2D::OnDestroy() {
  if (system_) system_->RemoveCollider(*this, true);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  PhysicsSystem* sys = system_;
  // An unregistered collider has no system_, so the current world's is asked and a disabled
  // collider can still name its body.
  if (!sys && World::current) sys = World::current->FindSystem<PhysicsSystem>();
  return sys ? sys->BodyFor(gameObject()) : nullptr;
}

bool Collider2D::IsTakingPart() const {
  if (!system_ || !enabled() || IsDestroyed() || !IsLiveObject(gameObject())) return false;
  // builtOn_ may be out of date while a build is pending, so the body is then looked up afresh.
  const Rigidbody2D* rb = needsBuild_ ? system_->BodyFor(gameObject()) : builtOn_;
  return !rb || rb->simulated();
}

bool Collider2D::SettingsChanged() const {
  return offset != builtOffset_ || isTrigger != builtTrigger_ || friction != builtFriction_ ||
         bounciness != builtBounciness_ || ShapeSettingsChanged();
}

void Collider2D::RememberSettings() {
  builtOffset_ = offset;
  builtTrigger_ = isTrigger;
  builtFriction_ = friction;
  builtBounciness_ = bounciness;
  RememberShapeSettings();
}

Collider2D::Frame Collider2D::LiveFrame() const {
  const Rigidbody2D* rb = attachedRigidbody();
  const GameObject& frameObject = rb ? rb->gameObject() : gameObject();
  const PlanePose pose = ReadPlanePose(frameObject.transform());
  return {&frameObject, pose.position, pose.angle, ShapeToFrame(frameObject, gameObject())};
}

Bounds Collider2D::bounds() const {
  const Vector3 at = transform().position();
  const Bounds none{at, Vector3::zero()};
  if (!IsTakingPart()) return none;
  const Frame f = LiveFrame();
  FrameShapes shapes;
  BuildShapes(f.toFrame, shapes);
  if (shapes.empty()) return none;
  const float c = std::cos(f.angle), s = std::sin(f.angle);
  auto toWorld = [&](Vector2 p) { return Vector2(f.position.x + c * p.x - s * p.y, f.position.y + s * p.x + c * p.y); };
  // Starts inside out, so the first point taken sets both corners.
  Vector2 lo(INFINITY, INFINITY), hi(-INFINITY, -INFINITY);
  auto take = [&](Vector2 p, float r) {
    lo = Vector2(std::min(lo.x, p.x - r), std::min(lo.y, p.y - r));
    hi = Vector2(std::max(hi.x, p.x + r), std::max(hi.y, p.y + r));
  };
  for (const FrameShape& shape : shapes) {
    if (shape.kind == FrameShape::Kind::Circle) {
      take(toWorld(shape.points[0]), shape.radius);
    } else {
      for (int i = 0; i < shape.count; ++i) take(toWorld(shape.points[i]), 0.f);
    }
  }
  return Bounds::FromMinMax(lo, hi, at.z);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  if (!IsTakingPart()) return false;
  const Frame f = LiveFrame();
  FrameShapes shapes;
  BuildShapes(f.toFrame, shapes);
  const float c = std::cos(f.angle), s = std::sin(f.angle);
  const Vector2 d = point - f.position;
  // The inverse rotation: at 90 degrees an offset of (0, 1) becomes (1, 0).
  const Vector2 local(c * d.x + s * d.y, -s * d.x + c * d.y);
  return std::any_of(shapes.begin(), shapes.end(),
                     [&](const FrameShape& shape) { return ShapeContains(shape, local); });
}

}  // namespace qv
