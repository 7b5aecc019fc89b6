// The how-to-play pop-up as the main menu holds it: the page's line over its picture, the page
// turners at the picture's sides, page 7's coin, arrow, shop machine and closing line, and the ways
// out (close, or straight into a run).
#pragma once

namespace qv {

class GameObject;

/// Where the page turners' pressable faces sit under the pop-up (each two levels below it).
inline constexpr const char* kTutorialBackButton = "BackButton/Overlay";
inline constexpr const char* kTutorialNextButton = "NextButton/Overlay";
inline constexpr const char* kTutorialCloseButton = "CloseButton";
inline constexpr const char* kTutorialPlayButton = "PlayButton";
/// The closing line of the last page.
inline constexpr const char* kTutorialFinalLine = "You're all set - press Play and have fun!";

/// Builds the hidden pop-up "TutorialMenu" under `canvas`, with its component.
void BuildTutorialPopup(GameObject* canvas);

}  // namespace qv
