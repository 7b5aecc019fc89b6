// Labyrinth's ball: reports what it rolls onto to the game found among its parents, the first of
// a hole, the finish or a prize that the touched object is.
#pragma once

#include "engine/core/component.h"

namespace qv {

class Labyrinth;

class LabyrinthBall final : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  Labyrinth* Game() const;
};

}  // namespace qv
