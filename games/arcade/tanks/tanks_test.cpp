#include <gtest/gtest.h>

#include "games/arcade/tanks/tanks.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

TEST(TanksSmoke, Places) {
  TestWorld tw;
  ScreenRig rig{tw, 1};
  RegisterTanksGame();
  EXPECT_NE(rig.Place("Tanks"), nullptr);
}

}  // namespace
}  // namespace qv
