/*
 * Keeps the list of scene builders by name and passes load requests to the current world. Loading
 * checks the name and leaves a request; the swap itself is the world's work, so a builder must be
 * registered before its scene is asked for.
 */
#include "engine/core/scene.h"

#include <cassert>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace qv {

namespace {
std::vector<std::pair<std::string, SceneManager::Builder>>& Registry() {
  static std::vector<std::pair<std::string, SceneManager::Builder>> scenes;
  return scenes;
}
}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
  for (auto& [n, b] : Registry()) {
    if (n == name) {
      // A known name gets the new builder and keeps its place in the list.
      b = std::move(builder);
      return;
    }
  }
  Registry().emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::HasScene(std::string_view name) {
  for (const auto& [n, b] : Registry())
    if (n == name) return true;
  return false;
}

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> out;
  for (const auto& [n, b] : Registry()) out.push_back(n);
  return out;
}

// The world looks builders up here when it swaps scenes.
const SceneManager::Builder* FindSceneBuilder(std::string_view name) {
  // The pointer leads into the vector, so registering another scene may invalidate it.
  for (const auto& [n, b] : Registry())
    if (n == name) return &b;
  return nullptr;
}

void SceneManager::LoadScene(std::string_view name) { (void)LoadSceneAsync(name); }

SceneManager::AsyncOperation SceneManager::LoadSceneAsync(std::string_view name) {
  // The flag is shared with the world's request; for an unknown name it stays false.
  AsyncOperation op{std::make_shared<bool>(false)};
  if (!HasScene(name)) {
    Debug::LogError(Str("Scene \"", name, "\" is not registered"));
    return op;
  }
  if (World::current) World::current->RequestScene(std::string(name), op.done);
  return op;
}

const Scene& SceneManager::GetActiveScene() {
  assert(World::current);
  return World::current->scene();
}

}  // namespace qv
