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

class OverlayPanel final : public Component {
 public:
  /// The sorting layer the overlay draws on; added after the game's layers whenever a panel opens.
  static constexpr const char* kSortingLayer = "ServiceOverlay";
  static constexpr int kSortingOrder = 30000;

  /// A new panel: a root object with an overlay canvas in front of the game's. `blocking` panels
  /// cover the screen with a dimmed backdrop that takes every press meant for what lies beneath.
  static OverlayPanel* Open(const std::string& name, bool blocking, Color backdrop = Color(0.f, 0.f, 0.f, 0.6f));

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
Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 at, Vector2 size,
            int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter, Color color = Color::FromBytes(51, 51, 51),
            bool bold = false);
/// A button with a centred label; `onClick` runs when it is pressed.
Button* LabelledButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 at,
                       Vector2 size, std::function<void()> onClick, Color color = Color::FromBytes(66, 133, 244));
/// "2026-01-01 13:00" in local time.
std::string LocalTimeText(int64_t utcMicros);

}  // namespace overlay_ui

}  // namespace qv
