// Registration that must happen once however often it is asked for: every template, art and sound
// registrar can be called by each test fixture, scene and game that needs its resources.
#pragma once

#include <utility>

namespace qv {

/// Runs `action` the first time this call site is reached and never again. Each lambda has its own
/// type, so each call site keeps its own mark; the mark is set before the action runs, so an action
/// that reaches its own call site again does not run twice.
template <class Action>
void RunOnce(Action&& action) {
  static bool done = false;
  if (done) return;
  done = true;
  std::forward<Action>(action)();
}

}  // namespace qv
