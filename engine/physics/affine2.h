// A 2D affine map (linear part and translation). Collider shapes are carried from their object into
// the frame of the Box2D body that holds them with one of these.
#pragma once

#include <unordered_map>

#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace qv {

class Transform;
class GameObject;

struct Affine2 {
  // x' = m00 x + m01 y + tx;  y' = m10 x + m11 y + ty
  float m00 = 1.f, m01 = 0.f, m10 = 0.f, m11 = 1.f, tx = 0.f, ty = 0.f;

  Vector2 Apply(Vector2 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  bool operator==(const Affine2&) const = default;

  static Affine2 Scale(Vector2 s) { return {s.x, 0.f, 0.f, s.y, 0.f, 0.f}; }
  /// The object's local position, rotation and scale as seen in the plane of its parent.
  static Affine2 FromLocal(const Transform& t);
  /// The longest image of a unit axis: how a circle's radius grows under this map.
  float MaxAxisScale() const;
  bool IsFinite() const;
};

/// Physics works in the plane of the screen. A turn about x or y (a tilt, which only draws
/// foreshortened) is left out of every pose and shape that physics reads or writes, so bodies and
/// colliders under a tilted object lie and move in that object's own flat plane, and tilting it
/// moves none of them. This is the turn about z that physics keeps of a local rotation: the
/// rotation itself when it has no tilt.
Quaternion PlaneRotation(Quaternion local);

/// An object's place in the plane: world position and the angle about z in radians.
struct PlanePose {
  Vector2 position;
  float angle = 0.f;
  bool operator==(const PlanePose&) const = default;
  bool IsFinite() const;
};

PlanePose ReadPlanePose(const Transform& t);
/// The angle about z, in radians, of a world rotation.
float PlaneAngle(Quaternion q);

/// The world place of a transform as physics sees it (tilts left out), cheap to compare with the
/// one seen at the last exchange. Without a tilt in the chain, exactly the transform's own.
struct WorldPose {
  Vector2 position;
  Quaternion rotation;
  bool operator==(const WorldPose&) const = default;
};
WorldPose ReadWorldPose(const Transform& t);

/// The world poses of one push, each transform's chain multiplied out once however many bodies and
/// colliders hang below it; the same numbers as ReadWorldPose. Valid while no transform moves, so
/// the push clears it when it begins.
class WorldPoseMemo {
 public:
  WorldPose Read(const Transform& t);
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Affine3 matrix;  // local to world, in the plane
    Quaternion rotation;
  };
  const Entry& Get(const Transform& t);
  std::unordered_map<const Transform*, Entry> entries_;
};
/// Sets the world position (keeping z) and, when asked, the angle about z (keeping any tilt); under
/// a tilted object both are taken in its flat plane.
void WritePlanePose(Transform& t, PlanePose pose, bool writeAngle);
/// Maps `object`'s local space into the frame of `frameObject`'s body: the frame object's own
/// scale and the local transforms of the objects between them. The frame object's world position
/// and angle are the body's, so they are left out.
Affine2 ShapeToFrame(const GameObject& frameObject, const GameObject& object);

}  // namespace qv
