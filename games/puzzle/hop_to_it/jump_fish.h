// A fish of Hop To It: its leaping animation calls PlaySplash as it leaves and meets the water.
#pragma once

#include "engine/core/component.h"

namespace qv {

class JumpFish final : public Component {
 public:
  void Awake() override;
  void PlaySplash();
};

}  // namespace qv
