// A bullet of Duel in flight.
#pragma once

#include "games/starter/duel/duel.h"
#include "games/starter/duel/duel_cowboy.h"

namespace qv {

class Collider2D;

/// A bullet: flies straight from where it was made toward its target.
class Bullet final : public Component {
 public:
  static constexpr float kSpeed = 3.f;  // world units per second
  /// A target nearer than this (world units) gives no direction.
  static constexpr float kAimSlack = 1e-4f;

  void SetTarget(Vector2 clickPos);
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  Vector2 bulletDir;

 private:
  /// A contact with a cowboy (he is hit) or a wall: the bullet's first such contact ends it.
  void Meet(Collider2D& other);
  bool spent = false;  // it has met its cowboy or wall; anything else it touches is ignored
};

}  // namespace qv
