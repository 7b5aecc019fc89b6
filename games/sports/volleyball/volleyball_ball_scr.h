// The component on Volleyball's ball: a touch of a wall of the court sends the ball out.
#pragma once

#include "engine/core/component.h"

namespace qv {

class VolleyballBallScr final : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace qv
