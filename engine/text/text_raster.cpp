/*
 * Draws laid-out text into one white RGBA texture whose alpha is the glyph coverage, and caches
 * the results by text and style. A cache miss lays out the text, blits its lines into a block of
 * the layout's size and stores the run; a hit only moves the entry to the front. The list runs
 * from most to least recently used, and the index maps each key to its place in the list, so both
 * must change together.
 */
#include "engine/text/text_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/core/log.h"

namespace qv {
namespace {

constexpr uint8_t kOpaque = 255;

// Blits one line's coverage into the block as white with alpha, taking the larger coverage where
// glyphs of neighbouring lines overlap.
void BlitLine(TTF_Font* font, const TextLine& line, int top, int blockWidth, int blockHeight,
              std::vector<uint8_t>& rgba) {
  if (line.text.empty()) return;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{kOpaque, kOpaque, kOpaque, kOpaque});
  if (!rendered) {
    Debug::LogWarning(Str("Text: cannot draw \"", line.text, "\": ", TTF_GetError()));
    return;
  }
  // RGBA32 fixes the byte order in memory on every platform, so alpha is byte 3 of each pixel
  // below.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return;
  SDL_LockSurface(surface);
  const auto* src = static_cast<const uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    const int dy = top + y;
    if (dy < 0 || dy >= blockHeight) continue;
    // Rows are stepped by pitch, since a surface may pad them beyond width * 4.
    const uint8_t* row = src + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      const int dx = line.x + x;
      if (dx < 0 || dx >= blockWidth) continue;
      // In a block 10 pixels wide, column 3 of row 2 starts at byte (2 * 10 + 3) * 4 = 92. The
      // checks above keep this index inside the block.
      uint8_t* out = &rgba[(static_cast<size_t>(dy) * static_cast<size_t>(blockWidth) + static_cast<size_t>(dx)) * 4];
      out[0] = out[1] = out[2] = kOpaque;
      out[3] = std::max(out[3], row[x * 4 + 3]);
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
}

}  // namespace

std::shared_ptr<const TextRun> RasteriseText(std::string_view text, const TextStyle& style) {
  auto run = std::make_shared<TextRun>();
  run->layout = LayoutText(text, style);
  const TextLayout& layout = run->layout;
  // Empty text, a missing font or nothing but blank lines gives a run with a layout and no
  // texture.
  if (layout.width <= 0 || layout.height <= 0) return run;
  auto* font = static_cast<TTF_Font*>(Fonts::Open(style.font, style.pixelSize));
  if (!font) return run;
  std::vector<uint8_t> rgba(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height) * 4, 0);
  for (size_t i = 0; i < layout.lines.size(); ++i)
    BlitLine(font, layout.lines[i], static_cast<int>(i) * layout.lineSkip, layout.width, layout.height, rgba);
  run->texture = std::make_shared<Texture>(layout.width, layout.height, std::move(rgba));
  run->texture->name = "text";
  return run;
}

TextRunCache& TextRunCache::Shared() {
  static TextRunCache cache;
  return cache;
}

size_t TextRunCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>{}(k.text);
  // Takes in the running hash at each step, so the order of the fields matters. A field added to
  // TextStyle's equality should be mixed in here too.
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<size_t>(k.style.pixelSize));
  mix(static_cast<size_t>(k.style.font));
  mix(static_cast<size_t>(k.style.align));
  mix(static_cast<size_t>(k.style.wrapWidth));
  return h;
}

std::shared_ptr<const TextRun> TextRunCache::Get(std::string_view text, const TextStyle& style) {
  Key key{std::string(text), style};
  if (auto it = index_.find(key); it != index_.end()) {
    ++hits_;
    // Splicing relinks the node without copying it, so the iterator held in the index stays valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->run;
  }
  ++misses_;
  std::shared_ptr<const TextRun> run = RasteriseText(text, style);
  const size_t runBytes = run->texture ? run->texture->bytes().size() : 0;
  // The entry keeps its own copy of the key so that eviction can find the index slot from the
  // list's tail. A run without a texture weighs 0 bytes and counts only towards the capacity.
  entries_.push_front({key, run, runBytes});
  index_.emplace(std::move(key), entries_.begin());
  bytes_ += runBytes;
  EvictToFit();
  return run;
}

void TextRunCache::EvictToFit() {
  // The newest entry always stays, even when it alone is over the budget.
  while (entries_.size() > 1 && (entries_.size() > capacity_ || bytes_ > byteBudget_)) {
    // With a budget of 100 and runs of 60, 30 and 40 bytes from newest to oldest, dropping the 40
    // leaves 90 and stops. The index goes first because the key it is erased by lives in the
    // entry. Callers still holding an evicted run keep it alive.
    const Entry& last = entries_.back();
    bytes_ -= last.bytes;
    index_.erase(last.key);
    entries_.pop_back();
  }
}

void TextRunCache::Clear() {
  // The hit and miss counts carry on across a clear.
  entries_.clear();
  index_.clear();
  bytes_ = 0;
}

}  // namespace qv
