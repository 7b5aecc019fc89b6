/*
 * Sorts the bird's trigger contacts by tag and passes them to the Bird game found among its
 * parents; with no such game or another tag, a contact does nothing.
 */
#include "games/arcade/take_flight/bird_script.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "games/arcade/take_flight/take_flight.h"

namespace qv {

void BirdScript::OnTriggerEnter2D(Collider2D& other) {
  Bird* game = gameObject().GetComponentInParent<Bird>();
  if (!game) return;
  const GameObject& touched = other.gameObject();
  if (touched.CompareTag("Cloud")) {
    game->HitCloud();
  } else if (touched.CompareTag("Enemy")) {
    game->HitDuck();
  } else if (touched.CompareTag("Powerup")) {
    game->CollectPowerup(touched.name);
  }
}

}  // namespace qv
