#include "games/puzzle/labyrinth/labyrinth_ball.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "games/puzzle/labyrinth/labyrinth.h"

namespace qv {

Labyrinth* LabyrinthBall::Game() const { return gameObject().GetComponentInParent<Labyrinth>(); }

void LabyrinthBall::OnTriggerEnter2D(Collider2D& other) {
  Labyrinth* game = Game();
  // While a reset runs the ball waits where it stopped: nothing it touches then counts.
  if (!game || !game->BallInPlay()) return;
  const GameObject& touched = other.gameObject();
  if (touched.CompareTag("Hole")) {
    game->Fall();
  } else if (touched.CompareTag("Finish")) {
    game->LevelComplete();
  } else if (touched.CompareTag("Powerup")) {
    game->CollectPowerup(touched);
  }
}

}  // namespace qv
