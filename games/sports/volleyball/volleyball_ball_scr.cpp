/*
 * Climbs from the ball to the nearest parent that holds the game and tells it that the ball is
 * out, so each ball reports to its own court.
 */
#include "games/sports/volleyball/volleyball_ball_scr.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "games/sports/volleyball/volleyball.h"

namespace qv {

void VolleyballBallScr::OnTriggerEnter2D(Collider2D& other) {
  // Other triggers the ball meets do not end the rally.
  if (!other.gameObject().CompareTag("Wall")) return;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Volleyball* game = t->gameObject().GetComponent<Volleyball>()) {
      game->BallOutOfBounds();
      return;
    }
}

}  // namespace qv
