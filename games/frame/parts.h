// Parts of a game's template that several games build the same way: tagged walls and goals, the
// kinematic trigger a moving piece carries, and a row of three sprites showing lives or points.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace qv {
class BoxCollider2D;
class CircleCollider2D;
}  // namespace qv

namespace qv::frame {

/// A child `name` of `parent` at `at`, tagged `tag`, with a solid box of `size`: a wall, a goal or a
/// strip that the game meets by contact.
GameObject* AddTaggedBox(GameObject& parent, const char* name, const char* tag, Vector3 at, Vector2 size);

/// The four walls "WallLeft", "WallRight", "WallTop" and "WallBottom", tagged `tag`, `thickness`
/// thick, around the field within +-`innerX` and +-`innerY`; the top and bottom run over the sides'
/// ends, so the ring is closed at the corners.
void AddWallRing(GameObject& parent, const char* tag, float innerX, float innerY, float thickness);

/// A kinematic body that the game moves, then a trigger of `radius` (or a box of `size`): the
/// body lets the trigger meet parts that have no body of their own.
CircleCollider2D* AddMovingTrigger(GameObject& o, float radius);
BoxCollider2D* AddMovingTrigger(GameObject& o, Vector2 size);

/// A row of three sprites: `name` under the parent at `position`, its children "<childPrefix>1"..
/// "<childPrefix>3" from `first`, `apart` along x, each drawing `path` at `order` tinted `color`.
struct SpriteRowDef {
  std::string name{};
  Vector3 position{0.f, 0.f, 0.f};
  std::string childPrefix{};
  std::string path{};
  Vector3 first{0.f, 0.f, 0.f};
  float apart = 0.f;
  int order = 0;
  Color color = Color::white();
};
GameObject* CreateSpriteRow(GameObject& parent, const SpriteRowDef& def);

/// A reload bar (sprites from RegisterReloadBarSprites in games/frame/frame_art.h): "PowerBarBG"
/// drawing `backPath` at `order`, centred over the bar, and its child "Bar" drawing `barPath` at
/// `order + 1` with its foot at `foot`, scaled full: `width` wide, `fullY` tall.
GameObject* CreateReloadBar(GameObject& parent, const std::string& backPath, const std::string& barPath, Vector3 foot,
                            float fullY, float width, int order);

}  // namespace qv::frame
