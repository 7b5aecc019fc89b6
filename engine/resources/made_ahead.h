// Assets made ahead on worker threads (painted pixels, synthesised samples), so that the frame's
// thread only turns their bytes into sprites and clips. Each asset registers its making here under
// its resource path; once StartWorkers has started workers they make those nobody has taken yet, in
// path order, while the frame's thread goes on; those in the folder the frame's thread last took
// from go first, the biggest of them first (a scene takes its art from a few folders). Taking a
// job's bytes waits for a worker that is at it, or makes them on the spot when none has begun. A
// making touches only what its recipe holds (no SDL, no text, no log), so the bytes are the same
// whichever thread makes them. An asset that needs what only the frame's thread may make (loaded
// sprites, rasterised text) gathers it there first, once it is cheap to have, and is then made
// like any other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class MadeAhead {
 public:
  using Making = std::function<std::vector<uint8_t>()>;

  /// Registers the making of `path` (a later one replaces it). `cacheEntry`, when not empty, is
  /// the asset cache's entry for the same bytes: workers leave a job alone whose entry exists.
  /// `work` is a rough measure of the making's cost (a picture's pixels), 0 when unknown.
  static void Register(const std::string& path, std::string cacheEntry, Making paint, size_t work = 0);
  /// Runs on the frame's thread and returns the making with what it gathered there, or an empty
  /// making while something it needs is still being made (it is asked again later). With
  /// `mayLoad` it loads what it needs on the spot and always returns a making.
  using Gathering = std::function<Making(bool mayLoad)>;
  /// Registers `path` as Register does, but no worker makes it, nor is it Ready, until
  /// GatherPending has gathered its making.
  static void RegisterGathered(const std::string& path, std::string cacheEntry, Gathering gather, size_t work = 0);
  /// On the frame's thread: gathers the makings of the jobs that need it, one at a time while
  /// `more()` holds (it is asked before each), and hands those whose cache entry exists to the
  /// workers, which read the entry; returns how many still wait to be gathered.
  static size_t GatherPending(const std::function<bool()>& more);
  /// On the frame's thread, when assets under `prefix` are about to be taken at once: gathers
  /// each of their jobs now, loading what they need, so the workers make them side by side while
  /// the frame's thread takes the first.
  static void GatherNow(std::string_view prefix);
  /// The bytes of `path`: made ahead, waited for, or made here by `paint`.
  static std::vector<uint8_t> Take(const std::string& path, const Making& paint);
  /// Whether bytes read back from the cache are fit to use (a kind of asset's own check).
  using Accept = std::function<bool(const std::vector<uint8_t>&)>;
  /// The bytes of `path` from the asset cache's `cacheEntry` when it holds `size` of them (any
  /// amount when `size` is 0) and `accept`, if given, takes them; otherwise taken as Take takes
  /// them and stored there for the next start.
  static std::vector<uint8_t> TakeCached(const std::string& path, std::string_view cacheEntry, size_t size,
                                         const Making& paint, const Accept& accept = nullptr);
  /// The bytes of `path` when a worker has read them from the asset cache's entry (waiting for one
  /// at it); otherwise nothing, and the job is left as it was.
  static std::optional<std::vector<uint8_t>> TakeLoaded(const std::string& path);
  /// Drops the job of `path` (its bytes came from elsewhere) without waiting for a worker at it.
  static void Forget(const std::string& path);
  /// Whether taking `path` now costs no making on the frame's thread: its bytes are made, a worker
  /// leaves it to the cache, or it has no job here at all.
  static bool Ready(const std::string& path);
  /// Starts `threads` workers (once; later calls add none).
  static void StartWorkers(int threads);
  /// Stops the workers after the jobs they are at (at exit; jobs left are made on taking).
  static void Stop();
};

}  // namespace qv
