// Two components the play scene carries that have no work: the slot machine of an older loading
// screen and a compression probe. They stay so that scenes and templates naming them still load.
#pragma once

#include "engine/core/component.h"

namespace qv {

class SlotMachine final : public Component {
 public:
  void PickNewGame() {}
};

class TestCompression final : public Component {};

}  // namespace qv
