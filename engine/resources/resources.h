// Named assets by resource path ("Prefabs/Games/Archery", "Sprites/Cartridges/Archery",
// "Sounds/blip"). Each type keeps its own registry; an entry is made from its recipe on first load and
// kept. Resource names are lookup keys, never file paths.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace qv {

class Resources {
 public:
  template <class T>
  using Factory = std::function<std::unique_ptr<T>()>;
  template <class T>
  using GroupFactory = std::function<std::vector<std::unique_ptr<T>>()>;

  /// Registers one asset; a later registration under the same path replaces it.
  template <class T>
  static void Register(std::string path, Factory<T> factory) {
    Register<T>(std::move(path), GroupFactory<T>([f = std::move(factory)] {
                  std::vector<std::unique_ptr<T>> v;
                  v.push_back(f());
                  return v;
                }));
  }
  /// Registers several assets under one path (the sprites of a sheet, in sheet order).
  template <class T>
  static void Register(std::string path, GroupFactory<T> factory) {
    Store<T>()[std::move(path)] = Entry<T>{std::move(factory), {}, false};
  }
  template <class T>
  static bool Has(std::string_view path) {
    return Store<T>().find(path) != Store<T>().end();
  }
  /// Whether the asset at `path` is registered and already made, so that loading it costs nothing.
  template <class T>
  static bool Loaded(std::string_view path) {
    auto it = Store<T>().find(path);
    return it != Store<T>().end() && it->second.made;
  }

  /// The asset at `path` (the first of a group); null with a log line when there is none.
  template <class T>
  static T* Load(std::string_view path) {
    auto& store = Store<T>();
    auto it = store.find(path);
    if (it == store.end()) {
      Debug::LogWarning(Str("Resource not found: \"", path, "\""));
      return nullptr;
    }
    auto& items = Made(it->second);
    return items.empty() ? nullptr : items.front().get();
  }
  /// Every asset of type T directly in `folder`, in ordinal path order; a group's assets in order.
  template <class T>
  static std::vector<T*> LoadAll(std::string_view folder) {
    std::vector<T*> out;
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    auto& store = Store<T>();
    for (auto it = store.lower_bound(prefix); it != store.end(); ++it) {
      const std::string& key = it->first;
      if (key.compare(0, prefix.size(), prefix) != 0) break;
      if (key.find('/', prefix.size()) != std::string::npos) continue;
      for (auto& item : Made(it->second)) out.push_back(item.get());
    }
    return out;
  }
  /// Makes the registered assets of type T that no one has loaded yet, in path order, one at a time
  /// while `more()` holds (it is asked before each); returns how many are still unmade. Lets a
  /// scene that waits for the player paint and synthesise what later scenes will load.
  /// With `ready`, only the assets it names ready are made (others, being made elsewhere, wait).
  template <class T, class More>
  static size_t MakePending(More&& more) {
    return MakePending<T>(more, [](const std::string&) { return true; });
  }
  template <class T, class More, class Ready>
  static size_t MakePending(More&& more, Ready&& ready) {
    size_t left = 0;
    bool stopped = false;
    for (auto& [path, entry] : Store<T>()) {
      if (entry.made) continue;
      if (!stopped && ready(path)) {
        if (more()) {
          Made(entry);
          continue;
        }
        stopped = true;
      }
      ++left;
    }
    return left;
  }
  /// Paths of type T directly in `folder`, in ordinal order.
  template <class T>
  static std::vector<std::string> List(std::string_view folder) {
    std::vector<std::string> out;
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (auto it = Store<T>().lower_bound(prefix); it != Store<T>().end(); ++it) {
      if (it->first.compare(0, prefix.size(), prefix) != 0) break;
      if (it->first.find('/', prefix.size()) == std::string::npos) out.push_back(it->first);
    }
    return out;
  }

 private:
  template <class T>
  struct Entry {
    GroupFactory<T> factory;
    std::vector<std::unique_ptr<T>> items;
    bool made = false;
  };
  template <class T>
  static std::map<std::string, Entry<T>, std::less<>>& Store() {
    static std::map<std::string, Entry<T>, std::less<>> store;
    return store;
  }
  template <class T>
  static std::vector<std::unique_ptr<T>>& Made(Entry<T>& e) {
    if (!e.made) {
      e.made = true;
      if (e.factory) e.items = e.factory();
    }
    return e.items;
  }
};

}  // namespace qv
