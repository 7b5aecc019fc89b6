// World-wide 2D physics settings and queries. Queries first push the scene into Box2D (as a step
// would), so they see objects where their transforms put them now. Triggers are hit like solid
// colliders; colliders that take no part (disabled, inactive, being destroyed, on a body out of the
// simulation) are not. Pointers in the results are good until the end of the frame.
//
// Hit order:
//  - rays: by distance along the ray; colliders that hold the ray's start are hit at distance 0.
//    Ties go by creation order.
//  - points and circles (and a ray of zero length or direction, which is a point query): by collider
//    creation order, oldest first, so "the last hit with a tag" is the newest such collider.
//
// Screens: the four TV screens share one world but never meet. Every collider (and so every body,
// trigger and contact) belongs to the screen of its object: the nearest ancestor named "TV1".."TV4"
// (the screen object's own collider is not inside it, so it belongs to none), or none. Colliders
// meet only colliders of the same screen; those of no screen (menus, the heads-up display, the
// screens' own tap boxes) meet each other. A query keeps to the screen of the component whose code
// makes it (see RunningHost); one made by code of no screen, or outside any component, meets all.
// Moving an object under another screen moves its colliders there at the next step.
#pragma once

#include <limits>
#include <vector>

#include "engine/math/vector.h"

namespace qv {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  /// The surface normal at the hit, facing the ray; the reversed ray direction for a ray that
  /// starts inside the collider (zero for a point query without a direction).
  Vector2 normal;
  float distance = 0.f;
  /// Distance over the ray's length (0 for a point query).
  float fraction = 0.f;

  explicit operator bool() const { return collider != nullptr; }
  Rigidbody2D* rigidbody() const;
  Transform* transform() const;
};

class Physics2D {
 public:
  /// Rays longer than this are cut here, which keeps the hit points precise in floats (the play
  /// area spans a few tens of units).
  static constexpr float kMaxRayDistance = 1000.f;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// World gravity, (0, -9.81) until changed; each body scales it by its gravityScale.
  static Vector2 gravity();
  static void SetGravity(Vector2 g);

  /// Every collider the ray meets within `distance`, nearest first (see the header for ties).
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity);
  /// The nearest hit, or an empty one.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity);
  /// Every collider holding the point (edges included), in creation order.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
  /// The oldest collider holding the point, or null.
  static Collider2D* OverlapPoint(Vector2 point);
  /// Every collider overlapping the circle, in creation order.
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius);
  /// Pushes moved transforms and changed settings into Box2D now.
  static void SyncTransforms();

  /// The screen `go` belongs to: 1..4 for the nearest ancestor named "TV1".."TV4", 0 for none.
  static int ScreenOf(const GameObject& go);
};

}  // namespace qv
