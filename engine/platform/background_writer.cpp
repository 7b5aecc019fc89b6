/*
 * Moves file writes onto one long-lived thread while failures return to the thread that asks for
 * them. Write puts a job in the queue, Run takes jobs from the front and writes them with the lock
 * released, and failed ones wait in `finished_` until Deliver or Flush runs their callbacks.
 * `latest_` holds the newest bytes of each path from queueing until that write ends, which is what
 * Pending answers from. One mutex guards all of this shared state.
 */
#include "engine/platform/background_writer.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/platform/file_io.h"

namespace qv {
namespace {

struct Job {
  std::string path;
  std::vector<uint8_t> bytes;
  BackgroundWriter::OnFailure onFailure;
  uint64_t serial = 0;
};

struct Finished {
  BackgroundWriter::OnFailure onFailure;
  Status status;
};

class Writer {
 public:
  ~Writer() { Stop(); }

  void Start() {
    std::lock_guard lock(mutex_);
    // Starting twice is harmless: a running thread is kept.
    if (thread_.joinable()) return;
    stopping_ = false;
    thread_ = std::thread([this] { Run(); });
  }

  // Waits for what is queued, then ends the thread.
  void Stop() {
    {
      std::unique_lock lock(mutex_);
      if (!thread_.joinable()) return;
      stopping_ = true;
    }
    wake_.notify_all();
    // Joined with the mutex released, because Run needs it to finish the remaining jobs and to see
    // `stopping_`.
    thread_.join();
  }

  void Queue(Job job) {
    {
      std::lock_guard lock(mutex_);
      job.serial = ++serial_;
      // The bytes are copied here because the job itself, bytes included, is moved into the queue
      // below.
      latest_[job.path] = {job.serial, job.bytes};
      bool replaced = false;
      // With A1, B1 queued, a new A2 gives A2, B1. The whole job is replaced, so A1's callback is
      // dropped with its bytes. A job already taken by Run is no longer in the queue, so a newer
      // write of its path is appended.
      for (Job& q : queue_) {
        if (q.path != job.path) continue;
        // Not started yet: its place in the order stays, its bytes are the newest.
        q = std::move(job);
        replaced = true;
        break;
      }
      if (!replaced) queue_.push_back(std::move(job));
    }
    wake_.notify_all();
  }

  std::optional<std::vector<uint8_t>> Pending(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = latest_.find(path);
    if (it == latest_.end()) return std::nullopt;
    return it->second.bytes;
  }

  std::vector<Finished> TakeFinished() {
    std::lock_guard lock(mutex_);
    // Handing the list out lets callbacks run without the lock, so they may queue new writes.
    return std::exchange(finished_, {});
  }

  void WaitIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last job leaves it before its write has begun.
    idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
  }

 private:
  struct Latest {
    uint64_t serial = 0;
    std::vector<uint8_t> bytes;
  };

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // Stopping is honoured only once the queue is empty, so queued writes are still carried out.
      if (queue_.empty()) {
        if (stopping_) return;
        continue;
      }
      Job job = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      lock.unlock();
      Status status = WriteFileAtomically(job.path, job.bytes);
      lock.lock();
      busy_ = false;
      // The entry goes only if no newer write came in meanwhile. If serial 5 was being written
      // when serial 6 was queued for the same path, finishing 5 leaves the bytes of 6 visible to
      // Pending. A failed write clears its entry too.
      if (auto it = latest_.find(job.path); it != latest_.end() && it->second.serial == job.serial) latest_.erase(it);
      if (!status && job.onFailure) finished_.push_back({std::move(job.onFailure), std::move(status)});
      if (queue_.empty()) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;
  std::map<std::string, Latest> latest_;
  std::vector<Finished> finished_;
  std::thread thread_;
  uint64_t serial_ = 0;
  bool busy_ = false;
  bool stopping_ = false;
};

Writer& TheWriter() {
  // Destroyed at normal program exit, where Stop writes out what is still queued.
  static Writer writer;
  return writer;
}

bool& Enabled() {
  static bool on = false;
  return on;
}

}  // namespace

void BackgroundWriter::SetEnabled(bool on) {
  if (on == Enabled()) return;
  // Waits before the switch flips, so a later direct write cannot overtake a queued one. The
  // thread itself stays alive, idle, and is reused when writing is enabled again.
  if (!on) Flush();
  Enabled() = on;
  if (on) TheWriter().Start();
}

bool BackgroundWriter::enabled() { return Enabled(); }

Status BackgroundWriter::Write(const std::string& path, std::vector<uint8_t> bytes, OnFailure onFailure) {
  if (!Enabled()) {
    Status status = WriteFileAtomically(path, bytes);
    if (!status && onFailure) onFailure(status);
    return status;
  }
  TheWriter().Queue({path, std::move(bytes), std::move(onFailure)});
  return OkStatus();
}

std::optional<std::vector<uint8_t>> BackgroundWriter::Pending(const std::string& path) {
  return TheWriter().Pending(path);
}

void BackgroundWriter::Deliver() {
  for (Finished& f : TheWriter().TakeFinished()) f.onFailure(f.status);
}

void BackgroundWriter::Flush() {
  TheWriter().WaitIdle();
  Deliver();
}

}  // namespace qv
