// The object trees of Snake: the game template (the walled garden field, the head with its eyes,
// its body and trigger), the body section and the three fruits.
#include <string>

#include "core/game/game_template.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "games/arcade/snake/snake.h"
#include "games/arcade/snake/snake_content.h"
#include "games/frame/parts.h"

namespace qv::snake {

namespace {

// Sorting orders within the screen's layer: the field, then fruit and prizes (0), the body over
// them (a fruit may lie under a section), the head on top.
constexpr int kFieldOrder = -10;
constexpr int kFruitOrder = 0;
constexpr int kBodyOrder = 1;
constexpr int kHeadOrder = 2;
constexpr int kEyesOrder = 3;

void BuildGame(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  CreateSprite(&root, {.name = "Field", .path = kBackground, .order = kFieldOrder});
  GameObject* head = GameObject::Create("Snake", &root);
  AddSprite(*head, {.path = kHeadSprite, .order = kHeadOrder});
  CreateSprite(head, {.name = "Eyes", .path = kEyesSprite, .order = kEyesOrder});
  // A kinematic body that the game moves, so its trigger meets the fruits and prizes it steps on.
  frame::AddMovingTrigger(*head, Vector2{kHeadBox, kHeadBox});
  head->AddComponent<SnakeScr>();
  KeepTextsInFront(skeleton);
  root.AddComponent<Snake>();
}

void BuildBody(GameObject& root) { AddSprite(root, {.path = kBodySprite, .order = kBodyOrder}); }

void BuildFruit(GameObject& root, const std::string& name) {
  root.tag = "Fruit";
  AddSprite(root, {.path = std::string(kFruitSpriteFolder) + name, .order = kFruitOrder});
  root.AddComponent<CircleCollider2D>()->radius = kFruitRadius;
}

}  // namespace

void RegisterSnakeTemplates() {
  RunOnce([] {
    RegisterPrefab(kBodyTemplate, BuildBody);
    for (const char* name : kFruitNames)
      RegisterPrefab(std::string(kFruitFolder) + "/" + name, [name](GameObject& root) { BuildFruit(root, name); });
    RegisterPrefab(kGameTemplate, BuildGame);
  });
}

}  // namespace qv::snake

namespace qv {

void RegisterSnakeGame() {
  snake::RegisterSnakeArt();
  snake::RegisterSnakeTemplates();
}

}  // namespace qv
