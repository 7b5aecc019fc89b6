// An on/off switch: a press flips it; setting it from code with SetIsOn does the same. Either way,
// when the state changes, onValueChanged runs with the new state and the check mark graphic shows
// or hides.
#pragma once

#include "engine/ui/selectable.h"

namespace qv {

class Toggle final : public Selectable {
 public:
  /// Shown (enabled) while the toggle is on.
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  /// Changes the state and, when it changed, raises onValueChanged with the new state.
  void SetIsOn(bool value);
  /// Changes the state without raising the event (to show a stored setting).
  void SetIsOnWithoutNotify(bool value);

  void Press() override;
  void Awake() override { ShowGraphic(); }

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace qv
