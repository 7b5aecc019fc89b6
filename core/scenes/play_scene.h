// The scene "Play": four television sets in a 2 x 2 grid, each a screen "TV1".."TV4" for one game,
// the heads-up display in the column between them (coins, score, multiplier, level bar, power-up
// clock, switch and pause buttons), the pause and game-over overlays, and the object "GL" that runs it.
#pragma once

#include "core/run/gl.h"

namespace qv {

inline constexpr const char* kPlaySceneName = "Play";

/// The sorting layers of the scene, back to front.
inline constexpr const char* kPlayLayers[] = {"Default", "TV1", "TV2", "TV3", "TV4", "Overlay", "UI"};

/// Builds the scene's objects into the active scene, with a run controller made with `settings`.
void BuildPlayScene(const GLSettings& settings = {});

/// The settings every later load of the scene "Play" makes its run controller with (the command line's
/// debug switch); the default is the switches off.
void SetPlaySceneSettings(const GLSettings& settings);

/// Registers the scene "Play" with its art and the loading screen's template; safe to call twice.
void RegisterPlayScene();

}  // namespace qv
