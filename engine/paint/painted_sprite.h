// Sprites painted from recipes when first loaded and registered by resource path ("Sprites/..."):
// one sprite, or a sheet of indexed sprites "Name_0", "Name_1", ... sharing one texture.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/vector.h"
#include "engine/paint/painter.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace qv {

using PaintRecipe = std::function<void(Painter&)>;
/// Paints cell `index` of a sheet; the painter is the size of one cell.
using SheetRecipe = std::function<void(Painter&, int index)>;

/// Everything a painted sprite needs beside its recipe.
struct PaintedSpriteDef {
  int width = 64;
  int height = 64;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
  SpriteBorder border;
  FilterMode filterMode = FilterMode::Bilinear;
};

/// A square nine-slice sprite of `size` pixels with the same `border` on every side: a panel or a
/// button face that one picture draws at every size.
inline PaintedSpriteDef SlicedSquare(int size, float border, float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit) {
  PaintedSpriteDef def;
  def.width = def.height = size;
  def.pixelsPerUnit = pixelsPerUnit;
  def.border = {border, border, border, border};
  return def;
}

/// Paints the sprite now (no resource involved).
std::unique_ptr<Sprite> PaintSprite(std::string name, const PaintedSpriteDef& def, const PaintRecipe& recipe);

/// Registers a sprite painted on first load; its name is the last part of the path.
void RegisterPaintedSprite(std::string path, const PaintedSpriteDef& def, PaintRecipe recipe);
void RegisterPaintedSprite(std::string path, int width, int height, Vector2 pivot, float pixelsPerUnit,
                           PaintRecipe recipe);

/// Registers `count` sprites of one cell size under one path, painted into one texture on first
/// load and named "<last part of path>_<index>"; LoadAll returns them in index order.
void RegisterPaintedSheet(std::string path, const PaintedSpriteDef& cell, int count, SheetRecipe recipe);
void RegisterPaintedSheet(std::string path, int cellWidth, int cellHeight, int count, Vector2 pivot,
                          float pixelsPerUnit, SheetRecipe recipe);

}  // namespace qv
