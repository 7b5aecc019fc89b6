/*
 * Passes log lines to one shared sink, or to stderr while that sink is empty. LogCapture installs
 * a sink that collects lines and puts the previous one back on destruction, so nested captures
 * must end in reverse order.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace qv {

namespace {
Debug::Sink& CurrentSink() {
  // Built on first use, so logging works even from another static's constructor.
  static Debug::Sink sink;
  return sink;
}
void Emit(LogLevel level, std::string_view message) {
  if (auto& sink = CurrentSink()) {
    sink(level, message);
    return;
  }
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  // A string_view need not end in a null character, so the length is passed explicitly.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}
}  // namespace

namespace Debug {
void Log(std::string_view message) { Emit(LogLevel::Info, message); }
void LogWarning(std::string_view message) { Emit(LogLevel::Warning, message); }
void LogError(std::string_view message) { Emit(LogLevel::Error, message); }
Sink SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}
}  // namespace Debug

LogCapture::LogCapture() {
  previous_ = Debug::SetSink([this](LogLevel, std::string_view m) { lines_.emplace_back(m); });
}

LogCapture::~LogCapture() { Debug::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace qv
