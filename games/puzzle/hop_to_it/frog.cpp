#include "games/puzzle/hop_to_it/frog.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "games/puzzle/hop_to_it/hop_to_it.h"

namespace qv {

void Frog::Awake() { game_ = gameObject().GetComponentInParent<FrogHop>(); }

void Frog::FixedUpdate() { yBeforeStep_ = transform().localPosition.y; }

bool Frog::FromAbove() const {
  // A quick fall can carry the frog from above the line to below it within one physics step; it
  // was still above when the step began, so it lands.
  const float y = transform().localPosition.y;
  return y > kLandAbove || (yBeforeStep_ > kLandAbove && y < yBeforeStep_);
}

void Frog::OnTriggerEnter2D(Collider2D& other) {
  FrogHop* game = game_.Get();
  if (!game) return;
  GameObject& o = other.gameObject();
  if (o.CompareTag("Lilypad") && FromAbove()) {
    if (auto* body = GetComponent<Rigidbody2D>()) {
      body->SetBodyType(RigidbodyType2D::Kinematic);
      body->SetVelocity({});
    }
    game->FrogLanded(o);
    // Once landed on, a pad holds the frog no more: a jump that falls short drops through it.
    other.SetEnabled(false);
  } else if (o.CompareTag("Fish")) {
    game->HitByFish();
  }
}

}  // namespace qv
