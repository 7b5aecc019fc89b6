// The scene "MainMenu": the main page with Play, the shop and collection pages, the toolbar with the
// energy and coin bars, the pop-ups of "PopupCanvas" and "ExtraCanvas", the menu music on the main
// camera, and "ML" with the menu's controller and the profile.
#pragma once

namespace qv {

inline constexpr const char* kMainMenuSceneName = "MainMenu";
/// The menu's tune on the main camera's source.
inline constexpr const char* kMenuMusic = "Sounds/MenuMusic";

/// Builds the scene's objects into the active scene.
void BuildMainMenuScene();
/// Registers the scene "MainMenu" with its art and music; safe to call twice.
void RegisterMainMenuScene();

// The canvases' drawing order, back to front.
inline constexpr int kMenuCanvasOrder = 0;
inline constexpr int kMenuPopupOrder = 10;
inline constexpr int kMenuExtraOrder = 20;

/// Builds "PopupCanvas" and "ExtraCanvas" with every pop-up, shown (the controller hides them).
void BuildMenuPopups();

}  // namespace qv
