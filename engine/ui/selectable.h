// The base of controls a pointer presses (buttons, toggles): whether it takes presses, the graphic
// it tints by its state, and the pointer hooks the UI input system calls. A press is a pointer
// that goes down and comes up on the same interactable control.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/ui_event.h"

namespace qv {

class Graphic;

enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
  Color normalColor = Color::white();
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
};

class Selectable : public Component {
 public:
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  /// The graphic tinted by the state; the first graphic on this object when not set.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  /// Interactable, enabled and active: presses reach it.
  bool IsInteractable() const;

  /// Runs when a pointer goes down on the control while it is interactable.
  UiEvent<> onPointerDown;

  // ---- Called by the UI input system.
  void PointerDown();
  /// The pointer that went down here came up (anywhere) or was taken by a drag.
  void PointerReleased();
  /// A press: the pointer came up on this control.
  virtual void Press() = 0;

  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;

 protected:
  void ApplyTint();

 private:
  Graphic* TintTarget() const;
  int pointersDown_ = 0;
  bool interactable_ = true;
};

}  // namespace qv
