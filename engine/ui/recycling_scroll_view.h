// A list that shows any number of items with a handful of cell objects: as its position controller
// moves, cells that leave the visible span are reused for the items coming in, and only those are
// filled again. Each visible cell is placed by its position in the span (0 at one end, 1 at the
// other; the selected item at scrollOffset), either along the axis or by the caller's own rule
// (e.g. an animation sampled at that point).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace qv {

class GameObject;
class Transform;
class ScrollPositionController;

class RecyclingScrollView final : public Component {
 public:
  /// The controller that moves this view; the one on this object when not set.
  Ref<ScrollPositionController> controller;
  /// The parent of the cells; this object when not set.
  Ref<GameObject> content;
  /// Makes one more cell under `content` when the pool is short.
  std::function<GameObject*(Transform& content)> makeCell;
  /// Shows item `index` in a cell (called when a cell starts to show another item).
  std::function<void(GameObject& cell, int index)> fillCell;
  /// Places a cell at `position` in the visible span; when not set, cells are laid along the
  /// controller's axis across the content's rectangle (left to right, or top to bottom).
  std::function<void(GameObject& cell, float position)> placeCell;

  /// Distance between neighbouring cells as a share of the span.
  float cellInterval = 0.2f;
  /// When above 0: the size of an item along the axis in canvas units, which sets cellInterval
  /// from the content's length.
  float itemSize = 0.f;
  /// Where in the span the item at the controller's position sits.
  float scrollOffset = 0.5f;

  /// Sets the number of items (and the controller's) and refills every visible cell.
  void SetItemCount(int count);
  int itemCount() const { return itemCount_; }
  /// Refills every visible cell (the items changed) and places them again.
  void Refresh();
  /// Lays the cells out for a position (the controller calls this on every change).
  void UpdatePosition(float position);

  /// Every cell made so far, shown or not.
  std::vector<GameObject*> cells() const;
  /// The item a cell shows, or -1 when it is hidden.
  int ItemOfCell(const GameObject& cell) const;
  float effectiveCellInterval() const;

  void Awake() override { Link(); }
  void Start() override;

 private:
  struct Cell {
    Ref<GameObject> object;
    long long slot = 0;  // position in the unwrapped sequence of items
    int item = -1;       // item shown, -1 when hidden
  };
  ScrollPositionController* Controller();
  void Link();
  Transform& ContentTransform();
  void PlaceDefault(GameObject& cell, float t);

  std::vector<Cell> cells_;
  int itemCount_ = 0;
  bool linked_ = false;
};

}  // namespace qv
