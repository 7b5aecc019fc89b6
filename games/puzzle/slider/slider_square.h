// One cell of the sliding puzzle: the tile (or the empty cell's object) knows its cell and the
// piece it shows, and shows that piece's number while a puzzle is being played.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace qv {

class GameObject;

class SliderSquare final : public Component {
 public:
  /// A cell [x, y], x from the left and y from the top.
  struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
  };

  void Awake() override;

  /// -1 marks the empty cell and hides the number; otherwise the number reads newInd + 1 and is
  /// shown only when `show` (else it keeps its visibility).
  void SetInd(int newInd, bool show);
  void HideInd();
  int GetInd() const { return index; }
  void SetLoc(int x, int y) { loc = Point{x, y}; }
  Point GetLoc() const { return loc; }
  /// Whether the number is on view.
  bool NumberShown() const;

 private:
  void FindTexts();
  void ShowTexts(bool visible);

  Point loc;
  int index = -1;
  Ref<GameObject> numText;  // "Num", the number's shadow
  Ref<GameObject> numFill;  // "Num/Fill", the number itself, over its shadow
};

}  // namespace qv
