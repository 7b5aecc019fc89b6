// A cache of made assets (painted pixels, synthesised samples) in a folder, so that a later start of
// the same build loads them instead of making them again. Entries are outside input: each is read
// only if it is a regular file of sane size whose header names this build and the asset and whose
// checksum holds; a bad one is kept aside with a log line and the asset is made afresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

class AssetCache {
 public:
  /// Entries larger than this are neither written nor read.
  static constexpr size_t kMaxEntryBytes = 64u << 20;

  /// Turns the cache on: entries live in `folder` (created owner-only) and are valid for `buildKey`
  /// only, so a new build never sees the art of an old one.
  static void Enable(const std::string& folder, uint64_t buildKey);
  static void Disable();
  static bool enabled();

  /// The bytes stored under `name`, exactly `expectedSize` of them unless that is 0; nothing when
  /// the cache is off or the entry is absent or bad.
  static std::optional<std::vector<uint8_t>> Load(std::string_view name, size_t expectedSize = 0);
  /// Load for a worker thread, from the entry's path and build key noted on the frame's thread: the
  /// bytes stored under `name`, or nothing, with no log line and a bad entry left where it is (the
  /// frame's own Load then logs it and keeps it aside).
  static std::optional<std::vector<uint8_t>> LoadQuietly(const std::string& entryPath, std::string_view name,
                                                         uint64_t buildKey);
  /// The build key the cache was enabled with (0 when off).
  static uint64_t buildKey();
  /// Stores the bytes under `name` (replacing the entry atomically); failures only log.
  static void Store(std::string_view name, std::span<const uint8_t> bytes);

  /// Where the entry of `name` lives (tests).
  static std::string EntryPath(std::string_view name);
};

}  // namespace qv
