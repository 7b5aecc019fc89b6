// Small builders the puzzle games' templates share: a named child at a place, a sprite on it, and
// a sheet's sprite by index.
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"

namespace qv::puzzle {

inline GameObject* Child(const std::string& name, GameObject* parent, Vector3 position = {}) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().localPosition = position;
  return o;
}

/// A sprite drawn only inside the screen's mask, at a sorting order of the game's.
inline SpriteRenderer* AddSprite(GameObject& o, const Sprite* sprite, int order) {
  auto* sr = o.AddComponent<SpriteRenderer>();
  sr->sprite = sprite;
  sr->sortingOrder = order;
  sr->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  return sr;
}

inline SpriteRenderer* AddSprite(GameObject& o, const std::string& path, int order) {
  return AddSprite(o, Resources::Load<Sprite>(path), order);
}

/// Sprite `index` of the sheet in `folder`, or null.
inline const Sprite* SheetSprite(const std::string& folder, int index) {
  const std::vector<Sprite*> all = Resources::LoadAll<Sprite>(folder);
  return index >= 0 && static_cast<size_t>(index) < all.size() ? all[static_cast<size_t>(index)] : nullptr;
}

}  // namespace qv::puzzle
