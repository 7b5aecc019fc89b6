/*
 * Follows each pointer from its first contact to its end by way of a Press record that stays in
 * presses_ between frames. Input polls the devices, handles the wheel, runs each pointer through
 * its phase, and last drops the records whose pointer is gone. Raycast finds what lies under a
 * point by laying out and walking the canvases, and both the wheel and the pointer phases go
 * through it. Controls and scrollers are held as Refs and checked for null at each use, since
 * either may disappear while a pointer is down.
 */
#include "engine/ui/ui_input_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_position_controller.h"
#include "engine/ui/selectable.h"

namespace qv {

namespace {

struct SortedCanvas {
  Canvas* canvas;
  int layer;
  int order;
  float z;
  uint32_t treeIndex;
};

// Walks depth first, parents before children. An inactive object ends the walk for its whole
// subtree. treeIndex is shared across all roots, so it numbers the canvases of the entire scene in
// hierarchy order.
void GatherCanvases(GameObject& go, std::vector<SortedCanvas>& out, uint32_t& treeIndex) {
  if (!go.activeInHierarchy()) return;
  go.ForEachComponent<Canvas>([&](Canvas& c) {
    // A canvas that does not draw itself gets no entry, but its children are still searched
    // because a deeper canvas may.
    if (c.enabled() && !c.IsDestroyed() && c.drawsItself())
      out.push_back({&c, c.sortingLayerIndex(), c.sortingOrder, go.transform().position().z, treeIndex++});
  });
  for (size_t i = 0; i < go.children().size(); ++i) GatherCanvases(*go.children()[i], out, treeIndex);
}

// The order the render system draws renderers in.
bool DrawsBefore(const SortedCanvas& a, const SortedCanvas& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  // The larger z comes first, so of two canvases at z 5 and z 0 the one at 0 is drawn later and
  // wins the raycast.
  if (a.z != b.z) return a.z > b.z;
  // No two entries share an index, so the order is complete and std::sort, which is not stable,
  // cannot shuffle ties.
  return a.treeIndex < b.treeIndex;
}

}  // namespace

Graphic* UiInputSystem::Raycast(World& world, Vector2 pointer) {
  std::vector<SortedCanvas> canvases;
  uint32_t treeIndex = 0;
  for (size_t i = 0; i < world.scene().roots().size(); ++i) GatherCanvases(*world.scene().roots()[i], canvases, treeIndex);
  std::sort(canvases.begin(), canvases.end(), DrawsBefore);

  Graphic* top = nullptr;
  for (const SortedCanvas& sc : canvases) {
    // Layout runs before the space is read and the hits are tested, so changes made since the last
    // draw already count.
    sc.canvas->LayoutTree();
    const CanvasSpace space = sc.canvas->CurrentSpace();
    const Vector2 p = space.PointerToDraw(pointer);
    // Later hits are drawn over earlier ones, so the last hit of the last canvas wins.
    sc.canvas->ForEachGraphic(space, [&](Graphic& g, const std::optional<ScreenRect>& clip) {
      if (!g.raycastTarget) return;
      // A graphic scrolled out of its mask still has a box there, but it must not catch the
      // pointer. No clip means nothing cuts the graphic.
      if (clip && !clip->Contains(p)) return;
      if (g.HitTest(p, space)) top = &g;
    });
  }
  return top;
}

// The result points into presses_ and is valid only until a record is added or erased.
UiInputSystem::Press* UiInputSystem::FindPress(int pointerId) {
  for (Press& p : presses_)
    if (p.pointerId == pointerId) return &p;
  return nullptr;
}

// The control leaves its pressed state in every case, and only then may Press run. Interactability
// is read at this moment, so a control disabled while held is not pressed. A null under never
// matches, which is how a cancelled pointer releases without pressing.
void UiInputSystem::Release(Press& press, Selectable* under) {
  Selectable* control = press.control.Get();
  if (!control) return;
  control->PointerReleased();
  if (!press.dragging && under == control && control->IsInteractable()) control->Press();
}

void UiInputSystem::Input(World& world) {
  InputSystem& input = world.GetSystem<InputSystem>();
  input.Poll(world);
  // The wheel scrolls the scroll view under the pointer, whatever the buttons do.
  if (const Vector2 wheel = input.mouseScrollDelta(); wheel.x != 0.f || wheel.y != 0.f)
    if (Graphic* g = Raycast(world, input.wheelPosition()))
      if (auto* scroller = g->gameObject().GetComponentInParent<ScrollPositionController>()) scroller->Wheel(wheel);
  // A copy, so whatever the controls do in response cannot change the list during the loop.
  const std::vector<Touch> pointers = input.pointers();
  // With records left over, the code goes on even without pointers, so that the sweep at the end
  // can release them.
  if (pointers.empty() && presses_.empty()) return;

  auto controlUnder = [&](Vector2 at) -> Selectable* {
    Graphic* g = Raycast(world, at);
    return g ? g->gameObject().GetComponentInParent<Selectable>() : nullptr;
  };

  for (const Touch& t : pointers) {
    switch (t.phase) {
      case TouchPhase::Began: {
        const int id = t.fingerId;
        // An old record with the same id would be found first by FindPress and hide the new one.
        std::erase_if(presses_, [id](const Press& p) { return p.pointerId == id; });
        Graphic* g = Raycast(world, t.position);
        Press press{t.fingerId, t.position, {}, {}, false};
        if (g) {
          Selectable* control = g->gameObject().GetComponentInParent<Selectable>();
          press.control = control;
          press.scroller = g->gameObject().GetComponentInParent<ScrollPositionController>();
          if (control) control->PointerDown();
        }
        // Stored even when nothing was hit. The later phases then find empty Refs and do nothing,
        // even if the pointer slides onto a control.
        presses_.push_back(press);
        break;
      }
      case TouchPhase::Moved:
      case TouchPhase::Stationary: {
        Press* press = FindPress(t.fingerId);
        if (!press) break;
        ScrollPositionController* scroller = press->scroller.Get();
        if (!scroller || !scroller->draggable) break;
        // Measured from where the pointer went down, so many small movements add up to a drag.
        if (!press->dragging && Vector2::Distance(t.position, press->downAt) > kDragThreshold) {
          press->dragging = true;
          if (Selectable* control = press->control.Get()) control->PointerReleased();
          // With the control forgotten, the end of this pointer has nothing to press.
          press->control.Reset();
          scroller->BeginDrag();
          // Hands over the whole distance so far, including the part spent below the threshold, so
          // the content catches up with the pointer. Later frames add only their own movement.
          scroller->Drag(t.position - press->downAt);
        } else if (press->dragging) {
          scroller->Drag(t.deltaPosition);
        }
        break;
      }
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        Press* press = FindPress(t.fingerId);
        if (!press) break;
        if (press->dragging) {
          if (ScrollPositionController* scroller = press->scroller.Get()) {
            // The last movement counts only for a real end, while EndDrag follows a cancel as
            // well.
            if (t.phase == TouchPhase::Ended) scroller->Drag(t.deltaPosition);
            scroller->EndDrag();
          }
        } else if (press->control) {
          Release(*press, t.phase == TouchPhase::Ended ? controlUnder(t.position) : nullptr);
        }
        const int id = t.fingerId;
        std::erase_if(presses_, [id](const Press& p) { return p.pointerId == id; });
        break;
      }
    }
  }
  // Pointers that vanished without an end (a new world state, a lost event) release quietly.
  std::erase_if(presses_, [&](const Press& p) {
    const bool present = std::any_of(pointers.begin(), pointers.end(), [&](const Touch& t) { return t.fingerId == p.pointerId; });
    // The predicate also notifies the control. erase_if applies it once to each record, and
    // pointers that ended above have already been removed, so they are not released a second time
    // here.
    if (!present)
      if (Selectable* control = p.control.Get()) control->PointerReleased();
    return !present;
  });
}

}  // namespace qv
