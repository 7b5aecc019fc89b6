/*
 * Turns a sprite and a fill mode into textured quads. Populate builds them in local units, then
 * maps every corner to draw pixels in one place, so simple, filled and sliced images all follow
 * the object's transform and state tint.
 */
#include "engine/ui/image.h"

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace qv {

bool Image::SetAnimatedSprite(const Sprite* s) {
  sprite = s;
  return true;
}

// Takes the fill property under either name and hands the rest to the base class, which knows the
// colour channels.
bool Image::SetAnimatedFloat(std::string_view property, float value) {
  if (property == "fillAmount" || property == "m_FillAmount") {
    fillAmount = value;
    return true;
  }
  return Graphic::SetAnimatedFloat(property, value);
}

void Image::SetNativeSize() {
  if (!sprite) return;
  if (RectTransform* rt = rectTransform()) {
    // With both anchors at one point the size no longer depends on the parent, so sizeDelta is the
    // whole size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {static_cast<float>(sprite->rect.width), static_cast<float>(sprite->rect.height)};
  }
}

// Fits the sprite's shape inside the rectangle, centred. A square sprite in a 200 x 100 rectangle
// has aspect 1 against 2, so the width shrinks to 100 with 50 free on each side. Empty sprites or
// rectangles are returned as they are, which also avoids dividing by zero.
Rect Image::DrawRect() const {
  Rect r = rect();
  if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || r.width <= 0.f ||
      r.height <= 0.f)
    return r;
  const float spriteAspect = static_cast<float>(sprite->rect.width) / static_cast<float>(sprite->rect.height);
  const Vector2 c = r.center();
  if (r.width / r.height > spriteAspect) {
    const float w = r.height * spriteAspect;
    return {c.x - 0.5f * w, r.y, w, r.height};
  }
  const float h = r.width / spriteAspect;
  return {r.x, c.y - 0.5f * h, r.width, h};
}

void Image::Populate(UiDrawContext& ctx) {
  const Texture* texture = sprite && sprite->texture ? sprite->texture.get() : nullptr;
  UvRect uv;
  if (texture) uv = {sprite->uvMin(), sprite->uvMax()};
  const Rect r = DrawRect();

  std::vector<UiQuad> quads;
  switch (type) {
    case ImageType::Simple: quads.push_back(RectQuad(r, uv)); break;
    case ImageType::Filled: quads = FilledQuads(r, uv, fillMethod, fillOrigin, fillClockwise, fillAmount); break;
    case ImageType::Sliced: {
      // Without borders there is nothing to slice, so one stretched quad does. Sliced images use
      // rect() here and below, so preserveAspect has no effect on them.
      if (!texture || sprite->border.empty()) {
        quads.push_back(RectQuad(rect(), uv));
        break;
      }
      const Canvas* c = canvas();
      const float refPpu = c ? c->referencePixelsPerUnit : Canvas::kReferencePixelsPerUnit;
      const float multiplier = pixelsPerUnitMultiplier > 0.f ? pixelsPerUnitMultiplier : 1.f;
      // With a reference of 100, a sprite at 50 pixels per unit and a multiplier of 1, each pixel
      // takes 2 units and a 10-pixel border is 20 units wide. A multiplier of zero or less counts
      // as 1.
      const float unitsPerPixel = refPpu / (sprite->pixelsPerUnit * multiplier);
      const SpriteBorder& b = sprite->border;
      const float w = static_cast<float>(std::max(sprite->rect.width, 1));
      const float h = static_cast<float>(std::max(sprite->rect.height, 1));
      // Borders are passed twice: in canvas units for the positions, and as fractions of the
      // sprite for the uvs, where 10 pixels of 40 are 0.25.
      quads = SlicedQuads(rect(), uv,
                          {b.left * unitsPerPixel, b.bottom * unitsPerPixel, b.right * unitsPerPixel, b.top * unitsPerPixel},
                          {b.left / w, b.bottom / h, b.right / w, b.top / h}, fillCenter);
      break;
    }
  }

  const LocalToDraw map = Mapper(ctx.space());
  const Color c = drawColor();
  for (const UiQuad& q : quads) {
    ctx.AddDrawQuad(texture, {map(q[0].position), map(q[1].position), map(q[2].position), map(q[3].position)},
                    {q[0].uv, q[1].uv, q[2].uv, q[3].uv}, c);
  }
}

}  // namespace qv
