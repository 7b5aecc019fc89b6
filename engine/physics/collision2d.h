// What a collision callback receives, seen from the component's side: `collider` is the other
// collider, `otherCollider` this side's one (the platform's naming). Pointers are good for the call.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/vector.h"

namespace qv {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
  Vector2 point;
  /// Unit normal pointing from the other collider towards this side's one (up, for a body resting
  /// on the ground).
  Vector2 normal;
  /// Negative while the shapes overlap.
  float separation = 0.f;
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // this side's collider
};

struct Collision2D {
  Collider2D* collider = nullptr;           // the other collider
  Collider2D* otherCollider = nullptr;      // this side's collider
  Rigidbody2D* rigidbody = nullptr;         // the other collider's body, if any
  Rigidbody2D* otherRigidbody = nullptr;    // this side's body, if any
  GameObject* gameObject = nullptr;         // the other collider's object
  /// The other side's velocity minus this side's: at the moment of impact for an enter, now for
  /// stay and exit.
  Vector2 relativeVelocity;
  /// Empty on exit.
  std::vector<ContactPoint2D> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
  Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
};

}  // namespace qv
