// Timed routines: C++20 coroutines that resume every frame, after a wait, or when a condition holds.
// A routine is hosted by a component (see Component::StartRoutine); the host decides its lifetime. The
// scheduler here knows hosts only by an opaque key so that it sits below the object model.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace qv {

class Scheduler;
struct RoutineEntry;

/// The value returned by a routine coroutine. Owns the coroutine until it is started (StartRoutine)
/// or awaited as a nested routine (`co_await Child()`).
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineEntry* entry = nullptr;             // the started routine this frame belongs to
    std::coroutine_handle<> continuation;      // the awaiting parent of a nested routine
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it at once as a nested routine and resumes the parent when it ends.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;
  };
  NestedAwaiter operator co_await() && { return NestedAwaiter{handle_}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

/// Names a started routine. Empty (false) when the routine finished in its first step. Stale handles
/// are harmless: ids are never reused.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t { None, NextFrame, Scaled, Realtime, Until, While, EndOfFrame, FixedStep };

// What a routine waits on; filled in by the awaitables below.
struct WaitState {
  WaitKind kind = WaitKind::None;
  double start = 0.0;      // clock reading when the wait began (scaled or real seconds)
  double seconds = 0.0;
  uint64_t frame = 0;      // frame in which the wait began
  uint64_t fixedStep = 0;  // fixed step count when the wait began
  std::function<bool()> predicate;
};

/// Shared base of the awaitables: records the wait on the routine's entry.
struct WaitAwaiter {
  WaitState wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// The waits and the clocks they follow:
//
//   wait                  counts                          while paused (time scale 0)
//   NextFrame()           frames                          resumes next frame
//   Wait(s)               scaled seconds (time scale)     stands still; Wait(0) is the next frame
//   WaitRealtime(s)       real seconds                    runs on
//   WaitUntil / WaitWhile frames, polled once each        keeps polling
//   EndOfFrame()          frames, after drawing           resumes after the frame is drawn
//   FixedStep()           physics steps (scaled time)     stands still: no steps are taken

/// Resume in the next frame's routine pass.
WaitAwaiter NextFrame();
/// Resume in the first later frame whose scaled time since the wait began is at least `seconds`.
/// Never resumes while the time scale is 0 (except Wait(0), which is the next frame).
WaitAwaiter Wait(float seconds);
/// Like Wait, in unscaled seconds.
WaitAwaiter WaitRealtime(float seconds);
/// Polled once per frame, from the next frame on.
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);
/// Resume after this frame has been drawn.
WaitAwaiter EndOfFrame();
/// Resume after the next physics step.
WaitAwaiter FixedStep();

}  // namespace qv
