// Registers everything the game is made of: scenes, templates, sprites, sounds. Called once at start.
#pragma once

#include <string>

namespace qv {

void RegisterGameContent();
/// The scene the game starts in.
inline const std::string kFirstScene = "Start";

}  // namespace qv
