/*
 * Turns two pieces of state, the interactable flag and the number of pointers held down, into a
 * tint on the target graphic. Every change to either is followed by ApplyTint, where not
 * interactable outranks pressed.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace qv {

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  // Presses under way are forgotten here; a PointerReleased that comes later finds 0, and its
  // guard keeps the count from going negative.
  if (!value) pointersDown_ = 0;
  ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled() && !IsDestroyed(); }

void Selectable::PointerDown() {
  if (!IsInteractable()) return;
  ++pointersDown_;
  ApplyTint();
  onPointerDown.Invoke();
}

void Selectable::PointerReleased() {
  if (pointersDown_ > 0) --pointersDown_;
  ApplyTint();
}

void Selectable::OnDisable() {
  pointersDown_ = 0;
  ApplyTint();
}

Graphic* Selectable::TintTarget() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject().GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
  if (transition != SelectableTransition::ColorTint) return;
  Graphic* g = TintTarget();
  if (!g) return;
  if (!interactable_) {
    g->SetStateTint(colors.disabledColor);
  } else if (pointersDown_ > 0) {
    g->SetStateTint(colors.pressedColor);
  } else {
    g->SetStateTint(colors.normalColor);
  }
}

}  // namespace qv
