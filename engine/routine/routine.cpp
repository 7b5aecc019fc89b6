/*
 * Moves control between a routine and the routines nested in it, and records on the scheduler
 * entry what the innermost one waits for. Awaiting a child jumps straight into it and makes it the
 * entry's leaf; when it ends, control jumps back to the parent, which becomes the leaf again. A
 * wait stamps the current clock into the entry and suspends, which returns control to whoever
 * resumed the routine.
 */
#include "engine/routine/routine.h"

#include <cassert>

#include "engine/routine/scheduler.h"

namespace qv {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  // A nested routine goes straight back to its parent. A root has no continuation, so the no-op
  // coroutine makes the scheduler's resume() call return.
  if (auto c = h.promise().continuation) return c;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  // The child needs the entry before it runs, so that its own waits and deeper children are
  // recorded on the same scheduler entry.
  child.promise().entry = parent.promise().entry;
  child.promise().continuation = parent;
  if (auto* e = parent.promise().entry) e->leaf = child;
  return child;
}

void Routine::NestedAwaiter::await_resume() const {
  if (!child) return;
  // The child has finished; the parent is the innermost routine again.
  if (auto* e = child.promise().entry) e->leaf = Handle::from_address(child.promise().continuation.address());
  // Rethrown inside the parent, which can catch a child's exception around its co_await.
  if (child.promise().error) std::rethrow_exception(child.promise().error);
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineEntry* e = h.promise().entry;
  assert(e && "a routine awaited outside StartRoutine");
  const SchedulerClock& c = e->scheduler->clock;
  wait.frame = c.frame;
  wait.fixedStep = c.fixedSteps;
  if (wait.kind == WaitKind::Scaled) wait.start = c.scaledTime;
  if (wait.kind == WaitKind::Realtime) wait.start = c.unscaledTime;
  e->wait = std::move(wait);
  e->leaf = h;
}

namespace {
WaitAwaiter Make(WaitKind kind, double seconds = 0.0, std::function<bool()> pred = {}) {
  WaitAwaiter a;
  a.wait.kind = kind;
  a.wait.seconds = seconds;
  a.wait.predicate = std::move(pred);
  return a;
}
}  // namespace

WaitAwaiter NextFrame() { return Make(WaitKind::NextFrame); }
WaitAwaiter Wait(float seconds) { return Make(WaitKind::Scaled, seconds); }
WaitAwaiter WaitRealtime(float seconds) { return Make(WaitKind::Realtime, seconds); }
WaitAwaiter WaitUntil(std::function<bool()> predicate) { return Make(WaitKind::Until, 0.0, std::move(predicate)); }
WaitAwaiter WaitWhile(std::function<bool()> predicate) { return Make(WaitKind::While, 0.0, std::move(predicate)); }
WaitAwaiter EndOfFrame() { return Make(WaitKind::EndOfFrame); }
WaitAwaiter FixedStep() { return Make(WaitKind::FixedStep); }

}  // namespace qv
