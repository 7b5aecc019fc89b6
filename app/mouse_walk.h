// A walk in a real window under a virtual display, with the mouse: the test writes a shell script of
// clicks (xdotool) and waits on the game's log. The including test defines QV_BINARY, the game's path.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/profile/save.h"
#include "engine/platform/files.h"

namespace qv {

/// For a script inside bash -c "...".
inline std::string ShellEscape(const std::string& script) {
  std::string out;
  for (char c : script) {
    if (c == '"' || c == '\\' || c == '$' || c == '`') out += '\\';
    out += c;
  }
  return out;
}

// One walk: clicks go through the X server, SDL and the engine. The game logs to a file that the
// walk waits on.
struct MouseWalk {
  std::string dir;
  std::string log = dir + ".log";
  std::string displayFile = dir + ".display";

  static bool Possible() {
    return std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") == 0;
  }
  /// Waits up to 90 s (a loaded machine under the sanitizers paints slowly) for a log line starting
  /// with the pattern; fails the walk otherwise.
  std::string WaitFor(const std::string& pattern) const {
    return "ok=0; for i in $(seq 450); do grep -q '" + pattern + "' '" + log + "' && { ok=1; break; }; sleep 0.2; done; "
           "[ $ok = 1 ] || { echo 'never logged: " + pattern + "'; kill $game; kill $xvfb; exit 1; }; ";
  }
  /// Fails the walk when a log line holds `text`.
  std::string Never(const std::string& text, const std::string& why) const {
    return "grep -q '" + text + "' '" + log + "' && { echo '" + why + "'; kill $game; kill $xvfb; exit 1; }; ";
  }
  /// Writes `save` as the profile of a fresh data folder (the walk then runs with `keepDir`).
  bool WriteProfile(Save save) const {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    save.hasPerformedChecks = true;
    save.bgMusicBool = false;
    const std::vector<uint8_t> bytes = SerializeSave(save);
    return WriteFileAtomically(dir + "/gamesave.save",
                                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
        .Ok();
  }
  /// A click at a pixel of the 1334 x 750 window.
  static std::string Click(int x, int y) {
    return "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1; ";
  }
  /// A press of the game's button at a pixel: clicked again until the game logs a press, since a
  /// button fading in on a slow machine does not take the first click. Fails the walk after 60 s.
  std::string Press(int x, int y) const {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    const std::string count = "$(grep -c '^Pressed ' '" + log + "')";
    return "n0=" + count + "; ok=0; for t in $(seq 20); do " + Click(x, y) +
           "for i in $(seq 15); do [ " + count + " -gt $n0 ] && { ok=1; break; }; sleep 0.2; done; "
           "[ $ok = 1 ] && break; done; [ $ok = 1 ] || { echo 'no button took the clicks at " + at +
           "'; kill $game; kill $xvfb; exit 1; }; ";
  }
  /// Starts the server and the game on `dir` (emptied first unless `keepDir`), runs `steps`, ends both.
  int Run(const std::string& steps, bool keepDir = false) const {
    const std::string script =
        // The server picks a free display and writes its number.
        "rm -rf " + (keepDir ? std::string() : "'" + dir + "' ") + "'" + displayFile +
        "'; Xvfb -displayfd 1 -screen 0 1334x750x24 > '" + displayFile +
        "' 2>/dev/null & xvfb=$!; for i in $(seq 50); do [ -s '" + displayFile + "' ] && break; sleep 0.2; done; "
        "export DISPLAY=:$(head -n 1 '" + displayFile + "'); "
        "ASAN_OPTIONS=detect_leaks=0 " + std::string(QV_BINARY) + " --data-dir '" + dir + "' > '" + log + "' 2>&1 & game=$!; "
        "win=''; for i in $(seq 100); do win=$(xdotool search --name Quadvision 2>/dev/null | head -n 1); "
        "[ -n \"$win\" ] && break; sleep 0.2; done; " + steps +
        "kill $game; wait $game; kill $xvfb; wait $xvfb 2>/dev/null; exit 0";
    const int status = std::system(("bash -c \"" + ShellEscape(script) + "\"").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

}  // namespace qv
