/*
 * Turns registered builder functions into live object trees. Registering stores a recipe that
 * makes the Prefab on its first load, and every Instantiate overload ends in Build, which fills
 * the tree inside a build scope and awakens it after that scope has closed.
 */
#include "engine/resources/prefab.h"

#include "engine/core/world.h"
#include "engine/resources/resources.h"

namespace qv {

void RegisterPrefab(const std::string& path, std::function<void(GameObject& root)> build) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  Resources::Register<Prefab>(path, Resources::Factory<Prefab>([name, build] {
                                return std::make_unique<Prefab>(Prefab{name, build});
                              }));
}

namespace {
GameObject* Build(const Prefab& prefab, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  World& world = *World::current;
  GameObject* root = nullptr;
  {
    // The scope closes before building() is asked below, so only an outer builder's scope can
    // still hold back the awakening.
    World::BuildScope scope(world);
    root = GameObject::Create(prefab.name, parent ? &parent->gameObject() : nullptr);
    if (prefab.build) prefab.build(*root);
    // Set after the builder has run, so this name and a given world pose override what the builder
    // set; a null pose keeps the template's own.
    root->name = prefab.name + "(Clone)";
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
  }
  // A template built inside another builder is awakened with the outer tree.
  if (!world.building()) world.AwakeTree(*root);
  return root;
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return Build(prefab, parent, nullptr, nullptr); }

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  return Build(prefab, parent, &position, &rotation);
}

GameObject* Instantiate(std::string_view path, Transform* parent) {
  const Prefab* prefab = Resources::Load<Prefab>(path);
  return prefab ? Instantiate(*prefab, parent) : nullptr;
}

}  // namespace qv
