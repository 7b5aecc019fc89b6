#include "engine/ui/button.h"

namespace qv {

// Asks at press time, so listeners stay silent while the button is not interactable.
void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace qv
