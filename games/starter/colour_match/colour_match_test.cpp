#include "games/starter/colour_match/colour_match.h"

#include <gtest/gtest.h>

#include "testing/run/screen_rig.h"

namespace qv {
namespace {

TEST(ColourMatch, TutorialHandsOverToPlay) {
  RegisterColourMatchGame();
  TestWorld tw;
  ScreenRig rig(tw, 2);
  rig.gl().tutorialTime = 0;
  auto* game = dynamic_cast<Puzzle*>(rig.Place("Colour Match"));
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(game->GameStarted());
  ASSERT_TRUE(rig.SkipTutorial());
  EXPECT_TRUE(game->GameStarted());
}

}  // namespace
}  // namespace qv
