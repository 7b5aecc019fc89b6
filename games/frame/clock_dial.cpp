/*
 * Builds the two round clock faces as UI objects and ties the second to a running clock. Both
 * faces are images filled radially from the top with click handling turned off, and they turn in
 * opposite directions. BindPuzzleTimer finds parts by name path, so BuildPuzzleTimer must have run
 * first, on a canvas called "Canvas" under the root. The lives texts it returns are the ones to
 * pass to ShowPuzzleLives.
 */
#include "games/frame/clock_dial.h"

#include "core/game/game_template.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/frame/game_clock.h"
#include "engine/ui/ui_builder.h"

namespace qv::frame {

GameObject* BuildClockDial(GameObject& canvas, const ClockDialDef& def) {
  GameObject* clock = CreateUiObject("CountDown", &canvas, UiRect::Centered(def.position, def.size));
  // The back, dial and count are created in this order so that the later ones are drawn over the
  // earlier ones.
  CreateImage("CountBack", clock, UiRect::Fill(), Resources::Load<Sprite>(def.backSprite))->raycastTarget = false;
  Image* dial = CreateImage("CountCircle", clock, UiRect::Fill(), Resources::Load<Sprite>(def.dialSprite));
  dial->type = ImageType::Filled;
  dial->fillMethod = FillMethod::Radial360;
  dial->fillOrigin = FillOrigin::kRadialTop;
  dial->fillClockwise = false;
  dial->raycastTarget = false;
  CreateTextPair(clock, GameTextPair("Count", {}, def.countSize, def.countFont));
  return clock;
}

GameObject* BuildPuzzleTimer(GameObject& canvas, const PuzzleTimerDef& def) {
  Image* clock = CreateImage("PuzzleTimer", &canvas, UiRect::Centered(def.centre, {def.diameter, def.diameter}),
                             Resources::Load<Sprite>(def.sweepSprite));
  clock->type = ImageType::Filled;
  clock->fillMethod = FillMethod::Radial360;
  clock->fillOrigin = FillOrigin::kRadialTop;
  clock->fillClockwise = true;
  clock->raycastTarget = false;
  auto* own = clock->gameObject().AddComponent<Canvas>();
  // With its own sorting the timer is placed by canvasOrder, not by the canvas it is nested in.
  own->overrideSorting = true;
  own->sortingOrder = def.canvasOrder;
  // Each pair is taken by value because the elements of an initializer list are const, and behind
  // has to be set before the pair is built.
  for (TextPairDef pair : {GameTextPair("TimerText", {}, def.countSize, def.countFont),
                           GameTextPair("LivesText", def.livesOffset, def.livesSize, def.livesFont)}) {
    pair.behind = PairBehind::Text;
    CreateTextPair(&clock->gameObject(), pair);
  }
  return &clock->gameObject();
}

PuzzleTimerParts BindPuzzleTimer(const Transform& root, GameClock& clock) {
  PuzzleTimerParts parts{.fill = root.FindComponent<Image>("Canvas/PuzzleTimer"),
                         .count = root.FindComponent<Text>("Canvas/PuzzleTimer/TimerText"),
                         .countFill = root.FindComponent<Text>("Canvas/PuzzleTimer/TimerTextFill"),
                         .lives = root.FindComponent<Text>("Canvas/PuzzleTimer/LivesText"),
                         .livesFill = root.FindComponent<Text>("Canvas/PuzzleTimer/LivesTextFill")};
  clock.fillImage = parts.fill;
  clock.countText = parts.count;
  clock.countTextFill = parts.countFill;
  // Reset comes after the assignments so that the maximum it shows lands in the parts just bound.
  clock.Reset();
  return parts;
}

void ShowPuzzleLives(const Ref<Text>& text, const Ref<Text>& fill, int lives) {
  const std::string words = "Lives:\n" + std::to_string(lives) + "/3";
  // Both texts get the same string to stay in register; a reference that yields null is skipped.
  for (const Ref<Text>& t : {text, fill})
    if (Text* shown = t.Get()) shown->text = words;
}

}  // namespace qv::frame
