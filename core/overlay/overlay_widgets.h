// The pieces the overlay and the main menu are built from, in one style: a text with its dark twin
// behind, a picture, a pressable face bound to a button action, a switch, and a hidden pop-up with a
// dimmed backdrop that takes every press meant for what lies under it.
#pragma once

#include <string>

#include "core/buttons/game_button.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui_builder.h"

namespace qv {

class Button;
class Image;
class Text;
class Toggle;

namespace widgets {

inline const Color kDim = Color(0.f, 0.f, 0.f, 0.7f);
inline const Color kPanelColour = Color::FromBytes(52, 46, 74);
inline const Color kBarColour = Color::FromBytes(30, 26, 44, 235);
inline const Color kTroughColour = Color::FromBytes(16, 14, 24);
inline const Color kShadow = Color(0.f, 0.f, 0.f, 0.8f);
inline const Color kYellow = Color::FromBytes(255, 235, 4);
inline const Color kLightBlue = Color::FromBytes(168, 246, 239);
inline const Color kGreen = Color::FromBytes(84, 186, 110);
inline const Color kBlue = Color::FromBytes(80, 130, 220);
inline const Color kPlum = Color::FromBytes(110, 96, 150);
inline const Color kRed = Color::FromBytes(214, 96, 88);
inline const Color kTeal = Color::FromBytes(50, 160, 170);
inline const Color kOrange = Color::FromBytes(230, 150, 60);

/// Where a text's dark twin sits from its face.
inline constexpr Vector2 kShadowOffset{3.f, -3.f};

/// A bold text that takes no presses and keeps each paragraph on one line.
Text* Label(const std::string& name, GameObject* parent, const UiRect& rect, const std::string& text, int size,
            Color colour, TextAnchor align = TextAnchor::MiddleCenter);
/// A text drawn over a dark twin: the twin is `name`, the face its child `fillName`.
Text* Pair(GameObject* parent, const std::string& name, const std::string& fillName, const UiRect& rect,
           const std::string& text, int size, Color face, Color shadow = kShadow,
           TextAnchor align = TextAnchor::MiddleCenter);
/// Lets both texts of a pair break onto more lines.
void WrapPair(Text* main);
/// A picture that takes no presses.
Image* Picture(const std::string& name, GameObject* parent, const UiRect& rect, const char* sprite, Color colour,
               bool sliced = false);
/// A button face with its label, its press bound to `action`.
Button* FaceButton(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Color colour,
                   const std::string& label, int fontSize, void (GameButton::*action)());
/// A labelled on/off switch whose changes go to `action`.
Toggle* SwitchRow(GameObject* parent, const std::string& name, const std::string& label, float y,
                  void (GameButton::*action)(bool));
/// A hidden pop-up `name` under `canvas`: the backdrop, a panel of `panelSize` centred at
/// `panelCentre` (canvas units from the middle of the screen), and a title pair at the panel's top.
GameObject* Popup(GameObject* canvas, const std::string& name, Vector2 panelSize, const std::string& title,
                  Vector2 panelCentre = {});
/// The pop-up's one-line purpose, as "MessageText" with its twin "MessageText/Fill".
Text* Message(GameObject* popup, Vector2 pos, Vector2 size, const std::string& text, int fontSize = 28);

}  // namespace widgets

}  // namespace qv
