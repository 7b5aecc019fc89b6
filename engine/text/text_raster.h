// Text drawn into textures: a laid-out block rasterised in white with its coverage as alpha, so a
// quad's colour tints it and one raster serves every colour. Rasters are kept in a small LRU cache
// by string, face, size, alignment and wrap width, so a text that does not change costs nothing
// per frame.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/texture.h"
#include "engine/text/text_layout.h"

namespace qv {

/// One rasterised block. `texture` is null for an empty text (or a missing font).
struct TextRun {
  std::shared_ptr<Texture> texture;
  TextLayout layout;
  int width() const { return layout.width; }
  int height() const { return layout.height; }
};

/// Lays out and rasterises `text` without caching.
std::shared_ptr<const TextRun> RasteriseText(std::string_view text, const TextStyle& style);

class TextRunCache {
 public:
  static constexpr size_t kDefaultCapacity = 256;
  static constexpr size_t kDefaultByteBudget = size_t{48} << 20;

  /// The cache text controls draw from.
  static TextRunCache& Shared();

  explicit TextRunCache(size_t capacity = kDefaultCapacity, size_t byteBudget = kDefaultByteBudget)
      : capacity_(capacity), byteBudget_(byteBudget) {}

  /// The raster for this text and style, made on a miss. The run stays valid while held, even
  /// after the cache lets it go.
  std::shared_ptr<const TextRun> Get(std::string_view text, const TextStyle& style);
  void Clear();

  size_t size() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }
  size_t hits() const { return hits_; }
  size_t misses() const { return misses_; }

 private:
  struct Key {
    std::string text;
    TextStyle style;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    std::shared_ptr<const TextRun> run;
    size_t bytes;
  };
  void EvictToFit();

  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
  size_t capacity_;
  size_t byteBudget_;
  size_t bytes_ = 0;
  size_t hits_ = 0;
  size_t misses_ = 0;
};

}  // namespace qv
