// A push button: a press (down and up on it while interactable) runs its onClick listeners;
// onPointerDown runs as the pointer goes down.
#pragma once

#include "engine/ui/selectable.h"

namespace qv {

class Button final : public Selectable {
 public:
  UiEvent<> onClick;
  void Press() override;
};

}  // namespace qv
