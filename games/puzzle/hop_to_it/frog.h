// Hop To It's frog: reports its contacts with pads and fish to the game. A contact with a pad
// counts as a landing while the frog comes down from above it.
#pragma once

#include "engine/core/component.h"

namespace qv {

class FrogHop;

class Frog final : public Component {
 public:
  /// The frog stands above a pad it may land on while its local y is above this.
  static constexpr float kLandAbove = -0.8f;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  bool FromAbove() const;

  Ref<FrogHop> game_;
  float yBeforeStep_ = 0.f;
};

}  // namespace qv
