// The keeper's own component in Penalties: it offers the clip event that ends a dive.
#pragma once

#include "engine/core/component.h"

namespace qv {

class Goalie final : public Component {
 public:
  void Awake() override;
  /// Clip event at the end of "Right" and "Up": the keeper stands idle again.
  void FinishedSave();

  bool isIdle = false;
};

}  // namespace qv
