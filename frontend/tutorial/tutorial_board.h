// A picture put together from painted layers, registered sprites and written lines, for pictures
// that show pieces the game already paints (a television set, a prize, a cartridge) beside shapes
// of their own. Coordinates are the picture's pixels, origin top-left, y down.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/paint/painted_sprite.h"
#include "engine/paint/painter.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace qv {

/// A painter seen through a window: shapes are given in the picture's pixels and land in a
/// painter that covers only part of it, whose top-left is `origin`.
class Pen {
 public:
  Pen(Painter& painter, Vector2 origin) : p_(painter), o_(origin) {}
  void FillRect(float x, float y, float w, float h, const Paint& paint) { p_.FillRect(x - o_.x, y - o_.y, w, h, paint); }
  void FillRoundRect(float x, float y, float w, float h, float r, const Paint& paint) {
    p_.FillRoundRect(x - o_.x, y - o_.y, w, h, r, paint);
  }
  void FillCircle(float cx, float cy, float r, const Paint& paint) { p_.FillCircle(cx - o_.x, cy - o_.y, r, paint); }
  void FillEllipse(float cx, float cy, float rx, float ry, const Paint& paint) {
    p_.FillEllipse(cx - o_.x, cy - o_.y, rx, ry, paint);
  }
  void FillPolygon(std::vector<Vector2> points, const Paint& paint) { p_.FillPolygon(Shift(std::move(points)), paint); }
  void StrokeLine(Vector2 a, Vector2 b, float width, const Paint& paint, LineCap cap = LineCap::Round) {
    p_.StrokeLine(a - o_, b - o_, width, paint, cap);
  }
  void StrokePolyline(std::vector<Vector2> points, float width, const Paint& paint, bool closed = false) {
    p_.StrokePolyline(Shift(std::move(points)), width, paint, closed);
  }
  void StrokeRoundRect(float x, float y, float w, float h, float r, float width, const Paint& paint) {
    p_.StrokeRoundRect(x - o_.x, y - o_.y, w, h, r, width, paint);
  }
  void StrokeCircle(float cx, float cy, float r, float width, const Paint& paint) {
    p_.StrokeCircle(cx - o_.x, cy - o_.y, r, width, paint);
  }
  void Outline(float width, Color color) { p_.Outline(width, color); }
  /// A point of the picture in the painter's own pixels, for helpers that take a painter.
  Vector2 Local(Vector2 v) const { return v - o_; }
  Painter& painter() { return p_; }

 private:
  std::vector<Vector2> Shift(std::vector<Vector2> points) const {
    for (Vector2& v : points) v = v - o_;
    return points;
  }
  Painter& p_;
  Vector2 o_;
};

/// What a board takes from the frame's thread, in the order its recipe asks for it: the sprites
/// it stamps (their pixels, which stay as they are once made) and its lines of text, rasterised.
/// With them a board paints on any thread.
struct BoardInputs {
  struct Stamped {
    std::string path;
    std::shared_ptr<const Texture> texture;  // null: no such sprite
    SpriteRect rect;
  };
  struct Written {
    std::string text;
    std::shared_ptr<const Texture> texture;  // null: nothing to see
  };
  std::vector<Stamped> stamps;
  std::vector<Written> lines;
};

/// A board's recipe runs twice: on the frame's thread with a gathering board, which paints nothing
/// and only loads what is stamped and rasterises what is written, then, anywhere, with a composing
/// board, which paints with what the first run took. So a recipe asks for the same stamps and lines
/// whatever it is given, and reads nothing that the frame's thread alone may touch.
class Board {
 public:
  /// Whether the sprite at a path is cheap to load now (nothing left to paint on this thread).
  using Ready = std::function<bool(const std::string& path)>;

  /// A board that gathers into `into`; it stops at the first sprite that `ready` calls not ready,
  /// and is then not complete().
  static Board Gathering(int width, int height, BoardInputs& into, Ready ready);
  /// A transparent picture painted with what a gathering board took; sizes below 1 become 1.
  static Board Composing(int width, int height, const BoardInputs& from);

  int width() const { return width_; }
  int height() const { return height_; }
  /// Gathering: whether every sprite stamped so far was ready and gathered.
  bool complete() const { return complete_; }

  /// Paints a layer the size of the picture over what is there.
  void Paint(const PaintRecipe& recipe);
  /// Paints, in the picture's pixels, a layer that covers only `size` from `topLeft`: cheaper than a
  /// whole layer, and an outline goes round only what this layer holds.
  void Draw(Vector2 topLeft, Vector2 size, const std::function<void(Pen&)>& recipe);
  /// Paints a layer of `size` whose own (0, 0) sits at `topLeft`: the recipe paints in the layer's
  /// pixels and nothing of it falls outside the layer.
  void Layer(Vector2 topLeft, Vector2 size, const PaintRecipe& recipe);
  /// The sprite at `path` stretched over the box of `size` centred at `centre`, tinted.
  void Stamp(const char* path, Vector2 centre, Vector2 size, Color tint = Color::white());
  /// The sprite at `path`, `height` pixels high, its shape kept.
  void Stamp(const char* path, Vector2 centre, float height, Color tint = Color::white());

  /// A bold line of text centred at `centre` with a dark twin behind it; `wrapWidth` > 0 breaks it
  /// into centred lines of at most that many pixels.
  struct Writing {
    int size = 20;
    Color face = Color::white();
    Color shadow = Color(0.f, 0.f, 0.f, 0.75f);
    float shadowOffset = 2.f;
    int wrapWidth = 0;
  };
  void Write(const std::string& text, Vector2 centre, const Writing& writing);

  /// The picture's pixels: RGBA8, straight alpha, rows top first.
  std::vector<uint8_t> ToRgba() const;

 private:
  Board(int width, int height, BoardInputs* gathering, Ready ready, const BoardInputs* composing);
  /// Composing: the stamp the recipe asks for next (null if it is not the one gathered).
  const BoardInputs::Stamped* NextStamp(const char* path);
  void StampTexture(const Texture& t, SpriteRect r, Vector2 centre, Vector2 size, Color tint);
  /// Straight-alpha RGBA8 pixels of `w` x `h` laid over the picture with their top-left at (x0, y0).
  void Over(const uint8_t* rgba, int w, int h, int x0, int y0, Color tint);

  int width_;
  int height_;
  BoardInputs* gathering_;
  Ready ready_;
  const BoardInputs* composing_;
  size_t nextStamp_ = 0;
  size_t nextLine_ = 0;
  bool complete_ = true;
  std::vector<float> px_;  // premultiplied RGBA; empty while gathering
};

using BoardRecipe = std::function<void(Board&)>;

/// The pixels of `recipe` on a board of that size, gathered and painted on this (the frame's) thread.
std::vector<uint8_t> PaintBoard(int width, int height, const BoardRecipe& recipe);
/// The same as a sprite named `name` (pivot in the middle).
std::unique_ptr<Sprite> PaintBoardSprite(const std::string& name, int width, int height, const BoardRecipe& recipe);
/// Registers the sprite at `path` painted from `recipe` (its name is the path's last part). Its
/// pixels come from the asset cache when an earlier start left them; otherwise MadeAhead's workers
/// paint them once the frame's thread has gathered what they stamp (as soon as that is made) and
/// write; loaded before that, it is painted on the spot.
void RegisterBoardSprite(const std::string& path, int width, int height, BoardRecipe recipe);

}  // namespace qv
