// Templates: object trees built by a function and instantiated by resource path. A template's
// builder describes names, tags, active flags, transforms and components; Instantiate awakens the
// tree only once it is whole.
#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace qv {

struct Prefab {
  std::string name;                             // the root's name before "(Clone)"
  std::function<void(GameObject& root)> build;  // fills the root: components, children
};

/// Registers a template under `path` ("Prefabs/Games/Archery"); its name is the last path segment.
void RegisterPrefab(const std::string& path, std::function<void(GameObject& root)> build);

/// Builds the whole tree under `parent` (or at the scene root) keeping the template's local
/// transform, names the root "<name>(Clone)", then runs Awake and OnEnable before returning. Start
/// and the first Update come in the next frame.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
/// The same, placed at a world position and rotation.
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
/// Loads the template by path first; null (with a log line) if there is none.
GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

}  // namespace qv
