// Log lines for players' bug reports and for tests that check what the game said. Tests swap the
// sink with LogCapture; the game writes to stderr.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class LogLevel { Info, Warning, Error };

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
using Sink = std::function<void(LogLevel, std::string_view)>;
/// Replaces the sink; returns the previous one. An empty sink restores stderr.
Sink SetSink(Sink sink);
}  // namespace Debug

/// Builds a message from pieces: Str("While waiting for ", name).
template <class... A>
std::string Str(const A&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

/// Collects log lines for the lifetime of the object (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;

 private:
  std::vector<std::string> lines_;
  Debug::Sink previous_;
};

}  // namespace qv
