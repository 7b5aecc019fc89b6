// Runs started routines in start order and ends them when asked, when they finish, or when their
// host goes. Hosts are opaque keys handed in by the object model.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/routine/routine.h"

namespace qv {

struct RoutineEntry {
  uint64_t id = 0;
  uint64_t host = 0;
  Scheduler* scheduler = nullptr;
  Routine::Handle root;
  std::coroutine_handle<> leaf;  // the innermost nested routine, which is the one to resume
  WaitState wait;
  bool running = false;
  bool stopped = false;
};

struct SchedulerClock {
  double scaledTime = 0.0;
  double unscaledTime = 0.0;
  uint64_t frame = 0;
  uint64_t fixedSteps = 0;
};

class Scheduler {
 public:
  /// What to do with an exception escaping a routine: the test world rethrows, the game logs.
  using ErrorHandler = std::function<void(uint64_t host, std::exception_ptr)>;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Runs the routine at once up to its first suspension; empty handle if it finished there.
  RoutineHandle Start(uint64_t host, Routine routine);
  /// Ends the routine where it waits. A routine stopping itself finishes its current step first.
  void Stop(RoutineHandle handle);
  void StopAllForHost(uint64_t host);
  bool IsRunning(RoutineHandle handle) const;
  int CountForHost(uint64_t host) const;
  void StopAll();

  /// Resumes the routines whose wait of the given kinds is over, in start order. Routines started
  /// during the pass wait for the next one.
  void RunFramePass();
  void RunEndOfFramePass();
  void RunFixedStepPass();

  SchedulerClock clock;
  ErrorHandler onError;

  size_t size() const { return live_; }

 private:
  void Resume(RoutineEntry& e);
  void AfterStep(RoutineEntry& e);
  void Finish(RoutineEntry& e);
  bool Due(const RoutineEntry& e, bool endOfFrame, bool fixed) const;
  void RunPass(bool endOfFrame, bool fixed);
  void Compact();
  RoutineEntry* FindEntry(RoutineHandle h) const;

  std::vector<std::unique_ptr<RoutineEntry>> entries_;  // start order; null once finished
  std::vector<std::unique_ptr<RoutineEntry>> spare_;
  uint64_t nextId_ = 1;
  size_t live_ = 0;
  std::unordered_map<uint64_t, int> hostCounts_;
  int passDepth_ = 0;
};

}  // namespace qv
