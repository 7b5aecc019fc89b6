/*
 * Gives graphics their rectangle, their canvas, a default hit test and animated colour. The hit
 * test goes through the same mapped corners a graphic can draw with, so rotation and scale count
 * for pointers too.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace qv {

namespace {
constexpr Rect kDefaultRect{-50.f, -50.f, 100.f, 100.f};
}  // namespace

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Rect Graphic::rect() const {
  const RectTransform* rt = rectTransform();
  return rt ? rt->rect() : kDefaultRect;
}

// Unlike Canvas::parentCanvas, the search begins on this object itself, so a graphic sitting
// beside a canvas component finds that one.
Canvas* Graphic::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponentWhere<Canvas>([](const Canvas& k) { return k.enabled(); })) return c;
  return nullptr;
}

std::array<Vector2, 4> Graphic::DrawCorners(const CanvasSpace& space) const {
  const Rect r = rect();
  const LocalToDraw map = Mapper(space);
  return {map({r.xMin(), r.yMax()}), map({r.xMax(), r.yMax()}), map({r.xMax(), r.yMin()}), map({r.xMin(), r.yMin()})};
}

bool Graphic::HitTest(Vector2 drawPoint, const CanvasSpace& space) const {
  return QuadContains(DrawCorners(space), drawPoint);
}

bool Graphic::SetAnimatedColor(Color c) {
  color = c;
  return true;
}

// Changes a single channel and leaves the other three. False tells the caller that the property is
// not a colour channel, and nothing has been changed.
bool Graphic::SetAnimatedFloat(std::string_view property, float value) {
  if (property == "color.r") color.r = value;
  else if (property == "color.g") color.g = value;
  else if (property == "color.b") color.b = value;
  else if (property == "color.a") color.a = value;
  else return false;
  return true;
}

}  // namespace qv
