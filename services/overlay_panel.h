// The pieces the drawn service overlay is made of: a panel object on its own screen-overlay canvas in
// front of everything, which answers its question once (in a later frame) and then goes, and small
// builders for its rectangles, texts and buttons.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/text/text_layout.h"

namespace qv {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

namespace overlay_ui {

// The look of the game's own pop-ups, so a question of the services reads as part of the same flow:
// the game's sliced card and key pictures when it has registered them (flat rectangles otherwise),
// its dark grey ink, green for yes and red for no.
inline constexpr const char* kCardSprite = "Sprites/UI/Panel";
inline constexpr const char* kKeySprite = "Sprites/UI/Button";
inline constexpr Color kInk = Color::FromBytes(83, 83, 83);
inline constexpr Color kAccept = Color::FromBytes(84, 186, 110);
inline constexpr Color kDecline = Color::FromBytes(214, 96, 88);
inline constexpr Color kCardColour = Color::FromBytes(250, 246, 238);
inline constexpr Color kBackdrop = Color(0.f, 0.f, 0.f, 0.35f);
inline constexpr int kKeyLabelSize = 34;

}  // namespace overlay_ui

class OverlayPanel final : public Component {
 public:
  /// The sorting layer the overlay draws on; added after the game's layers whenever a panel opens.
  static constexpr const char* kSortingLayer = "ServiceOverlay";
  static constexpr int kSortingOrder = 30000;

  /// A new panel: a root object with an overlay canvas in front of the game's. `blocking` panels
  /// cover the screen with a dimmed backdrop that takes every press meant for what lies beneath.
  static OverlayPanel* Open(const std::string& name, bool blocking, Color backdrop = overlay_ui::kBackdrop);

  /// What the question gets when the panel goes without an answer (a scene change took it).
  std::function<void()> unanswered;

  /// Sends `answer` to a later frame (only the first call of a panel counts) and takes the panel away.
  void Answer(std::function<void()> answer);
  bool answered() const { return answered_; }

  void OnDestroy() override;

 private:
  bool answered_ = false;
};

namespace overlay_ui {

/// A rectangle under `parent`, both anchors at `anchor`, pivot at its centre.
RectTransform* Box(GameObject* parent, const std::string& name, Vector2 at, Vector2 size,
                   Vector2 anchor = {0.5f, 0.5f});
/// A rectangle that fills its parent.
RectTransform* FillParent(GameObject* parent, const std::string& name);
Image* Panel(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, Color color);
/// The framed card of a question or list, as the game's pop-ups draw theirs.
Image* Card(GameObject* parent, const std::string& name, Vector2 at, Vector2 size);
Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 at, Vector2 size,
            int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter, Color color = kInk,
            bool bold = false);
/// A button with a centred label; `onClick` runs when it is pressed.
Button* LabelledButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 at,
                       Vector2 size, std::function<void()> onClick, Color color = kAccept);
/// "2026-01-01 13:00" in local time.
std::string LocalTimeText(int64_t utcMicros);

}  // namespace overlay_ui

}  // namespace qv
