/*
 * Builds the object tree and connects it to the current World, which does the registering,
 * activating and destroying. New objects go under a parent or among the scene's roots, and the
 * searches walk down from those roots, passing over inactive objects with their subtrees. Creating
 * objects, attaching components and changing the active flag need a current World; without one the
 * searches find nothing and Destroy does nothing.
 */
#include "engine/core/game_object.h"

#include <cassert>

#include "engine/core/world.h"

namespace qv {

GameObject::GameObject(std::string objectName) {
  name = std::move(objectName);
  auto t = std::make_unique<Transform>();
  // Cleared before Attach registers the transform, so the world sees a component with no per-frame
  // hooks from the start.
  t->hooks_ = 0;
  transform_ = t.get();
  Attach(std::move(t));
}

GameObject::~GameObject() {
  // Children first, then components, so a component never outlives the object it points at.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string objectName, GameObject* parent, Vector3 localPosition) {
  GameObject* go = Create(std::move(objectName), parent);
  go->transform().localPosition = localPosition;
  return go;
}

GameObject* GameObject::Create(std::string objectName, GameObject* parent) {
  World* world = World::current;
  assert(world && "GameObject::Create needs a World");
  std::unique_ptr<GameObject> owned(new GameObject(std::move(objectName)));
  GameObject* go = owned.get();
  if (parent) {
    go->parent_ = parent;
    go->scene_ = parent->scene_;
    // A new object has activeSelf_ true even under an inactive parent; copying the parent's state
    // here keeps Attach from activating components added to it later.
    go->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(owned));
  } else {
    go->scene_ = &world->scene();
    world->scene().roots_.push_back(std::move(owned));
  }
  return go;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // Stays valid after the move below, since only ownership changes hands and the component keeps
  // its address.
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  World* world = World::current;
  assert(world && "components need a World");
  world->RegisterComponent(c);
  // An object's own transform is never activated here, which is why the constructor sets
  // transform_ before attaching it. On an inactive object, or while the world is being built, a
  // component is only registered.
  if (!world->building() && activeInHierarchy_ && transform_ != &c) world->ActivateComponent(c);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  // A root counts as having an active parent. Switching on a child of an inactive parent passes
  // false, so its own flag changes while the parent still holds it inactive.
  World::current->PropagateActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

namespace {
GameObject* FindInTree(GameObject& go, std::string_view name) {
  if (!go.activeInHierarchy()) return nullptr;
  if (go.name == name) return &go;
  for (const auto& child : go.children())
    if (GameObject* hit = FindInTree(*child, name)) return hit;
  return nullptr;
}

template <class F>
void VisitActive(GameObject& go, F&& f) {
  if (!go.activeInHierarchy()) return;
  f(go);
  // Indexed, with the size read again each time, so a callback that adds children to this object
  // does not break the loop.
  for (size_t i = 0; i < go.children().size(); ++i) VisitActive(*go.children()[i], f);
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (!World::current) return nullptr;
  const auto& roots = World::current->scene().roots();
  // "/A/B" and "A/B" are the same path: both split into root "A" and rest "B". "/A" has no slash
  // left and becomes a plain name search through the whole tree.
  if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
  const size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (const auto& root : roots)
      if (GameObject* hit = FindInTree(*root, nameOrPath)) return hit;
    return nullptr;
  }
  const std::string_view first = nameOrPath.substr(0, slash);
  const std::string_view rest = nameOrPath.substr(slash + 1);
  for (const auto& root : roots) {
    // Roots may share a name, so when the path fails under one of them the next is tried.
    if (root->name != first || !root->activeInHierarchy()) continue;
    Transform* t = root->transform().Find(rest);
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view wanted) {
  if (!World::current) return nullptr;
  GameObject* found = nullptr;
  for (const auto& root : World::current->scene().roots()) {
    VisitActive(*root, [&](GameObject& go) {
      // The walk cannot be stopped from inside, so later matches are ignored to keep the first in
      // tree order.
      if (!found && go.tag == wanted) found = &go;
    });
    if (found) break;
  }
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view wanted) {
  std::vector<GameObject*> out;
  if (!World::current) return out;
  for (const auto& root : World::current->scene().roots())
    VisitActive(*root, [&](GameObject& go) {
      if (go.tag == wanted) out.push_back(&go);
    });
  return out;
}

void Destroy(Object* object) {
  if (World::current) World::current->Destroy(object);
}

void Destroy(Object* object, float seconds) {
  if (World::current) World::current->DestroyAfter(object, seconds);
}

}  // namespace qv
