// The door of a screen, on its child "OpenTV": the run controller marks it opening, plays the state
// "OpenTV" or "CloseTV" on the child's animator and waits until the clip's end event says it is done.
#pragma once

#include "engine/core/component.h"

namespace qv {

class OpenTV final : public Component {
 public:
  OpenTV();

  void SetIsOpening() { isOpening = true; }
  bool IsOpening() const { return isOpening; }
  /// Animation event at the end of the "OpenTV" and "CloseTV" clips.
  void SetIsNotOpening() { isOpening = false; }
  /// Animation event: back to the state "Idle" (open, nothing drawn).
  void SetIdle();

 private:
  bool isOpening = false;
};

}  // namespace qv
