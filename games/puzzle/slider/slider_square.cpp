/*
 * Keeps a cell's piece index and writes it, plus one, into two text objects that are shown and
 * hidden as a pair; Awake or SetInd, whichever runs first, looks the two up.
 */
#include "games/puzzle/slider/slider_square.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace qv {

void SliderSquare::Awake() {
  FindTexts();
  ShowTexts(false);
}

void SliderSquare::FindTexts() {
  if (numText) return;
  numText = transform().FindChild("Num");
  numFill = transform().FindChild("Num/Fill");
}

void SliderSquare::ShowTexts(bool visible) {
  if (GameObject* t = numText.Get()) t->SetActive(visible);
  if (GameObject* f = numFill.Get()) f->SetActive(visible);
}

bool SliderSquare::NumberShown() const {
  const GameObject* t = numText.Get();
  return t && t->activeInHierarchy();
}

void SliderSquare::SetInd(int newInd, bool show) {
  FindTexts();
  index = newInd;
  if (newInd == -1) {
    ShowTexts(false);
    return;
  }
  const std::string number = std::to_string(newInd + 1);
  // Both texts get the same digits, or the shadow would show a different number.
  for (GameObject* o : {numText.Get(), numFill.Get()})
    if (Text* t = o ? o->GetComponent<Text>() : nullptr) t->text = number;
  if (show) ShowTexts(true);
}

void SliderSquare::HideInd() { ShowTexts(false); }

}  // namespace qv
