// The first scene: the profile loads, then the main menu, or the one-time sign-in question.
#pragma once

namespace qv {

inline constexpr const char* kStartSceneName = "Start";
void RegisterStartScene();

}  // namespace qv
