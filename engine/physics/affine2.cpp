#include "engine/physics/affine2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace qv {

namespace {

// What a tilt leaves of a turn about z in rounding alone, in degrees: no turn.
constexpr float kTiltRounding = 1e-3f;

bool IsTilted(Quaternion q) { return q.x != 0.f || q.y != 0.f; }

bool TiltedFrom(const Transform* t) {
  for (; t; t = t->parent())
    if (IsTilted(t->localRotation)) return true;
  return false;
}

// One step down a chain in the plane, as Transform steps: the parent's matrix times the local one,
// the parent's rotation times the local one (so that without tilts the numbers are bit for bit the
// transform's own).
void StepDown(const Transform& t, Affine3& matrix, Quaternion& rotation, bool top) {
  const Quaternion r = PlaneRotation(t.localRotation);
  const Affine3 local = Affine3::TRS(t.localPosition, r, t.localScale);
  if (top) {
    matrix = local;
    rotation = r;
  } else {
    matrix = matrix * local;
    rotation = rotation * r;
  }
}

// The plane frame of `t` (local to world), without a memo: for the few reads outside a push.
void PlaneFrameOf(const Transform& t, Affine3& matrix, Quaternion& rotation) {
  const Transform* p = t.parent();
  if (p) PlaneFrameOf(*p, matrix, rotation);
  StepDown(t, matrix, rotation, !p);
}

}  // namespace

Quaternion PlaneRotation(Quaternion local) {
  if (!IsTilted(local)) return local;
  float z = local.eulerAngles().z;
  if (z > 180.f) z -= 360.f;
  if (std::fabs(z) < kTiltRounding) return Quaternion::identity();
  return Quaternion::Euler(0.f, 0.f, z);
}

Affine2 Affine2::operator*(const Affine2& o) const {
  return {m00 * o.m00 + m01 * o.m10, m00 * o.m01 + m01 * o.m11, m10 * o.m00 + m11 * o.m10,
          m10 * o.m01 + m11 * o.m11, m00 * o.tx + m01 * o.ty + tx, m10 * o.tx + m11 * o.ty + ty};
}

Affine2 Affine2::FromLocal(const Transform& t) {
  const Affine3 a = Affine3::TRS(t.localPosition, PlaneRotation(t.localRotation), t.localScale);
  return {a.m[0][0], a.m[0][1], a.m[1][0], a.m[1][1], a.m[0][3], a.m[1][3]};
}

float Affine2::MaxAxisScale() const {
  return std::max(std::hypot(m00, m10), std::hypot(m01, m11));
}

bool Affine2::IsFinite() const {
  return std::isfinite(m00) && std::isfinite(m01) && std::isfinite(m10) && std::isfinite(m11) &&
         std::isfinite(tx) && std::isfinite(ty);
}

bool PlanePose::IsFinite() const {
  return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(angle);
}

float PlaneAngle(Quaternion q) {
  return (q.x == 0.f && q.y == 0.f) ? 2.f * std::atan2(q.z, q.w) : q.eulerAngles().z * Mathf::Deg2Rad;
}

PlanePose ReadPlanePose(const Transform& t) {
  const WorldPose w = ReadWorldPose(t);
  return {w.position, PlaneAngle(w.rotation)};
}

WorldPose ReadWorldPose(const Transform& t) {
  if (!TiltedFrom(&t)) {
    const Vector3 p = t.position();
    return {Vector2(p.x, p.y), t.rotation()};
  }
  Affine3 matrix;
  Quaternion rotation;
  Vector3 p = t.localPosition;
  if (const Transform* up = t.parent()) {
    PlaneFrameOf(*up, matrix, rotation);
    p = matrix.Apply(p);
  }
  StepDown(t, matrix, rotation, !t.parent());
  return {Vector2(p.x, p.y), rotation};
}

const WorldPoseMemo::Entry& WorldPoseMemo::Get(const Transform& t) {
  if (auto it = entries_.find(&t); it != entries_.end()) return it->second;
  Entry e;
  if (const Transform* p = t.parent()) e = Get(*p);
  StepDown(t, e.matrix, e.rotation, !t.parent());
  return entries_.emplace(&t, e).first->second;
}

WorldPose WorldPoseMemo::Read(const Transform& t) {
  // Without a tilt up the chain the plane pose is the transform's own, which the transform keeps
  // worked out between changes.
  if (!TiltedFrom(&t)) {
    const Vector3 at = t.position();
    return {Vector2(at.x, at.y), t.rotation()};
  }
  const Transform* p = t.parent();
  const Vector3 position = p ? Get(*p).matrix.Apply(t.localPosition) : t.localPosition;
  return {Vector2(position.x, position.y), Get(t).rotation};
}

void WritePlanePose(Transform& t, PlanePose pose, bool writeAngle) {
  if (const Transform* up = t.parent(); up && TiltedFrom(up)) {
    // Into the parent's flat plane: the inverse of its frame's xy part (its turns are about z
    // alone there, so z plays no part).
    Affine3 matrix;
    Quaternion rotation;
    PlaneFrameOf(*up, matrix, rotation);
    const float a = matrix.m[0][0], b = matrix.m[0][1], c = matrix.m[1][0], d = matrix.m[1][1];
    const float det = a * d - b * c;
    if (det == 0.f || !std::isfinite(det)) return;
    const float dx = pose.position.x - matrix.m[0][3], dy = pose.position.y - matrix.m[1][3];
    t.localPosition.x = (d * dx - b * dy) / det;
    t.localPosition.y = (a * dy - c * dx) / det;
    if (!writeAngle) return;
    const float deg = (pose.angle - PlaneAngle(rotation)) * Mathf::Rad2Deg;
    const Vector3 e = t.localRotation.eulerAngles();
    t.localRotation = IsTilted(t.localRotation) ? Quaternion::Euler(e.x, e.y, deg) : Quaternion::Euler(0.f, 0.f, deg);
    return;
  }
  t.SetPosition(Vector3(pose.position.x, pose.position.y, t.position().z));
  if (!writeAngle) return;
  const float deg = pose.angle * Mathf::Rad2Deg;
  const Quaternion q = t.rotation();
  if (q.x == 0.f && q.y == 0.f) {
    t.SetRotation(Quaternion::Euler(0.f, 0.f, deg));
  } else {
    const Vector3 e = q.eulerAngles();
    t.SetRotation(Quaternion::Euler(e.x, e.y, deg));
  }
}

Affine2 ShapeToFrame(const GameObject& frameObject, const GameObject& object) {
  Affine2 chain;
  for (const GameObject* o = &object; o && o != &frameObject; o = o->parent())
    chain = Affine2::FromLocal(o->transform()) * chain;
  const Vector3 s = frameObject.transform().lossyScale();
  return Affine2::Scale(Vector2(s.x, s.y)) * chain;
}

}  // namespace qv
