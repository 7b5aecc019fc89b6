/*
 * Turns the command line into an Options value or a single error message, and holds the help text.
 * ParseOptions reads the arguments once from left to right and stops at the first bad one. Rules
 * that tie two options together wait until the loop is over, so the order of options does not
 * matter. Nothing is printed or started here; the caller acts on the result.
 */
#include "app/options.h"

#include "core/catalogue/utilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qv {

namespace {
// The whole text must be the number: for a long, "1.5" reads 1 and stops at the dot, so ptr is
// short of end and the result is false. Empty text, a leading space or a plus sign fail too. `out`
// may already be changed when this returns false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Matched exactly, case included. The usage text and the error message repeat these names, so
// change all three together.
constexpr const char* kPowerups[] = {"Life", "Slow", "Points", "CoinBag"};

std::string TitleList() {
  std::string list = " (";
  for (const auto& info : Utilities::overallGameInfo()) {
    // The opening " (" is two characters long, so a longer list already holds a title and needs a
    // comma.
    if (list.size() > 2) list += ", ";
    list += info.GetTitle();
  }
  return list + ")";
}
}  // namespace

std::string UsageText() {
  return "usage: quadvision [options]\n"
         "  --headless            run without a window or audio device, on a fixed frame step\n"
         "  --scene NAME          start in scene NAME (Start, MainMenu, Play)\n"
         "  --seconds N           headless: run N simulated seconds, then exit (default 5)\n"
         "  --frames N            headless: run N frames, then exit\n"
         "  --seed N              seed the random source, so a run can be repeated\n"
         "  --taps random         headless: tap random points of the screen\n"
         "  --screenshot FILE     write the last frame as a PNG\n"
         "  --size WxH            screen size in pixels (default 1334x750)\n"
         "  --data-dir DIR        keep the save file and settings in DIR\n"
         "  --debug-game TITLE    debug a run: TITLE on the first screen at once, short timings\n"
         "  --debug-powerup NAME  with --debug-game: every power-up is NAME (Life, Slow, Points, CoinBag)\n"
         "  --help                show this text\n";
}

// A repeated option keeps its last value. --help does not end the parse, so a bad argument after
// it still fails.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  Options o;
  auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` past the value, so the loop does not read it as an option. A leading dash is
    // accepted: "-1" reaches the range check of --seconds.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return fail("--scene needs a scene name");
      o.scene = v;
    } else if (a == "--seconds") {
      // from_chars reads "nan" as a double, and NaN passes both range comparisons, hence isfinite.
      // Negatives are refused because -1 stands for "not given".
      if (!value(v) || !ParseNumber(v, o.seconds) || !std::isfinite(o.seconds) || o.seconds < 0 || o.seconds > 1e7)
        return fail("--seconds needs a number of seconds between 0 and 10000000");
    } else if (a == "--frames") {
      if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0 || o.frames > 600'000'000)
        return fail("--frames needs a whole number of frames");
    } else if (a == "--seed") {
      // The unsigned 32-bit type sets the range: a minus sign or an overflow fails in ParseNumber.
      if (!value(v) || !ParseNumber(v, o.seed)) return fail("--seed needs a whole number from 0 to 4294967295");
      o.seedGiven = true;
    } else if (a == "--taps") {
      if (!value(v) || v != "random") return fail("--taps takes the value \"random\"");
      o.randomTaps = true;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      o.screenshot = v;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (a == "--size") {
      // A missing value counts as a missing 'x', and npos ends the condition before substr uses
      // it. "800x600" splits at 3 into "800" and "600".
      const size_t x = value(v) ? v.find('x') : std::string::npos;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) || !ParseNumber(v.substr(x + 1), o.height) ||
          o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
        return fail("--size needs WIDTHxHEIGHT in pixels, each from 64 to 8192");
    } else if (a == "--debug-game") {
      if (!value(v) || !Utilities::FindGame(v)) return fail("--debug-game needs a title of the catalogue" + TitleList());
      o.debugGame = v;
    } else if (a == "--debug-powerup") {
      if (!value(v) || std::find(std::begin(kPowerups), std::end(kPowerups), v) == std::end(kPowerups))
        return fail("--debug-powerup needs one of Life, Slow, Points, CoinBag");
      o.debugPowerup = v;
    } else {
      return fail("unknown option \"" + a + "\"");
    }
  }
  // Both fields stay negative until given, so 0 counts as given.
  if (!o.headless && (o.seconds >= 0 || o.frames >= 0) && o.screenshot.empty())
    return fail("--seconds and --frames need --headless or --screenshot");
  if (!o.debugPowerup.empty() && o.debugGame.empty()) return fail("--debug-powerup needs --debug-game");
  return {o, {}};
}

}  // namespace qv
