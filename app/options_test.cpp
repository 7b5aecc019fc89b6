/*
 * Runs ParseOptions on whole command lines, with no window or game started. Accepted lines are
 * checked field by field, refused ones by a piece of their error message. The debug titles are
 * looked up in the real catalogue, so renaming a game there can break these tests.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace qv {
namespace {

TEST(Options, GoodCommandLines) {
  auto r = ParseOptions({"--headless", "--scene", "Play", "--seconds", "2.5", "--seed", "7", "--taps", "random",
                         "--screenshot", "out.png", "--data-dir", "/tmp/x", "--size", "800x600"});
  // Stops the test here on failure, since the next line dereferences the optional.
  ASSERT_TRUE(r.options) << r.error;
  const Options& o = *r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "Play");
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_TRUE(o.seedGiven);
  EXPECT_TRUE(o.randomTaps);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  // No arguments at all is a valid command line.
  EXPECT_TRUE(ParseOptions({}).options);
}

TEST(Options, DebugGameTakesAnyCatalogueTitle) {
  auto r = ParseOptions({"--debug-game", "Turnip Farmer", "--debug-powerup", "CoinBag"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->debugGame, "Turnip Farmer");
  EXPECT_EQ(r.options->debugPowerup, "CoinBag");
  EXPECT_TRUE(ParseOptions({"--debug-game", "Volleyball"}).options) << "a title not built yet is still a title";
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
  // Each row holds one command line and a fragment of the error it must give, so the rest of the
  // wording can change freely. "nan" parses but is not finite, "10x10" parses but is under 64, and
  // "Coin" is only the start of a valid name. The row ending in "(Archery" also fixes which title
  // the list begins with.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--headless", "--seconds"}, "--seconds needs"},
      {{"--headless", "--seconds", "abc"}, "--seconds needs"},
      {{"--headless", "--seconds", "-1"}, "--seconds needs"},
      {{"--headless", "--seconds", "nan"}, "--seconds needs"},
      {{"--headless", "--frames", "1.5"}, "--frames needs"},
      {{"--seed", "-3"}, "--seed needs"},
      {{"--seed", "99999999999"}, "--seed needs"},
      {{"--taps", "all"}, "--taps takes"},
      {{"--scene"}, "--scene needs"},
      {{"--size", "10x10"}, "--size needs"},
      {{"--size", "800"}, "--size needs"},
      {{"--seconds", "3"}, "need --headless"},
      {{"--debug-game", "Tetris"}, "--debug-game needs a title of the catalogue (Archery"},
      {{"--debug-game"}, "--debug-game needs"},
      {{"--debug-game", "archery"}, "--debug-game needs"},
      {{"--debug-game", "Archery", "--debug-powerup", "Coin"}, "--debug-powerup needs one of"},
      {{"--debug-powerup", "Slow"}, "--debug-powerup needs --debug-game"},
  };
  for (const auto& c : cases) {
    auto r = ParseOptions(c.args);
    // Names the failing row by its first argument, so no row may have empty args.
    EXPECT_FALSE(r.options) << c.args[0];
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace qv
