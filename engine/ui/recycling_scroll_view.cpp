/*
 * Keeps a pool of cells and shows a sliding window of items with them. The controller's position
 * changes arrive through the listener added in Link and run UpdatePosition, which works out the
 * slots in view, keeps the cells already on them, gives the other cells to uncovered slots and
 * hides what is left. A slot counts along the unwrapped sequence and is reduced to an item index,
 * so looping lists can run past either end. Refresh uses the same path after marking each cell as
 * showing nothing.
 */
#include "engine/ui/recycling_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_position_controller.h"

namespace qv {

namespace {
// Below this a span would need thousands of cells.
constexpr float kMinCellInterval = 0.01f;
// Index tolerance so a cell exactly at an edge of the margin is not shown and hidden by turns.
constexpr float kSlotEpsilon = 1e-4f;
}  // namespace

// A controller found on this object is stored in the public field, so later calls skip the lookup.
ScrollPositionController* RecyclingScrollView::Controller() {
  if (ScrollPositionController* c = controller.Get()) return c;
  ScrollPositionController* c = gameObject().GetComponent<ScrollPositionController>();
  controller = c;
  return c;
}

// Runs from Awake, Start and SetItemCount; linked_ keeps the listener from being added twice. The
// listener holds a Ref rather than this, so a position change after the view is destroyed does
// nothing.
void RecyclingScrollView::Link() {
  if (linked_) return;
  ScrollPositionController* c = Controller();
  if (!c) return;
  linked_ = true;
  Ref<RecyclingScrollView> self(this);
  c->onPositionChanged.AddListener([self](float p) {
    if (RecyclingScrollView* view = self.Get()) view->UpdatePosition(p);
  });
}

void RecyclingScrollView::Start() {
  Link();
  // Awake has already tried; the second try in Start also finds a controller added in between.
  if (!linked_) Debug::LogWarning(Str("RecyclingScrollView on \"", gameObject().name, "\" has no position controller"));
}

Transform& RecyclingScrollView::ContentTransform() {
  if (GameObject* go = content.Get()) return go->transform();
  return transform();
}

float RecyclingScrollView::effectiveCellInterval() const {
  float ci = cellInterval;
  if (itemSize > 0.f) {
    const GameObject* go = content.Get() ? content.Get() : &gameObject();
    const auto* rt = go->GetComponent<RectTransform>();
    const auto* c = controller.Get() ? controller.Get() : gameObject().GetComponent<ScrollPositionController>();
    const bool horizontal = c && c->axis == ScrollAxis::Horizontal;
    const float length = rt ? (horizontal ? rt->rect().width : rt->rect().height) : 0.f;
    // An item of 80 units in a content 400 long gives 0.2. The length is that of the last layout,
    // and without one cellInterval stands.
    if (length > 0.f) ci = itemSize / length;
  }
  return std::max(ci, kMinCellInterval);
}

void RecyclingScrollView::SetItemCount(int count) {
  Link();
  // Set before the controller's count, because SetTotalCount may move the position and so call
  // UpdatePosition at once.
  itemCount_ = std::max(count, 0);
  if (ScrollPositionController* c = Controller()) c->SetTotalCount(itemCount_);
  Refresh();
}

void RecyclingScrollView::Refresh() {
  // With item at -1 no cell counts as in range, so UpdatePosition treats them all as free and
  // fills the ones it uses again.
  for (Cell& cell : cells_) cell.item = -1;
  const ScrollPositionController* c = Controller();
  UpdatePosition(c ? c->position() : 0.f);
}

std::vector<GameObject*> RecyclingScrollView::cells() const {
  std::vector<GameObject*> out;
  for (const Cell& c : cells_)
    if (GameObject* go = c.object.Get()) out.push_back(go);
  return out;
}

int RecyclingScrollView::ItemOfCell(const GameObject& cell) const {
  for (const Cell& c : cells_)
    if (c.object.Get() == &cell) return c.item;
  // Also the answer for an object that is not one of this view's cells.
  return -1;
}

void RecyclingScrollView::PlaceDefault(GameObject& cell, float t) {
  const auto* rt = ContentTransform().gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->rect();
  const ScrollPositionController* c = Controller();
  // Written straight to the Transform; RectTransform::Layout reads such a move back into
  // anchoredPosition, provided that was not changed as well.
  Vector3& p = cell.transform().localPosition;
  if (c && c->axis == ScrollAxis::Horizontal) {
    p.x = r.xMin() + t * r.width;
    p.y = r.center().y;
  } else {
    p.x = r.center().x;
    // Local y points up, so t = 0 is the top edge and later items go down.
    p.y = r.yMax() - t * r.height;
  }
}

void RecyclingScrollView::UpdatePosition(float position) {
  std::erase_if(cells_, [](const Cell& c) { return !c.object; });  // cells destroyed by others
  // The spacing and the default placement read the content's rectangle: bring it up to date.
  if (Canvas* canvas = gameObject().GetComponentInParent<Canvas>()) canvas->LayoutTree();
  ScrollPositionController* c = Controller();
  const bool loop = c && c->loop;
  const float ci = effectiveCellInterval();
  // Lets a drag move the content with the pointer: at an interval of 0.2, a drag across the whole
  // viewport passes 5 items.
  if (c) c->itemsPerViewport = 1.f / ci;

  // Items whose place t = scrollOffset + (slot - position) * ci lies within (-ci, 1 + ci): the
  // visible span and one cell's margin at each end, so cells slide in rather than pop.
  long long first = static_cast<long long>(std::ceil(position + (-ci - scrollOffset) / ci + kSlotEpsilon));
  // At position 3 with ci 0.2 and scrollOffset 0.5 the bounds are 3 - 3.5 and 3 + 3.5, so slots 0
  // to 6 get cells, at t from -0.1 to 1.1.
  long long last = static_cast<long long>(std::floor(position + (1.f + ci - scrollOffset) / ci - kSlotEpsilon));
  if (itemCount_ <= 0) {
    // An empty range skips the loop below, and with it the remainder by itemCount_, which would
    // divide by zero.
    first = 0;
    last = -1;
  } else if (!loop) {
    first = std::max(first, 0LL);
    last = std::min(last, static_cast<long long>(itemCount_) - 1);
  }

  auto inRange = [&](const Cell& cell) { return cell.item >= 0 && cell.slot >= first && cell.slot <= last; };
  std::vector<Cell*> freeCells;
  for (Cell& cell : cells_)
    if (!inRange(cell)) freeCells.push_back(&cell);

  for (long long slot = first; slot <= last; ++slot) {
    Cell* cell = nullptr;
    for (Cell& existing : cells_)
      if (inRange(existing) && existing.slot == slot) cell = &existing;
    // The remainder of a negative slot is negative, hence the second step: with 5 items slot -1
    // gives -1, then 4.
    const int item = static_cast<int>(((slot % itemCount_) + itemCount_) % itemCount_);
    if (!cell) {
      if (!freeCells.empty()) {
        cell = freeCells.back();
        freeCells.pop_back();
      } else {
        GameObject* made = makeCell ? makeCell(ContentTransform()) : nullptr;
        if (!made) {
          Debug::LogWarning(Str("RecyclingScrollView on \"", gameObject().name, "\" cannot make a cell"));
          break;
        }
        cells_.push_back({Ref<GameObject>(made), slot, -1});
        cell = &cells_.back();
        // The vector may have moved: find the free cells again.
        freeCells.clear();
        for (Cell& other : cells_)
          if (&other != cell && !inRange(other)) freeCells.push_back(&other);
      }
      cell->slot = slot;
      GameObject& go = *cell->object.Get();
      if (!go.activeSelf()) go.SetActive(true);
      // A looping cell may go from slot 0 to slot 5 of 5 items; it still shows item 0 and needs no
      // filling.
      if (cell->item != item) {
        cell->item = item;
        if (fillCell) fillCell(go, item);
      }
    } else if (cell->item != item) {
      // The same slot can mean another item once the count changes while looping: slot 7 is item 2
      // of 5 but item 1 of 6.
      cell->item = item;
      if (fillCell) fillCell(*cell->object.Get(), item);
    }
    GameObject* go = cell->object.Get();
    if (!go) continue;
    const float t = scrollOffset + static_cast<float>(static_cast<double>(slot) - position) * ci;
    if (placeCell) {
      placeCell(*go, t);
    } else {
      PlaceDefault(*go, t);
    }
  }
  for (Cell* cell : freeCells) {
    // Hidden cells stay in the pool; forgetting the item makes sure they are filled when next
    // used.
    cell->item = -1;
    if (GameObject* go = cell->object.Get(); go && go->activeSelf()) go->SetActive(false);
  }
}

}  // namespace qv
