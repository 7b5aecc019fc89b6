#include "games/frame/clock_dial.h"

#include "core/game/game_template.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"

namespace qv::frame {

GameObject* BuildClockDial(GameObject& canvas, const ClockDialDef& def) {
  GameObject* clock = CreateUiObject("CountDown", &canvas, UiRect::Centered(def.position, def.size));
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

}  // namespace qv::frame
