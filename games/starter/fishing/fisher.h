// The fisher of Fishing: the clip events of the cast.
#pragma once

#include "games/starter/fishing/fishing.h"

namespace qv {

/// The fisher's clip events.
class Fisher final : public Component {
 public:
  void Awake() override;
  void SwitchToCasting();
  void CastRodToTarget();
};

}  // namespace qv
