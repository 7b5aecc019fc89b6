/*
 * Both calls look for a sprite renderer first and a UI graphic second, so they agree on which one
 * they mean.
 */
#include "core/game/tint.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"

namespace qv {

bool SetTint(GameObject* object, Color color) {
  if (!object) return false;
  // An object that carries both kinds has only its sprite tinted.
  if (auto* sprite = object->GetComponent<SpriteRenderer>()) {
    sprite->color = color;
    return true;
  }
  if (auto* graphic = object->GetComponent<Graphic>()) {
    graphic->color = color;
    return true;
  }
  return false;
}

std::optional<Color> GetTint(const GameObject* object) {
  if (!object) return std::nullopt;
  if (auto* sprite = object->GetComponent<SpriteRenderer>()) return sprite->color;
  if (auto* graphic = object->GetComponent<Graphic>()) return graphic->color;
  return std::nullopt;
}

}  // namespace qv
