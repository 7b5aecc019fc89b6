// Pixels painted ahead on painter threads, so that the frame's thread only turns them into sprites.
// Each painted sprite registers its painting here under its resource path; once PaintAhead has
// started painters they paint those nobody has taken yet, in path order, while the frame's thread
// goes on. Taking a job's pixels waits for a painter that is at it, or paints them on the spot when
// none has begun. A painting touches only its own painter and what its recipe holds (no SDL, no
// text, no log), so the pixels are the same whichever thread makes them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qv {

class PaintJobs {
 public:
  using Paint = std::function<std::vector<uint8_t>()>;

  /// Registers the painting of `path` (a later one replaces it). `cacheEntry`, when not empty, is
  /// the asset cache's entry for the same pixels: painters leave a job alone whose entry exists.
  static void Register(const std::string& path, std::string cacheEntry, Paint paint);
  /// The pixels of `path`: painted ahead, waited for, or painted here by `paint`.
  static std::vector<uint8_t> Take(const std::string& path, const Paint& paint);
  /// Drops the job of `path` (its pixels came from elsewhere) without waiting for a painter at it.
  static void Forget(const std::string& path);
  /// Whether taking `path` now costs no painting on the frame's thread: its pixels are painted, a
  /// painter leaves it to the cache, or it has no job here at all.
  static bool Ready(const std::string& path);
  /// Starts `threads` painters (once; later calls add none).
  static void PaintAhead(int threads);
  /// Stops the painters after the pictures they are at (at exit; jobs left are painted on taking).
  static void Stop();
};

}  // namespace qv
