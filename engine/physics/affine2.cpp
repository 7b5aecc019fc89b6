#include "engine/physics/affine2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace qv {

Affine2 Affine2::operator*(const Affine2& o) const {
  return {m00 * o.m00 + m01 * o.m10, m00 * o.m01 + m01 * o.m11, m10 * o.m00 + m11 * o.m10,
          m10 * o.m01 + m11 * o.m11, m00 * o.tx + m01 * o.ty + tx, m10 * o.tx + m11 * o.ty + ty};
}

Affine2 Affine2::FromLocal(const Transform& t) {
  const Affine3 a = Affine3::TRS(t.localPosition, t.localRotation, t.localScale);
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
  const Vector3 p = t.position();
  return {Vector2(p.x, p.y), PlaneAngle(t.rotation())};
}

WorldPose ReadWorldPose(const Transform& t) {
  const Vector3 p = t.position();
  return {Vector2(p.x, p.y), t.rotation()};
}

void WritePlanePose(Transform& t, PlanePose pose, bool writeAngle) {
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
