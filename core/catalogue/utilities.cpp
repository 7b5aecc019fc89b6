/*
 * Keeps the mini-games in one table and finds an entry in it by its exact title. The table is
 * built on the first call and stays until the program's static objects are destroyed, so the span
 * and the entry pointers handed out remain valid and the caller owns nothing. The title lookup
 * reads through the same function, so it may safely be the first call and returns a pointer into
 * the same storage. The table is const once built, and its order is visible to callers, since an
 * index into the span is a catalogue position.
 */
#include "core/catalogue/utilities.h"

#include <vector>

namespace qv {

std::span<const Utilities::GameInfo> Utilities::overallGameInfo() {
  // Each row is a title and its tutorial text. Spelling, case and spacing of a title all count, as
  // in "PaperBoy" against "Turnip Farmer". kGameCount is a separate constant, so adding or
  // removing a row means changing it too.
  static const std::vector<GameInfo> games = {
      {"Archery", "Click to let an arrow loose and take account of the wind speed"},
      {"Take Flight", "Click to move the bird left and right to avoid the clouds and ducks"},
      {"Boxing", "Click left/right to punch and middle to block incoming attacks"},
      {"Breakout", "Click to move left and right to break the blocks on screen. Don't let the ball fall!"},
      {"Colour Match", "Click to match 3 or more colours together before the timer runs out"},
      {"Crossing", "Click to change between the 5 lines. Watch out for the cars and bikes!"},
      {"Excavator", "Click to dig down into the dirt to collect jewels and watch out for enemy diggers"},
      {"Duel", "Click to shoot on draw. Make sure you shoot before the other cowboy does"},
      {"Earth Defence", "Click to shoot missiles (when reloaded) to make sure no asteroids reach earth"},
      {"Turnip Farmer", "Click to water turnips when they need it and don't let them dry out"},
      {"Fishing", "Click to cast the rod before the timer runs out and try not to catch the rubbish"},
      {"Hop To It", "Click to set the angle and power of the frogs jump. Make sure to avoid the fishes!"},
      {"Penalties", "Click to stop the two aimers then the power bar to take the penalty before the timer runs out"},
      {"Frisbee", "Click to aim and throw the frisbee when the dog barks for it before he gets fed up"},
      {"Time To Skate", "Click to jump when above the green line. Don't click early or miss too many jumps in a row"},
      {"Ice Cream Van", "Click to build the customer's ice cream from bottom to top. Don't take too long!"},
      {"Invaders", "Click to move left and right. Dodge incoming enemy attacks and defeat the invaders!"},
      {"Labyrinth", "Click to tilt left/right/up/down to get to the centre. Watch out for the holes!"},
      {"PaperBoy", "Click to throw newspapers at waiting customers. Don't let the houses pass you by!"},
      {"Platformer", "Click to jump and watch out for the holes in the ground"},
      {"Swordfight", "When the arrows are set click high/low three times to quickly defend incoming attacks"},
      {"Pong", "Click to move up and down to stop the ball from hitting your side"},
      {"Rugby", "Click to sidestep or pass to your teammate to beat the defenders"},
      {"Slider", "Click to move a square into the empty space. Finish the puzzle before the timer works out!"},
      {"Snake", "Tap to turn the snake and eat food. Make sure you don't hit the walls!"},
      {"Swapper", "Click two adjacent squares to swap them to match three or more to score points"},
      {"Train Conductor", "Click to stop and start the trains to make sure they don't crash into each other!"},
      {"Tanks", "Click in the middle to move up/down and click left/right to shoot enemy tanks"},
      {"Vaulter", "Click to plant your pole in the ground then click to let go to fly over the bar"},
      {"Volleyball", "Click to move left and right to hit the ball and watch out for the quick returns!"},
  };
  return games;
}

// Scans from the front and stops at the first match: "Boxing" is found on the third comparison. An
// unknown or empty title is compared with every row before the result is null.
const Utilities::GameInfo* Utilities::FindGame(std::string_view title) {
  for (const GameInfo& g : overallGameInfo())
    if (g.GetTitle() == title) return &g;
  return nullptr;
}

}  // namespace qv
