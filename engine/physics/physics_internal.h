// Small helpers the physics files share: how Box2D's user data points back at our components (by
// generational id, so a stale report resolves to nothing instead of to freed memory), and whether an
// object is still part of the game for contacts.
#pragma once

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace qv {

inline ObjectId IdFromKey(uint64_t key) {
  return {static_cast<uint32_t>(key & 0xffffffffu), static_cast<uint32_t>(key >> 32)};
}

/// The component of type T that `key` names, or null once it is gone.
template <class T>
T* ResolveKey(uint64_t key) {
  return static_cast<T*>(ObjectRegistry::Resolve(IdFromKey(key)));
}

template <class T>
T* ResolveId(ObjectId id) {
  return static_cast<T*>(ObjectRegistry::Resolve(id));
}

/// The Box2D collision category of a screen (0 = none, 1..4 = "TV1".."TV4"); a fixture meets only
/// its own category, so screens never touch.
inline uint16_t ScreenCategory(int screen) { return static_cast<uint16_t>(1u << screen); }
inline constexpr uint16_t kAllScreens = 0xFFFF;

/// Active in the hierarchy, and neither it nor an ancestor is waiting to be destroyed.
inline bool IsLiveObject(const GameObject& go) {
  if (!go.activeInHierarchy()) return false;
  for (const GameObject* o = &go; o; o = o->parent())
    if (o->IsDestroyed()) return false;
  return true;
}

}  // namespace qv
