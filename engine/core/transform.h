// Position, rotation and scale of an object relative to its parent, and the conversions between
// local and world space. z only orders drawing; rotations about x and y draw foreshortened.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace qv {

/// An affine map of 3D points (rotation/scale in the 3x3 part, translation in the last column).
struct Affine3 {
  float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  Vector3 Apply(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  }
  Vector3 ApplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Affine3 operator*(const Affine3& o) const;
  static Affine3 TRS(Vector3 t, Quaternion r, Vector3 s);
};

class Transform final : public Component {
 public:
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::one();

  // ---- World space.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  /// Product of the scales up the chain (exact without rotation, as 2D code uses it).
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { localRotation = Quaternion::Euler(deg); }
  /// The z angle in degrees, anticlockwise, in [0, 360).
  float localAngle() const { return localEulerAngles().z; }
  void SetLocalAngle(float deg) { localRotation = Quaternion::Euler(0.f, 0.f, deg); }
  float angle() const { return eulerAngles().z; }
  void SetAngle(float deg) { SetRotation(Quaternion::Euler(0.f, 0.f, deg)); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Affine3 localToWorldMatrix() const;

  /// Positions in the plane of drawing, for 2D code; the setter keeps z (the drawing order).
  Vector2 localPosition2D() const { return Vector2(localPosition); }
  void SetLocalPosition2D(Vector2 p) {
    localPosition.x = p.x;
    localPosition.y = p.y;
  }
  Vector2 position2D() const { return Vector2(position()); }

  void Translate(Vector3 delta) { localPosition += delta; }
  /// Turns about z by `deg` degrees.
  void Rotate(float deg) { localRotation = localRotation * Quaternion::Euler(0.f, 0.f, deg); }

  // ---- Hierarchy.
  Transform* parent() const;
  Transform& root() const;
  /// Moves this object under `parent` (null: to the scene root). With worldPositionStays the
  /// object keeps its place on screen.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  /// A child path "a/b/c" below this object, inactive children included; null if absent.
  Transform* Find(std::string_view path) const;
  /// The object at that child path, or null.
  GameObject* FindChild(std::string_view path) const;
  /// The first component of type T on the object at that child path; null if either is absent.
  template <class T>
  T* FindComponent(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;

 private:
  // The world values of this object, worked out from the local values and the parent's world
  // values, and kept until any of those change: the local fields are public and written directly,
  // so each read compares the local values (bit for bit) and the parent's stamp instead of
  // trusting a flag. The results are the same expressions as without the cache, so bit for bit
  // the same numbers.
  struct Chain {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    const Transform* parent = nullptr;
    uint64_t parentStamp = 0;
    uint64_t stamp = 0;  // 0: not worked out; otherwise unique to one working-out
    Affine3 matrix;
    Quaternion worldRotation;
    Vector3 worldScale;
  };
  const Chain& WorldChain() const;
  mutable Chain chain_;
};

}  // namespace qv
