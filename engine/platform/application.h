// Where the game keeps its files, whether it runs headless, and the local clock. The data folder
// holds the save file, the key-value store and the stand-in services' files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qv {

/// A reading of the local clock: UTC time and the local offset at that moment.
struct ClockReading {
  int64_t utcMicros = 0;       // since 1970-01-01 UTC
  int32_t offsetSeconds = 0;   // local time minus UTC
  int64_t LocalMicros() const { return utcMicros + int64_t{offsetSeconds} * 1'000'000; }
};

class Application {
 public:
  /// The private data folder: --data-dir, else $XDG_DATA_HOME/quadvision, else ~/.local/share/quadvision.
  /// Made on first use (the default one owner-only; a named one is used as it is), and cleared of the
  /// temporary files of interrupted writes.
  static const std::string& persistentDataPath();
  /// Why the player's progress is not being saved (an unusable data folder, a profile that cannot be
  /// written); empty while it is.
  static const std::string& savingProblem();
  /// Notes that progress could not be saved; the first reason is kept.
  static void ReportSavingProblem(const std::string& why);
  /// Calls `notice` with the reason once: now if progress is already not being saved, else when it
  /// first is not (an empty function stops the notice).
  static void OnSavingProblem(std::function<void(const std::string&)> notice);
  /// The temporary cache folder (created owner-only): under the data folder when one is given, else
  /// $XDG_CACHE_HOME/quadvision or ~/.cache/quadvision.
  static const std::string& temporaryCachePath();
  /// Sets the data folder (the command line's --data-dir); a missing one is created owner-only.
  static void SetDataDir(const std::string& path);
  /// Back to the defaults (tests).
  static void ResetPaths();

  static bool isHeadless();
  static void SetHeadless(bool headless);
  /// Asks the main loop to stop after this frame.
  static void Quit();
};

class LocalClock {
 public:
  static ClockReading Now();
  /// Replaces the clock (tests); an empty function restores the system clock.
  static void SetOverride(std::function<ClockReading()> clock);
};

}  // namespace qv
