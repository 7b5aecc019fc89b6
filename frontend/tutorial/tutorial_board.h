// A picture put together from painted layers, registered sprites and written lines, for pictures
// that show pieces the game already paints (a television set, a prize, a cartridge) beside shapes
// of their own. Coordinates are the picture's pixels, origin top-left, y down.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/paint/painted_sprite.h"

namespace qv {

class Sprite;

class Board {
 public:
  /// A transparent picture; sizes below 1 become 1.
  Board(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  /// Paints a layer the size of the picture over what is there.
  void Paint(const PaintRecipe& recipe);
  /// Paints a layer of `size` whose own (0, 0) sits at `topLeft`: the recipe paints in the layer's
  /// pixels and nothing of it falls outside the layer.
  void Layer(Vector2 topLeft, Vector2 size, const PaintRecipe& recipe);
  /// The sprite stretched over the box of `size` centred at `centre`, tinted; nothing without a sprite.
  void Stamp(const Sprite* sprite, Vector2 centre, Vector2 size, Color tint = Color::white());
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

  std::unique_ptr<Sprite> ToSprite(const std::string& name) const;

 private:
  /// Straight-alpha RGBA8 pixels of `w` x `h` laid over the picture with their top-left at (x0, y0).
  void Over(const std::vector<uint8_t>& rgba, int w, int h, int x0, int y0, Color tint);
  void Blend(int x, int y, const float premultiplied[4]);

  int width_;
  int height_;
  std::vector<float> px_;  // premultiplied RGBA
};

}  // namespace qv
