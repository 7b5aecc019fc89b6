// A player at a real window: the game runs on a virtual X display of its reference size, the mouse is
// moved and clicked through the X server, and the walk follows what the game logs. A step waits for
// the line the game logs when it has happened; only a step that logs nothing (a click that must
// change nothing, a page that must settle) pauses for a fixed time.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/profile/save.h"
#include "testing/ended_process.h"
#include "tools/savecat/save_json.h"

extern char** environ;

namespace qv {

class WindowWalk {
 public:
  static constexpr int kWidth = 1334;
  static constexpr int kHeight = 750;

  /// `dir` is the game's data folder; its log and the JSON handed to savecat sit beside it.
  WindowWalk(std::string binary, std::string savecat, std::string dir)
      : binary_(std::move(binary)), savecat_(std::move(savecat)), dir_(std::move(dir)), log_(dir_ + ".log") {}
  /// Ends the game and the display; when the test has failed, shows what the game logged.
  ~WindowWalk() {
    StopGame();
    Stop(xvfb_);
    if (::testing::Test::HasFailure()) std::cout << "the game logged:\n" << Log();
  }
  WindowWalk(const WindowWalk&) = delete;
  WindowWalk& operator=(const WindowWalk&) = delete;

  static bool Possible() {
    return std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") == 0;
  }

  const std::string& dir() const { return dir_; }
  std::string SavePath() const { return dir_ + "/gamesave.save"; }

  /// Starts the display once, then the game on the data folder with `args`, and waits for its window.
  /// The log starts afresh with each start of the game.
  bool StartGame(const std::vector<std::string>& args = {}) {
    if (!xvfb_ && !StartDisplay()) return false;
    std::vector<std::string> argv{binary_, "--data-dir", dir_};
    argv.insert(argv.end(), args.begin(), args.end());
    lines_.clear();
    next_ = 0;
    // The display and GL drivers keep allocations until exit; leaks of our own code are checked by
    // the headless runs.
    game_ = Spawn(argv, log_, {"ASAN_OPTIONS=detect_leaks=0"});
    if (!game_) return false;
    for (int i = 0; i < 300; ++i) {
      if (Run("xdotool search --name Quadvision >/dev/null 2>&1") == 0) return true;
      if (!Alive()) return false;
      Nap();
    }
    return false;
  }
  /// Ends the game as the window manager would, and waits for it to save and go.
  void StopGame() { Stop(game_); }
  /// Ends the game as a crash would, with no chance to save.
  void KillGame() {
    if (!game_) return;
    ::kill(game_, SIGKILL);
    ::waitpid(game_, nullptr, 0);
    game_ = 0;
  }
  bool Alive() const { return game_ && ::waitpid(game_, nullptr, WNOHANG) == 0; }
  /// Waits up to `seconds` for the game to end by itself.
  bool Ends(double seconds = 30.0) {
    for (auto until = Deadline(seconds); Clock::now() < until; Nap()) {
      if (::waitpid(game_, nullptr, WNOHANG) == game_) {
        game_ = 0;
        return true;
      }
    }
    return false;
  }

  /// A pixel of the window from canvas units off the centre of the reference layout (y up).
  static std::pair<int, int> At(float x, float y) {
    return {static_cast<int>(kWidth / 2 + x), static_cast<int>(kHeight / 2 - y)};
  }
  static void Click(std::pair<int, int> at) { Run("xdotool mousemove " + Pixel(at) + " click 1"); }
  /// `notches` turns of the wheel towards the player with the pointer at `at`.
  static void Wheel(std::pair<int, int> at, int notches) {
    Run("xdotool mousemove " + Pixel(at) + " click --repeat " + std::to_string(notches) + " --delay 30 5");
  }
  /// A drag with the left button from `from` to `to` in small steps; it holds still before letting
  /// go, so that what was dragged settles where it was let go rather than coasting on.
  static void Drag(std::pair<int, int> from, std::pair<int, int> to) {
    Run("xdotool mousemove " + Pixel(from) + " mousedown 1");
    Pause(0.1);
    constexpr int kSteps = 20;
    for (int i = 1; i <= kSteps; ++i) {
      Run("xdotool mousemove " + Pixel({from.first + (to.first - from.first) * i / kSteps,
                                         from.second + (to.second - from.second) * i / kSteps}));
      Pause(0.03);
    }
    Pause(0.5);
    Run("xdotool mouseup 1");
  }
  /// A fixed wait, for a step that logs nothing.
  static void Pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
  }

  /// Clicks at `at` until the game logs a press of the button `name` (a button fading in on a slow
  /// machine does not take the first click). A press of any other button fails the walk: the click
  /// landed on something the player did not mean. With no name, a press of any button will do, so
  /// long as it comes after the first click.
  bool Press(std::pair<int, int> at, const std::string& name = "") {
    const std::string wanted = "Pressed \"" + name + "\"";
    Read();
    const size_t clicked = name.empty() ? lines_.size() : next_;
    for (int attempt = 0; attempt < 20; ++attempt) {
      Click(at);
      for (auto until = Deadline(3.0); Clock::now() < until; Nap()) {
        Read();
        for (next_ = std::max(next_, clicked); next_ < lines_.size(); ++next_) {
          if (!lines_[next_].starts_with("Pressed \"")) continue;
          if (name.empty() || lines_[next_] == wanted) {
            ++next_;
            return true;
          }
          ADD_FAILURE() << "the click at " << at.first << "," << at.second << " meant for \"" << name << "\" "
                        << lines_[next_];
          return false;
        }
        if (!Alive()) {
          ADD_FAILURE() << "the game ended while \"" << name << "\" was being pressed";
          return false;
        }
      }
    }
    ADD_FAILURE() << "no press of " << (name.empty() ? "any button" : "\"" + name + "\"") << " after 20 clicks at "
                  << at.first << "," << at.second;
    return false;
  }

  /// Clicks at `at` until the game logs a line starting with `prefix`: for what is no button of the
  /// game (the service overlays' answers). Fails the walk after 20 clicks.
  std::optional<std::string> ClickUntil(std::pair<int, int> at, const std::string& prefix) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      Click(at);
      if (auto line = Next(prefix, 3.0)) return line;
      if (!Alive()) break;
    }
    ADD_FAILURE() << "clicks at " << at.first << "," << at.second << " never brought: " << prefix;
    return std::nullopt;
  }

  /// The next log line (after the last one a step used) starting with `prefix`; fails the walk when
  /// none comes in `seconds` (a loaded machine under the sanitizers runs at half speed).
  std::optional<std::string> WaitFor(const std::string& prefix, double seconds = 120.0) {
    auto line = Next(prefix, seconds);
    if (!line) ADD_FAILURE() << "never logged: " << prefix;
    return line;
  }
  /// Whether any line of the log so far holds `text`.
  bool Logged(const std::string& text) {
    Read();
    for (const std::string& l : lines_)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::string Log() const {
    std::ifstream in(log_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  /// The profile file as savecat prints it; null when it cannot be read.
  nlohmann::json Profile() const {
    const std::string out = Output("'" + savecat_ + "' '" + SavePath() + "' 2>/dev/null");
    return nlohmann::json::parse(out, nullptr, false).is_discarded() ? nlohmann::json() : nlohmann::json::parse(out);
  }
  /// A new profile in the data folder, as the game's first start writes it (headless, no frame run).
  bool NewProfile() const {
    return Run("'" + binary_ + "' --headless --frames 0 --data-dir '" + dir_ + "' >/dev/null 2>&1") == 0 &&
           Profile().is_object();
  }
  /// Waits up to `seconds` for the profile file to satisfy `holds` (a step's writes may follow its
  /// logged line by a few frames); fails the walk with the file's content otherwise.
  bool ProfileHolds(const std::string& what, const std::function<bool(const nlohmann::json&)>& holds,
                    double seconds = 20.0) {
    nlohmann::json p;
    for (auto until = Deadline(seconds); Clock::now() < until; Nap()) {
      p = Profile();
      if (p.is_object() && holds(p)) return true;
    }
    ADD_FAILURE() << "the profile never held " << what << "; it holds:\n" << p.dump(1);
    return false;
  }
  /// Writes `profile` as the save file with savecat, as a player repairing a profile would.
  bool WriteProfile(const nlohmann::json& profile) const {
    std::filesystem::create_directories(dir_);
    const std::string json = dir_ + ".json";
    std::ofstream(json) << profile.dump(1);
    return Run("'" + savecat_ + "' --write '" + json + "' '" + SavePath() + "'") == 0;
  }
  /// The same from a profile in memory, with the first start's question answered and the music off.
  bool WriteProfile(Save save) const {
    save.hasPerformedChecks = true;
    save.bgMusicBool = false;
    const nlohmann::json profile = nlohmann::json::parse(SaveToJson(save), nullptr, false);
    return !profile.is_discarded() && WriteProfile(profile);
  }

 private:
  using Clock = std::chrono::steady_clock;
  static Clock::time_point Deadline(double seconds) {
    return Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  }
  static void Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }
  static std::string Pixel(std::pair<int, int> at) {
    return std::to_string(at.first) + " " + std::to_string(at.second);
  }
  static int Run(const std::string& cmd) {
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static std::string Output(const std::string& cmd) { return RunCommand(cmd).output; }

  /// Starts `argv` with its output in `outFile` (or on the pipe end `outFd`), the environment
  /// plus `env`.
  static pid_t Spawn(const std::vector<std::string>& argv, const std::string& outFile,
                     const std::vector<std::string>& env = {}, int keepFd = -1) {
    std::vector<std::string> envStrings(env);
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
        if (out != keepFd) ::close(out);
      }
      ::setpgid(0, 0);
      ::execve(args[0], args.data(), envp.data());
      ::_exit(127);
    }
    return pid > 0 ? pid : 0;
  }
  static void Stop(pid_t& pid) {
    if (!pid) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 200 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i) Nap();
    if (::waitpid(pid, nullptr, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    pid = 0;
  }

  /// The server picks a free display and writes its number on a pipe.
  bool StartDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const std::string xvfb = Output("command -v Xvfb");
    xvfb_ = Spawn({xvfb.substr(0, xvfb.find('\n')), "-displayfd", std::to_string(fds[1]), "-screen", "0",
                   std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24"},
                  "/dev/null", {}, fds[1]);
    ::close(fds[1]);
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return false;
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
  }
  std::optional<std::string> Next(const std::string& prefix, double seconds) {
    for (auto until = Deadline(seconds); Clock::now() < until; Nap()) {
      Read();
      for (; next_ < lines_.size(); ++next_) {
        if (lines_[next_].starts_with(prefix)) return lines_[next_++];
      }
      if (!Alive()) break;
    }
    return std::nullopt;
  }
  void Read() {
    const std::string text = Log();
    std::vector<std::string> lines;
    // A line still being written is read again once it is whole.
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
      lines.push_back(text.substr(at, end - at));
    if (lines.size() >= lines_.size()) lines_ = std::move(lines);
  }

  std::string binary_, savecat_, dir_, log_;
  pid_t xvfb_ = 0, game_ = 0;
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

}  // namespace qv
