/*
 * Turns recipes into sprites, either at once or when a resource path is first loaded. Registering
 * hands the same painting to two places: MadeAhead, which may run it early, and a resource
 * factory, which asks MadeAhead for the pixels and wraps them in a texture and sprites. Both sides
 * must agree on path, cache entry and size, so the helpers that build these are shared. Sheets add
 * a layout step, used alike by the painting and by the factory that cuts the sprites.
 */
#include "engine/paint/painted_sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/made_ahead.h"
#include "engine/resources/resources.h"

namespace qv {
namespace {

// Cells of a sheet sit this far apart; the gap repeats each cell's edge pixels, so filtering at a
// sprite's edge (a GPU does not clamp to the sprite) sees the sprite's own colours.
constexpr int kSheetGap = 2;

// "Sprites/UI/Bar" gives "Bar"; a path without a slash is returned whole.
std::string LastPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Raises only the side that is too small, so 0 x 12 becomes 1 x 12. The result is what the size
// arithmetic below relies on.
PaintedSpriteDef Checked(PaintedSpriteDef def, const std::string& path) {
  if (def.width < 1 || def.height < 1) {
    Debug::LogError(Str("Painted sprite \"", path, "\" has size ", def.width, " x ", def.height, "; using 1 x 1"));
    def.width = std::max(def.width, 1);
    def.height = std::max(def.height, 1);
  }
  return def;
}

// The size is part of the entry, so changing it leads to another entry instead of pixels of the
// wrong length. A changed recipe at the same size does not change the entry.
std::string SpriteEntry(const std::string& path, int width, int height) { return Str(path, " ", width, "x", height); }
std::string SheetEntry(const std::string& path, const PaintedSpriteDef& cell, int count) {
  return Str(path, " ", cell.width, "x", cell.height, "x", count);
}

// The pixels of `path`: from the cache, painted ahead, or painted now by `paint`.
std::vector<uint8_t> MadePixels(const std::string& path, const std::string& entry, int width, int height,
                                const MadeAhead::Making& paint) {
  // Four bytes per pixel, widened before multiplying so that large sizes do not overflow int.
  return MadeAhead::TakeCached(path, entry, static_cast<size_t>(width) * static_cast<size_t>(height) * 4, paint);
}

// Everything is captured by value, because the painting may run later and on another thread, after
// the registering call has returned. An empty recipe gives a fully transparent picture.
MadeAhead::Making SpritePainting(int width, int height, PaintRecipe recipe) {
  return [width, height, recipe = std::move(recipe)] {
    Painter painter(width, height);
    if (recipe) recipe(painter);
    return painter.ToRgba();
  };
}

std::unique_ptr<Sprite> PaintCachedSprite(const std::string& path, std::string name, const PaintedSpriteDef& def,
                                          const PaintRecipe& recipe) {
  const PaintedSpriteDef d = Checked(def, name);
  std::vector<uint8_t> rgba = MadePixels(path, SpriteEntry(path, d.width, d.height), d.width, d.height,
                                         SpritePainting(d.width, d.height, recipe));
  auto texture = std::make_shared<Texture>(d.width, d.height, std::move(rgba));
  // Copied here, since the name is moved into the sprite below.
  texture->name = name;
  texture->filterMode = d.filterMode;
  return std::make_unique<Sprite>(std::move(name), std::move(texture), SpriteRect{0, 0, d.width, d.height}, d.pivot,
                                  d.pixelsPerUnit, d.border);
}

}  // namespace

// Paints on the calling thread, with neither cache nor jobs, so each call runs the recipe.
std::unique_ptr<Sprite> PaintSprite(std::string name, const PaintedSpriteDef& def, const PaintRecipe& recipe) {
  const PaintedSpriteDef d = Checked(def, name);
  Painter painter(d.width, d.height);
  if (recipe) recipe(painter);
  auto texture = painter.ToTexture(name);
  texture->filterMode = d.filterMode;
  return std::make_unique<Sprite>(std::move(name), std::move(texture), SpriteRect{0, 0, d.width, d.height}, d.pivot,
                                  d.pixelsPerUnit, d.border);
}

void RegisterPaintedSprite(std::string path, const PaintedSpriteDef& def, PaintRecipe recipe) {
  std::string name = LastPart(path);
  // (Sized as Checked sizes it when loaded, which tells of a bad size then.)
  const int width = std::max(def.width, 1), height = std::max(def.height, 1);
  // The recipe is copied into the painting here and moved only into the factory below; moving it
  // earlier would leave the factory with an empty one.
  MadeAhead::Register(path, SpriteEntry(path, width, height), SpritePainting(width, height, recipe),
                      static_cast<size_t>(width) * static_cast<size_t>(height));
  Resources::Register<Sprite>(path, Resources::Factory<Sprite>([path, name, def, recipe = std::move(recipe)] {
                                return PaintCachedSprite(path, name, def, recipe);
                              }));
}

void RegisterPaintedSprite(std::string path, int width, int height, Vector2 pivot, float pixelsPerUnit,
                           PaintRecipe recipe) {
  // Border and filter mode keep the defaults of the definition.
  PaintedSpriteDef def;
  def.width = width;
  def.height = height;
  def.pivot = pivot;
  def.pixelsPerUnit = pixelsPerUnit;
  RegisterPaintedSprite(std::move(path), def, std::move(recipe));
}

namespace {
// The rectangles hold the cells alone, without the gaps around them, and are indexed by cell.
struct SheetLayout {
  int columns = 0, sheetW = 0, sheetH = 0;
  std::vector<SpriteRect> rects;
};

// Makes the grid about as many cells wide as high. Five cells of 8 x 12 give 3 columns and 2 rows
// at a pitch of 12 x 16, so a sheet of 36 x 32, with cell 4 at (14, 18).
SheetLayout LayOutSheet(const PaintedSpriteDef& cell, int count) {
  SheetLayout l;
  // Zero cells would mean zero columns and a division by zero below.
  if (count == 0) return l;
  l.columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const int rows = (count + l.columns - 1) / l.columns;
  // Every cell carries a gap on both sides, so neighbours lie two gaps apart, each half filled
  // from the nearer cell.
  const int pitchX = cell.width + 2 * kSheetGap, pitchY = cell.height + 2 * kSheetGap;
  l.sheetW = l.columns * pitchX;
  l.sheetH = rows * pitchY;
  for (int i = 0; i < count; ++i)
    l.rects.push_back({(i % l.columns) * pitchX + kSheetGap, (i / l.columns) * pitchY + kSheetGap, cell.width, cell.height});
  return l;
}

MadeAhead::Making SheetPainting(const PaintedSpriteDef& cell, int count, SheetRecipe recipe) {
  return [cell, count, recipe = std::move(recipe)] {
    const SheetLayout l = LayOutSheet(cell, count);
    std::vector<uint8_t> sheet(static_cast<size_t>(l.sheetW) * static_cast<size_t>(l.sheetH) * 4, 0);
    auto at = [&](int x, int y) { return &sheet[(static_cast<size_t>(y) * static_cast<size_t>(l.sheetW) + static_cast<size_t>(x)) * 4]; };
    for (int i = 0; i < count; ++i) {
      // A painter of its own keeps a cell's recipe from painting into its neighbours.
      Painter painter(cell.width, cell.height);
      if (recipe) recipe(painter, i);
      const std::vector<uint8_t> rgba = painter.ToRgba();
      const int ox = l.rects[static_cast<size_t>(i)].x, oy = l.rects[static_cast<size_t>(i)].y;
      // The cell, with its edge pixels repeated across the gap around it.
      for (int y = -kSheetGap; y < cell.height + kSheetGap; ++y) {
        // Positions in the gap are pulled back to the nearest edge pixel: in a cell 4 high, rows
        // -2 and -1 read row 0, and rows 4 and 5 read row 3. Corners repeat the corner pixel.
        const int sy = std::clamp(y, 0, cell.height - 1);
        for (int x = -kSheetGap; x < cell.width + kSheetGap; ++x) {
          const int sx = std::clamp(x, 0, cell.width - 1);
          std::memcpy(at(ox + x, oy + y), &rgba[(static_cast<size_t>(sy) * static_cast<size_t>(cell.width) + static_cast<size_t>(sx)) * 4], 4);
        }
      }
    }
    return sheet;
  };
}
}  // namespace

void RegisterPaintedSheet(std::string path, const PaintedSpriteDef& cellDef, int count, SheetRecipe recipe) {
  std::string name = LastPart(path);
  const PaintedSpriteDef cell = Checked(cellDef, path);
  // A bad count still registers the path, with a factory that yields no sprites, but no painting
  // is queued for it.
  if (count < 1) {
    Debug::LogError(Str("Painted sheet \"", path, "\" has ", count, " cells; registering none"));
    count = 0;
  }
  if (count > 0)
    MadeAhead::Register(path, SheetEntry(path, cell, count), SheetPainting(cell, count, recipe),
                        static_cast<size_t>(cell.width) * static_cast<size_t>(cell.height) * static_cast<size_t>(count));
  // The factory works on the checked cell, so its entry and layout match those of the queued
  // painting.
  Resources::Register<Sprite>(
      path, Resources::GroupFactory<Sprite>([path, name, cell, count, recipe = std::move(recipe)] {
        std::vector<std::unique_ptr<Sprite>> sprites;
        if (count == 0) return sprites;
        const SheetLayout l = LayOutSheet(cell, count);
        std::vector<uint8_t> sheet =
            MadePixels(path, SheetEntry(path, cell, count), l.sheetW, l.sheetH, SheetPainting(cell, count, recipe));
        // All sprites of the sheet share ownership of this texture, so it lives as long as the
        // last of them.
        auto texture = std::make_shared<Texture>(l.sheetW, l.sheetH, std::move(sheet));
        texture->name = name;
        texture->filterMode = cell.filterMode;
        for (int i = 0; i < count; ++i)
          sprites.push_back(std::make_unique<Sprite>(Str(name, "_", i), texture, l.rects[static_cast<size_t>(i)],
                                                     cell.pivot, cell.pixelsPerUnit, cell.border));
        return sprites;
      }));
}

void RegisterPaintedSheet(std::string path, int cellWidth, int cellHeight, int count, Vector2 pivot,
                          float pixelsPerUnit, SheetRecipe recipe) {
  PaintedSpriteDef def;
  def.width = cellWidth;
  def.height = cellHeight;
  def.pivot = pivot;
  def.pixelsPerUnit = pixelsPerUnit;
  RegisterPaintedSheet(std::move(path), def, count, std::move(recipe));
}

}  // namespace qv
