/*
 * Builds small pieces of a game's object tree: solid boxes, a ring of walls made of them, moving
 * triggers, a row of sprites and a reload bar. The functions either create children under the
 * object passed in or add components to that object itself. All but the wall ring return a
 * pointer, so that the caller can set up the new piece further.
 */
#include "games/frame/parts.h"

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace qv::frame {

GameObject* AddTaggedBox(GameObject& parent, const char* name, const char* tag, Vector3 at, Vector2 size) {
  GameObject* o = GameObject::Create(name, &parent, at);
  o->tag = tag;
  o->AddComponent<BoxCollider2D>()->size = size;
  return o;
}

void AddWallRing(GameObject& parent, const char* tag, float innerX, float innerY, float thickness) {
  const float half = thickness * 0.5f;
  // With innerX 4, innerY 3 and thickness 1, span is 10 and tall is 8. The side walls are centred
  // at x = -4.5 and 4.5, which puts their inner faces exactly at -4 and 4.
  const float span = 2.f * (innerX + thickness);
  const float tall = 2.f * (innerY + thickness);
  AddTaggedBox(parent, "WallLeft", tag, {-innerX - half, 0.f, 0.f}, {thickness, tall});
  AddTaggedBox(parent, "WallRight", tag, {innerX + half, 0.f, 0.f}, {thickness, tall});
  AddTaggedBox(parent, "WallTop", tag, {0.f, innerY + half, 0.f}, {span, thickness});
  AddTaggedBox(parent, "WallBottom", tag, {0.f, -innerY - half, 0.f}, {span, thickness});
}

namespace {

template <class Shape>
Shape* AddTriggerOnKinematicBody(GameObject& o) {
  o.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* trigger = o.AddComponent<Shape>();
  trigger->isTrigger = true;
  return trigger;
}

}  // namespace

CircleCollider2D* AddMovingTrigger(GameObject& o, float radius) {
  auto* trigger = AddTriggerOnKinematicBody<CircleCollider2D>(o);
  trigger->radius = radius;
  return trigger;
}

BoxCollider2D* AddMovingTrigger(GameObject& o, Vector2 size) {
  auto* trigger = AddTriggerOnKinematicBody<BoxCollider2D>(o);
  trigger->size = size;
  return trigger;
}

GameObject* CreateSpriteRow(GameObject& parent, const SpriteRowDef& def) {
  GameObject* row = GameObject::Create(def.name, &parent, def.position);
  for (int i = 0; i < 3; ++i)
    CreateSprite(row, {.name = def.childPrefix + std::to_string(i + 1),
                       .path = def.path,
                       .position = def.first + Vector3{def.apart * static_cast<float>(i), 0.f, 0.f},
                       .order = def.order,
                       .color = def.color});
  return row;
}

GameObject* CreateReloadBar(GameObject& parent, const std::string& backPath, const std::string& barPath, Vector3 foot,
                            float fullY, float width, int order) {
  SpriteRenderer* back = CreateSprite(&parent, {.name = "PowerBarBG", .path = backPath,
                                                .position = {foot.x, foot.y + fullY * 0.5f, foot.z}, .order = order});
  // The bar is a child of the back, so its position undoes the back's half-height shift. With
  // foot.y 1 and fullY 4 the back sits at y = 3, and the bar's local -2 brings it down to 1 again.
  SpriteRenderer* bar = CreateSprite(&back->gameObject(), {.name = "Bar", .path = barPath,
                                                           .position = {0.f, -fullY * 0.5f, 0.f}, .order = order + 1});
  bar->transform().localScale = {width, fullY, 1.f};
  // The caller gets the bar, the part that shows the level; the back is its parent.
  return &bar->gameObject();
}

}  // namespace qv::frame
