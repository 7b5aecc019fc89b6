// On each pirate: the stab clips' events, passed on to the game.
#pragma once

#include "engine/core/component.h"

namespace qv {

class PirateObj final : public Component {
 public:
  void Awake() override;
  void SwordCheck();
  void BleedCheck();
};

}  // namespace qv
