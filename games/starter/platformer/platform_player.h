// The Platformer's runner: its jumps and landings.
#pragma once

#include "games/starter/platformer/platformer.h"

namespace qv {

class PlatformPlayer final : public Component {
 public:
  PlatformPlayer();

  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

  /// Clip events.
  void Walking();
  void BackToWalking();
  void Idle();

  static constexpr float kBackToWalkingDelay = 0.2f;

 private:
  Platformer* Owner() const;
  Routine BackToWalkingCR();
};

}  // namespace qv
