// The share sheet as the game calls it: a request with a file, a target app (package) and the send.
// The file itself goes through WriteSharedFile, into the temporary cache folder.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qv {

struct ShareRequest {
  std::string filePath;
  std::string contentType;    // empty: none given
  std::string targetPackage;  // the app to hand it to
  std::string targetClass;    // empty: none given
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  /// Hands the request to the share sheet; what the target then does is outside the game.
  virtual void Send(const ShareRequest& request) = 0;
};

/// Writes `bytes` as `fileName` in the temporary cache folder (an owner-only folder, no symbolic link
/// followed, an earlier file of that name replaced) and returns its path; nothing, with a log line,
/// when the name is not a plain file name or the file could not be written.
std::optional<std::string> WriteSharedFile(std::string_view fileName, std::span<const uint8_t> bytes);

}  // namespace qv
