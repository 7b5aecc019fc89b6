// Whole-file replacement off the frame's thread: a write hands its bytes to one writer thread and
// returns at once, so a slow disk (a flush can take tens of milliseconds) never holds up a frame.
// Writes reach the disk in the order they were asked for; a file asked for again before its turn
// keeps only its latest bytes (the last write wins). Reads of such a file see the bytes still on
// their way (Pending). Failures are told to the frame's thread, by Deliver or Flush, which run
// the callback the write named. Off (the default) a write happens at once on the caller's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "nrbf/result.h"

namespace qv {

class BackgroundWriter {
 public:
  using OnFailure = std::function<void(const Status&)>;

  /// Whether writes go to the writer thread; turning it off first waits for those under way.
  static void SetEnabled(bool on);
  static bool enabled();

  /// Replaces `path` with `bytes` through WriteFileAtomically. Off: at once, and a failure is
  /// returned and given to `onFailure` too. On: queued, and OkStatus is returned.
  static Status Write(const std::string& path, std::vector<uint8_t> bytes, OnFailure onFailure);
  /// The latest bytes asked for `path` that are not on disk yet.
  static std::optional<std::vector<uint8_t>> Pending(const std::string& path);
  /// Runs the failure callbacks of the writes that finished since the last call (frame's thread).
  static void Deliver();
  /// Waits until every queued write is on disk (or failed), then delivers; at quit and before a
  /// file is read by other means.
  static void Flush();
};

}  // namespace qv
