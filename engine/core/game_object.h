// An object of the scene: a name, a tag, an active flag, a transform, its components and its
// children. Parents own their children, objects own their components, the scene owns its roots.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace qv {

class Scene;

class GameObject final : public Object {
 public:
  /// A new active object under `parent`, or a root of the active scene.
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  /// The same, placed at `localPosition` in its parent.
  static GameObject* Create(std::string name, GameObject* parent, Vector3 localPosition);
  ~GameObject() override;

  std::string tag;
  bool CompareTag(std::string_view t) const { return tag == t; }

  Transform& transform() const { return *transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Hides or shows this object and its subtree: updates, drawing, contacts and input stop, and
  /// routines hosted on the subtree end where they wait.
  void SetActive(bool value);
  /// Destroyed this frame and waiting for the end of the frame.
  bool IsDestroyed() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  /// The first component of type T (by dynamic type), in order; null if none.
  template <class T>
  T* GetComponent() const {
    return GetComponentWhere<T>([](const T&) { return true; });
  }
  /// Calls f(T&) on each component of type T, in order, without gathering them into a list first
  /// (for passes that look at every object of a tree each frame).
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    for (const auto& c : components_)
      if (auto* t = As<T>(*c)) f(*t);
  }
  /// The first component of type T for which pred(const T&) holds; null if none.
  template <class T, class Pred>
  T* GetComponentWhere(Pred&& pred) const {
    for (const auto& c : components_)
      if (auto* t = As<T>(*c); t && pred(static_cast<const T&>(*t))) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
    return out;
  }
  /// Self first, then depth-first in child order; inactive objects skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// Self, then up the parent chain.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// The first active object with that name in tree order; "A/B" is a path from a root.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Transform;
  friend class World;
  friend class Scene;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = As<T>(*c)) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }
  // The component as T, or null: a component's type never changes, so the answers for the last
  // few types asked are kept on it (lookups run over whole trees every frame; a cast walks the
  // type's bases and compares names).
  template <class T>
  static T* As(Component& c) {
    const std::type_info* wanted = &typeid(T);
    for (const Component::CastMemo& m : c.castMemo_)
      if (m.type == wanted) return static_cast<T*>(m.result);
    T* t = dynamic_cast<T*>(&c);
    c.castMemo_[c.castNext_++ % Component::kCastMemos] = {wanted, static_cast<void*>(t)};
    return t;
  }

  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
};

inline Transform& Component::transform() const { return gameObject_->transform(); }
inline const std::string& Component::tag() const { return gameObject_->tag; }
inline bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Transform::FindComponent(std::string_view path) const {
  GameObject* o = FindChild(path);
  return o ? o->GetComponent<T>() : nullptr;
}

/// Deferred: the object (with its subtree) or component stays valid until the end of the frame.
/// Destroying twice is harmless.
void Destroy(Object* object);
/// Destroys after `seconds` of scaled time.
void Destroy(Object* object, float seconds);

}  // namespace qv
