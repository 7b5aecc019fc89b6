#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/draw_context.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"

namespace qv {
namespace {

// Past this many tiles a tiled sprite is drawn stretched instead, so a tiny tile cannot flood the list.
constexpr int kMaxTiles = 4096;

// A rectangle of the sprite's local space and the texture rectangle drawn on it.
struct Piece {
  float x0, y0, x1, y1;  // local units, y up
  float u0, v0, u1, v1;  // u0/v0 at the left/top edge of the piece
};

class PieceEmitter {
 public:
  PieceEmitter(DrawContext& ctx, const SpriteRenderer& r, const Affine3& m, const std::optional<ScreenRect>& clip)
      : ctx_(ctx), m_(m), clip_(clip), texture_(r.sprite->texture.get()), color_(r.color),
        sx_(r.flipX ? -1.f : 1.f), sy_(r.flipY ? -1.f : 1.f) {}

  void Emit(const Piece& p) const {
    if (!(p.x1 > p.x0) || !(p.y1 > p.y0)) return;
    DrawQuad q;
    q.texture = texture_;
    q.color = color_;
    q.clip = clip_;
    const Vector3 local[4] = {{p.x0 * sx_, p.y1 * sy_, 0.f},
                              {p.x1 * sx_, p.y1 * sy_, 0.f},
                              {p.x1 * sx_, p.y0 * sy_, 0.f},
                              {p.x0 * sx_, p.y0 * sy_, 0.f}};
    for (int i = 0; i < 4; ++i) q.corners[static_cast<size_t>(i)] = ctx_.WorldToScreen(m_.Apply(local[i]));
    q.uvs = {Vector2{p.u0, p.v0}, Vector2{p.u1, p.v0}, Vector2{p.u1, p.v1}, Vector2{p.u0, p.v1}};
    ctx_.Add(q);
  }

 private:
  DrawContext& ctx_;
  const Affine3& m_;
  const std::optional<ScreenRect>& clip_;
  const Texture* texture_;
  Color color_;
  float sx_, sy_;
};

// Splits [a, b] into runs of length `tile` from a, the last one cut short; each run reports its
// fraction of a whole tile.
template <class F>
void ForEachTile(float a, float b, float tile, F&& f) {
  if (!(tile > 0.f) || !(b > a)) return;
  for (float s = a; s < b - 1e-6f * tile;) {
    const float e = std::min(s + tile, b);
    f(s, e, (e - s) / tile);
    s = e;
  }
}

}  // namespace

Vector2 SpriteRenderer::drawnSize() const {
  if (!sprite) return {};
  if (drawMode == SpriteDrawMode::Simple || (size.x == 0.f && size.y == 0.f)) return sprite->size();
  return {std::fabs(size.x), std::fabs(size.y)};
}

void SpriteRenderer::GetWorldBounds(Vector2& min, Vector2& max) const {
  const Affine3 m = transform().localToWorldMatrix();
  if (!sprite) {
    min = max = Vector2(m.Apply(Vector3::zero()));
    return;
  }
  const Vector2 s = drawnSize();
  const Vector2 lo{-sprite->pivot.x * s.x, -sprite->pivot.y * s.y};
  const Vector2 hi{lo.x + s.x, lo.y + s.y};
  const Vector3 local[4] = {{lo.x, lo.y, 0.f}, {hi.x, lo.y, 0.f}, {hi.x, hi.y, 0.f}, {lo.x, hi.y, 0.f}};
  min = max = Vector2(m.Apply(local[0]));
  for (const Vector3& p : local) {
    const Vector2 w(m.Apply(p));
    min = {std::min(min.x, w.x), std::min(min.y, w.y)};
    max = {std::max(max.x, w.x), std::max(max.y, w.y)};
  }
}

void SpriteRenderer::Emit(DrawContext& ctx) {
  if (!sprite || !sprite->texture || sprite->rect.width <= 0 || sprite->rect.height <= 0) return;
  if (color.a <= 0.f) return;
  std::optional<ScreenRect> clip;
  if (maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
    if (!ctx.maskClip()) return;  // no mask holds this layer: nothing of it is visible
    clip = ctx.maskClip();
  }
  const Affine3 m = transform().localToWorldMatrix();
  const PieceEmitter out(ctx, *this, m, clip);

  const Sprite& sp = *sprite;
  const float texW = static_cast<float>(sp.texture->width()), texH = static_cast<float>(sp.texture->height());
  const Vector2 uvMin = sp.uvMin(), uvMax = sp.uvMax();
  const Vector2 s = drawnSize();
  const float x0 = -sp.pivot.x * s.x, y0 = -sp.pivot.y * s.y;
  const float x3 = x0 + s.x, y3 = y0 + s.y;

  if (drawMode == SpriteDrawMode::Simple || (drawMode == SpriteDrawMode::Sliced && sp.border.empty())) {
    out.Emit({x0, y0, x3, y3, uvMin.x, uvMin.y, uvMax.x, uvMax.y});
    return;
  }

  // Border widths in local units, shrunk in proportion when the drawn size cannot hold both.
  const float ppu = sp.pixelsPerUnit;
  float l = sp.border.left / ppu, r = sp.border.right / ppu, b = sp.border.bottom / ppu, t = sp.border.top / ppu;
  if (l + r > s.x && l + r > 0.f) {
    const float f = s.x / (l + r);
    l *= f;
    r *= f;
  }
  if (b + t > s.y && b + t > 0.f) {
    const float f = s.y / (b + t);
    b *= f;
    t *= f;
  }
  const float xs[4] = {x0, x0 + l, x3 - r, x3};
  const float ys[4] = {y0, y0 + b, y3 - t, y3};
  const float us[4] = {uvMin.x, uvMin.x + sp.border.left / texW, uvMax.x - sp.border.right / texW, uvMax.x};
  // Texture v runs downwards: the bottom of the sprite is uvMax.y.
  const float vs[4] = {uvMax.y, uvMax.y - sp.border.bottom / texH, uvMin.y + sp.border.top / texH, uvMin.y};

  // The centre tile in local units: the sprite's inner part at its own scale.
  const float tileW = static_cast<float>(sp.rect.width) / ppu - (sp.border.left + sp.border.right) / ppu;
  const float tileH = static_cast<float>(sp.rect.height) / ppu - (sp.border.bottom + sp.border.top) / ppu;
  const bool tiled = drawMode == SpriteDrawMode::Tiled && tileW > 0.f && tileH > 0.f &&
                     std::ceil((xs[2] - xs[1]) / tileW) * std::ceil((ys[2] - ys[1]) / tileH) <= kMaxTiles;

  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const bool tileX = tiled && i == 1, tileY = tiled && j == 1;
      if (!tileX && !tileY) {
        out.Emit({xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j]});
        continue;
      }
      auto emitRow = [&](float ya, float yb, float va, float vb) {
        if (!tileX) {
          out.Emit({xs[i], ya, xs[i + 1], yb, us[i], va, us[i + 1], vb});
          return;
        }
        ForEachTile(xs[1], xs[2], tileW, [&](float xa, float xb, float fx) {
          out.Emit({xa, ya, xb, yb, us[1], va, us[1] + (us[2] - us[1]) * fx, vb});
        });
      };
      if (!tileY) {
        emitRow(ys[j], ys[j + 1], vs[j + 1], vs[j]);
      } else {
        // Tiles start at the bottom; a cut tile at the top shows its lower part.
        ForEachTile(ys[1], ys[2], tileH, [&](float ya, float yb, float fy) {
          emitRow(ya, yb, vs[1] + (vs[2] - vs[1]) * fy, vs[1]);
        });
      }
    }
  }
}

bool SpriteRenderer::SetAnimatedSprite(const Sprite* s) {
  sprite = s;
  return true;
}

bool SpriteRenderer::SetAnimatedColor(Color c) {
  color = c;
  return true;
}

bool SpriteRenderer::SetAnimatedFloat(std::string_view property, float value) {
  if (property == "color.r") {
    color.r = value;
  } else if (property == "color.g") {
    color.g = value;
  } else if (property == "color.b") {
    color.b = value;
  } else if (property == "color.a") {
    color.a = value;
  } else {
    return false;
  }
  return true;
}

SpriteRenderer* AddSprite(GameObject& object, const SpriteDef& def) {
  auto* sr = object.AddComponent<SpriteRenderer>();
  sr->sprite = def.sprite ? def.sprite : def.path.empty() ? nullptr : Resources::Load<Sprite>(def.path);
  if (!def.layer.empty()) sr->sortingLayerName = def.layer;
  sr->sortingOrder = def.order;
  sr->color = def.color;
  if (def.masked) sr->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  return sr;
}

SpriteRenderer* CreateSprite(GameObject* parent, const SpriteDef& def) {
  GameObject* o = GameObject::Create(def.name, parent);
  o->transform().localPosition = def.position;
  return AddSprite(*o, def);
}

}  // namespace qv
