// The listener list a control raises: a button's click, a toggle's change with its new state, a
// scroll position. Listeners that must outlive nothing keep Refs, not pointers, to what they touch.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace qv {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  /// Calls every listener in the order added. The list is copied first, so a listener may add or
  /// remove listeners (the change applies from the next call).
  void Invoke(Args... args) const {
    const std::vector<Listener> now = listeners_;
    for (const Listener& l : now) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace qv
