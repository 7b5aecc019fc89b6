// The main menu. Until its pages are built it is a stage with the title and one button that starts a
// run.
#pragma once

namespace qv {

inline constexpr const char* kMainMenuSceneName = "MainMenu";
void RegisterMainMenuScene();

}  // namespace qv
