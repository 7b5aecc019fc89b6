/*
 * Keeps the check mark graphic in step with the on state; SetIsOn updates both before the event,
 * so listeners see the new state.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace qv {

void Toggle::SetIsOn(bool value) {
  if (isOn_ == value) return;
  isOn_ = value;
  ShowGraphic();
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  ShowGraphic();
}

void Toggle::Press() {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace qv
