/*
 * Keeps started routines in a list sorted by id and steps those whose wait is over. A pass checks
 * each entry with Due, resumes its innermost routine, then finishes it if its root ended or it was
 * stopped during the step. Finishing clears the entry's root at once, but the entry itself stays
 * in the list while any pass is walking it. Compact later moves such dead entries to a spare pool
 * that Start draws from.
 */
#include "engine/routine/running_host.h"
#include "engine/routine/scheduler.h"

#include <algorithm>
#include <cassert>

namespace qv {

namespace {
// Accumulated frame times are sums of 1/60; allow for their rounding so Wait(0.5) resumes on the
// 30th frame, not the 31st.
constexpr double kTimeTolerance = 1e-6;
// Finished entries beyond this many are freed instead of being kept for reuse.
constexpr size_t kMaxSpareEntries = 1024;

// Keeps the entry list in place while a pass walks it, also when a routine's exception unwinds.
struct DepthGuard {
  explicit DepthGuard(int& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  int& depth;
};
}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() { StopAll(); }

RoutineHandle Scheduler::Start(uint64_t host, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  std::unique_ptr<RoutineEntry> owned;
  // A pooled entry still holds its last routine's state, including any wait predicate, so it is
  // reset before use.
  if (!spare_.empty()) {
    owned = std::move(spare_.back());
    spare_.pop_back();
    *owned = RoutineEntry{};
  } else {
    owned = std::make_unique<RoutineEntry>();
  }
  RoutineEntry& e = *owned;
  e.id = nextId_++;
  e.host = host;
  e.scheduler = this;
  e.root = h;
  e.leaf = h;
  h.promise().entry = &e;
  entries_.push_back(std::move(owned));
  ++live_;
  ++hostCounts_[host];
  const uint64_t id = e.id;
  Resume(e);
  AfterStep(e);
  return e.root ? RoutineHandle{id} : RoutineHandle{};
}

void Scheduler::Resume(RoutineEntry& e) {
  // Exceptions never leave resume(): the promise keeps them and Finish reports them.
  e.running = true;
  // Cleared before the step so that the old wait cannot count as due again; the next awaitable
  // fills it in.
  e.wait.kind = WaitKind::None;
  std::coroutine_handle<> leaf = e.leaf;
  const RunningHost::Scope acting(e.host);
  leaf.resume();
  e.running = false;
}

void Scheduler::AfterStep(RoutineEntry& e) {
  if (!e.root) return;
  if (e.root.done() || e.stopped) Finish(e);
}

void Scheduler::Finish(RoutineEntry& e) {
  if (!e.root) return;
  // The root is cleared first, so a Stop or Finish reached from the destructors below finds this
  // routine already gone. The error is copied out because it lives in the promise, which dies with
  // the frame; a routine stopped midway has none.
  Routine::Handle root = std::exchange(e.root, {});
  std::exception_ptr error = root.done() ? root.promise().error : nullptr;
  --live_;
  if (auto it = hostCounts_.find(e.host); it != hostCounts_.end() && --it->second <= 0) hostCounts_.erase(it);
  // Destroying the frame runs the routine's destructors, which may start or stop other routines.
  root.destroy();
  // Outside any pass the last entry can go at once. Others stay with a null root until Compact,
  // since removing from the middle would shift the list.
  if (passDepth_ == 0 && !entries_.empty() && entries_.back().get() == &e) {
    if (spare_.size() < kMaxSpareEntries) spare_.push_back(std::move(entries_.back()));
    entries_.pop_back();
  }
  if (error) {
    if (onError) {
      onError(e.host, error);
    } else {
      std::rethrow_exception(error);
    }
  }
}

RoutineEntry* Scheduler::FindEntry(RoutineHandle h) const {
  if (!h) return nullptr;
  // Ids are handed out in rising order and Compact keeps the order, so the list can be searched by
  // halves. Dead entries keep their id and are told apart by their null root.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), h.id,
                             [](const std::unique_ptr<RoutineEntry>& e, uint64_t id) { return e->id < id; });
  if (it == entries_.end() || (*it)->id != h.id || !(*it)->root) return nullptr;
  return it->get();
}

void Scheduler::Stop(RoutineHandle handle) {
  RoutineEntry* e = FindEntry(handle);
  if (!e || e->stopped) return;
  // A frame cannot be destroyed while it is executing, so AfterStep ends it once the step returns.
  if (e->running) {
    e->stopped = true;  // finishes its current step, then ends
  } else {
    Finish(*e);
  }
}

void Scheduler::StopAllForHost(uint64_t host) {
  if (!hostCounts_.contains(host)) return;
  {
    DepthGuard guard(passDepth_);  // keeps entries_ in place while frames are destroyed
    // The size is read again on each turn, so routines that destructors start for this host during
    // the walk are stopped too.
    for (size_t i = 0; i < entries_.size(); ++i) {
      RoutineEntry& e = *entries_[i];
      if (e.root && e.host == host) Stop(RoutineHandle{e.id});
    }
  }
  Compact();
}

void Scheduler::StopAll() {
  {
    DepthGuard guard(passDepth_);
    for (size_t i = 0; i < entries_.size(); ++i) {
      RoutineEntry& e = *entries_[i];
      // A routine whose step is on the stack is passed over, as its frame is in use.
      if (e.root && !e.running) Finish(e);
    }
  }
  Compact();
}

bool Scheduler::IsRunning(RoutineHandle handle) const { return FindEntry(handle) != nullptr; }

int Scheduler::CountForHost(uint64_t host) const {
  auto it = hostCounts_.find(host);
  return it == hostCounts_.end() ? 0 : it->second;
}

bool Scheduler::Due(const RoutineEntry& e, bool endOfFrame, bool fixed) const {
  const WaitState& w = e.wait;
  // Each kind answers to one pass only. The frame comparison holds a wait begun in frame 7 until
  // frame 8 at the earliest, even Wait(0). An empty predicate never ends an Until, but ends a
  // While in the next frame.
  const bool framePass = !endOfFrame && !fixed;
  switch (w.kind) {
    case WaitKind::NextFrame:
      return framePass && clock.frame > w.frame;
    case WaitKind::Scaled:
      return framePass && clock.frame > w.frame && clock.scaledTime - w.start + kTimeTolerance >= w.seconds;
    case WaitKind::Realtime:
      return framePass && clock.frame > w.frame && clock.unscaledTime - w.start + kTimeTolerance >= w.seconds;
    case WaitKind::Until:
      return framePass && clock.frame > w.frame && w.predicate && w.predicate();
    case WaitKind::While:
      return framePass && clock.frame > w.frame && !(w.predicate && w.predicate());
    case WaitKind::EndOfFrame:
      return endOfFrame;
    case WaitKind::FixedStep:
      return fixed && clock.fixedSteps > w.fixedStep;
    case WaitKind::None:
      return false;
  }
  return false;
}

void Scheduler::RunPass(bool endOfFrame, bool fixed) {
  {
    DepthGuard guard(passDepth_);
    // Entries can be added but not removed while the guard is held, so indexes below this count
    // stay valid and later starts are left out. Each entry is a separate allocation, so the
    // reference survives growth of the list.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      RoutineEntry& e = *entries_[i];
      if (!e.root || e.stopped || e.running || !Due(e, endOfFrame, fixed)) continue;
      if (!e.root) continue;  // a predicate may have stopped it
      Resume(e);
      AfterStep(e);
    }
  }
  Compact();
}

void Scheduler::RunFramePass() { RunPass(false, false); }
void Scheduler::RunEndOfFramePass() { RunPass(true, false); }
void Scheduler::RunFixedStepPass() { RunPass(false, true); }

void Scheduler::Compact() {
  if (passDepth_ != 0) return;
  // The partition must be stable: it preserves start order and the rising ids FindEntry searches
  // by.
  auto dead = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const std::unique_ptr<RoutineEntry>& e) { return e->root != nullptr; });
  for (auto it = dead; it != entries_.end(); ++it) {
    if (spare_.size() < kMaxSpareEntries) spare_.push_back(std::move(*it));
  }
  entries_.erase(dead, entries_.end());
}

}  // namespace qv
