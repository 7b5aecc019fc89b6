// The runner's own component in Vaulter: it offers the clip event that ends the pole's animation.
#pragma once

#include "engine/core/component.h"

namespace qv {

class VaulterScr final : public Component {
 public:
  void Awake() override;
  /// Clip event at the end of "PoleDown": the pole was held to the end.
  void FinishedVault();
};

}  // namespace qv
