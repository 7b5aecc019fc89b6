// Whose code the engine is running now: the key of the component (a routine host) whose update,
// callback or routine step is on the stack, 0 outside any (a test's own code, the app's driver).
// Services that act on their caller's behalf read it: a physics query keeps to its caller's screen.
// The engine sets it around each call into a component; code that calls into another component
// on that one's behalf (the run handing a tap to the game under it) sets it with a Scope too.
#pragma once

#include <cstdint>

namespace qv {

class RunningHost {
 public:
  static uint64_t key() { return current_; }

  class Scope {
   public:
    explicit Scope(uint64_t hostKey) : saved_(current_) { current_ = hostKey; }
    ~Scope() { current_ = saved_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    uint64_t saved_;
  };

 private:
  inline static uint64_t current_ = 0;
};

}  // namespace qv
