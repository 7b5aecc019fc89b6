// On the bleed effect: its clip removes it when it ends.
#pragma once

#include "engine/core/component.h"

namespace qv {

class BleedScript final : public Component {
 public:
  void Awake() override;
  void BleedFinish();
};

}  // namespace qv
