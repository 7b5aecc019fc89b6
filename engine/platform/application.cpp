/*
 * Works out the data and cache folders on first use and keeps them, with the saving problem and
 * its notice, in one process-wide Paths record. Asking for the data path prepares the folder, and
 * a failure there goes through ReportSavingProblem to whoever registered a notice. SetDataDir
 * empties the kept paths, so the next request resolves and prepares them again. The local clock
 * reads the system time unless an override is set.
 */
#include "engine/platform/application.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/files.h"

namespace qv {

namespace {
struct Paths {
  std::string dataOverride;
  std::string data;
  std::string cache;
  std::string savingProblem;
  std::function<void(const std::string&)> savingNotice;
  bool noticeGiven = false;
  bool headless = false;
};
Paths& ThePaths() {
  static Paths p;
  return p;
}
// A variable that is set but empty counts as unset. With XDG_DATA_HOME=/x the result is
// /x/quadvision; without it and with HOME=/home/u it is /home/u/.local/share/quadvision; without
// both it starts at the current folder.
std::string HomeBased(const char* xdgVar, const char* fallback) {
  if (const char* x = std::getenv(xdgVar); x && *x) return std::string(x) + "/quadvision";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + fallback + "/quadvision";
}
std::function<ClockReading()>& ClockOverride() {
  static std::function<ClockReading()> f;
  return f;
}

// The default folder is the game's own and is kept owner-only; a folder the player named is used as it
// is (its mode may be shared on purpose), with each file in it written owner-only.
void PrepareDataFolder(Paths& p) {
  const Status made = p.dataOverride.empty() ? EnsurePrivateFolder(p.data) : EnsureFolder(p.data);
  // The write check runs only on a folder that exists; otherwise the first error is carried on as
  // the reason.
  const Status usable = made ? CheckWritableFolder(p.data) : made;
  if (!usable) {
    Application::ReportSavingProblem(usable.Message());
    Debug::LogError(Str("The data folder is unusable (", usable.Message(), "); progress will not be saved"));
    return;
  }
  ClearStaleTemporaries(p.data);
}
}  // namespace

const std::string& Application::persistentDataPath() {
  Paths& p = ThePaths();
  if (p.data.empty()) {
    // `p.data` is set before the folder is prepared, so a saving notice that asks for the path
    // again finds it filled and does not prepare it a second time. An unusable folder also keeps
    // its path and is not retried until SetDataDir.
    p.data = p.dataOverride.empty() ? HomeBased("XDG_DATA_HOME", "/.local/share") : p.dataOverride;
    PrepareDataFolder(p);
  }
  return p.data;
}

const std::string& Application::savingProblem() {
  // Called for its side effect: the folder must have been tried before an empty reason means
  // anything.
  persistentDataPath();
  return ThePaths().savingProblem;
}

void Application::ReportSavingProblem(const std::string& why) {
  Paths& p = ThePaths();
  if (p.savingProblem.empty()) p.savingProblem = why;
  if (p.savingNotice && !p.noticeGiven) {
    // Set before the call, so a notice that itself reports a problem does not call itself again.
    p.noticeGiven = true;
    p.savingNotice(p.savingProblem);
  }
}

void Application::OnSavingProblem(std::function<void(const std::string&)> notice) {
  Paths& p = ThePaths();
  p.savingNotice = std::move(notice);
  p.noticeGiven = false;
  // savingProblem() may prepare the folder right here and already tell the new notice;
  // `noticeGiven` then keeps the second report silent.
  if (!savingProblem().empty()) ReportSavingProblem(p.savingProblem);
}

const std::string& Application::temporaryCachePath() {
  Paths& p = ThePaths();
  if (p.cache.empty()) {
    p.cache = p.dataOverride.empty() ? HomeBased("XDG_CACHE_HOME", "/.cache") : p.dataOverride + "/cache";
    // A cache folder that cannot be made is only logged, and its path is still returned; it does
    // not count as a saving problem.
    if (const Status made = EnsurePrivateFolder(p.cache); !made) {
      Debug::LogError(made.Message());
    } else {
      ClearStaleTemporaries(p.cache);
    }
  }
  return p.cache;
}

// References returned earlier by the path getters point at these same strings, so they read empty
// until the paths are asked for again. The registered notice stays and may fire once more.
void Application::SetDataDir(const std::string& path) {
  Paths& p = ThePaths();
  p.dataOverride = path;
  p.data.clear();
  p.cache.clear();
  p.savingProblem.clear();
  p.noticeGiven = false;
}

void Application::ResetPaths() { SetDataDir(""); }

bool Application::isHeadless() { return ThePaths().headless; }
void Application::SetHeadless(bool headless) { ThePaths().headless = headless; }

void Application::Quit() {
  if (World::current) World::current->RequestQuit();
}

ClockReading LocalClock::Now() {
  if (auto& f = ClockOverride()) return f();
  const auto now = std::chrono::system_clock::now();
  const int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  const std::time_t secs = static_cast<std::time_t>(micros / 1'000'000);
  std::tm local{};
  ::localtime_r(&secs, &local);
  // `tm_gmtoff` is seconds east of UTC with daylight saving included: two hours ahead gives 7200.
  return {micros, static_cast<int32_t>(local.tm_gmtoff)};
}

void LocalClock::SetOverride(std::function<ClockReading()> clock) { ClockOverride() = std::move(clock); }

}  // namespace qv
