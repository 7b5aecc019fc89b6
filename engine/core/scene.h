// A loaded scene: its name and its root objects. Scenes are built by registered builder functions
// (see SceneManager) and destroyed whole when another one loads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class World;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

/// Scenes by name. A builder creates the scene's objects; they are awakened once it returns.
class SceneManager {
 public:
  using Builder = std::function<void()>;
  static void RegisterScene(std::string name, Builder builder);
  static bool HasScene(std::string_view name);
  static std::vector<std::string> SceneNames();
  /// Swaps scenes at the end of the frame. An unknown name logs and does nothing.
  static void LoadScene(std::string_view name);
  /// The same swap; the returned state reads done once the new scene is in place.
  struct AsyncOperation {
    std::shared_ptr<bool> done;
    bool isDone() const { return done && *done; }
  };
  static AsyncOperation LoadSceneAsync(std::string_view name);
  static const Scene& GetActiveScene();
};

}  // namespace qv
