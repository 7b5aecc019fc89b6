// Crossing's walker: the body whose contacts with vehicles and prizes the game hears of.
#pragma once

#include "games/starter/crossing/crossing.h"
#include "games/starter/crossing/vehicle.h"

namespace qv {

/// The walker's contact reporter: walking into a prize takes it.
class CrossingPlayer final : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace qv
