/*
 * Keeps a map of paintings by path and runs them on painter threads before their pixels are asked
 * for. A job enters through Register, a painter picks it up in Run, and Take or Forget removes it,
 * after which only threads already holding the job still see it. One mutex guards the map, the job
 * states and the thread list, but no painting runs under it. Painters can be started again after
 * Stop, since Start clears the stop flag.
 */
#include "engine/paint/paint_jobs.h"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/resources/asset_cache.h"

namespace qv {
namespace {

enum class State { Waiting, Painting, Painted, Cached, Taken };

struct Job {
  PaintJobs::Paint paint;
  std::string cacheEntry;  // the entry's file, empty when the cache is off
  State state = State::Waiting;
  std::vector<uint8_t> pixels;
};

class Painters {
 public:
  ~Painters() { Stop(); }

  // Replacing a job leaves a painter at the old one undisturbed: it holds its own share of that
  // job and finishes it, and those pixels are dropped.
  void Register(const std::string& path, std::string cacheEntry, PaintJobs::Paint paint) {
    auto job = std::make_shared<Job>();
    job->paint = std::move(paint);
    if (!cacheEntry.empty() && AssetCache::enabled()) job->cacheEntry = AssetCache::EntryPath(cacheEntry);
    std::lock_guard lock(mutex_);
    jobs_[path] = std::move(job);
    more_.notify_one();
  }

  // The job leaves the map first, so no painter can start it once this thread has it. A job still
  // waiting, or left to the cache, falls through to the caller's `paint`.
  std::vector<uint8_t> Take(const std::string& path, const PaintJobs::Paint& paint) {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(path);
    if (it == jobs_.end()) {
      lock.unlock();
      return paint();
    }
    std::shared_ptr<Job> job = it->second;
    jobs_.erase(it);
    done_.wait(lock, [&] { return job->state != State::Painting; });
    if (job->state == State::Painted) return std::move(job->pixels);
    job->state = State::Taken;
    lock.unlock();
    return paint();
  }

  void Forget(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (auto it = jobs_.find(path); it != jobs_.end()) {
      if (it->second->state == State::Waiting) it->second->state = State::Taken;
      jobs_.erase(it);
    }
  }

  bool Ready(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = jobs_.find(path);
    // With no painters running even a waiting job counts as ready, so a caller polling this does
    // not wait for a thread that is not there.
    return it == jobs_.end() || it->second->state == State::Painted || it->second->state == State::Cached ||
           threads_.empty();
  }

  void Start(int count) {
    std::lock_guard lock(mutex_);
    if (!threads_.empty()) return;
    stopping_ = false;
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Run(); });
  }

  void Stop() {
    // The threads are joined outside the lock, because a painter needs the mutex to store its
    // pixels and see the flag.
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      threads.swap(threads_);
    }
    more_.notify_all();
    for (auto& t : threads) t.join();
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      std::shared_ptr<Job> job;
      // The predicate also picks the job, still under the lock, so two painters cannot claim the
      // same one.
      more_.wait(lock, [&] { return stopping_ || (job = NextWaiting()) != nullptr; });
      if (stopping_) return;
      job->state = State::Painting;
      const std::string entry = job->cacheEntry;
      lock.unlock();
      std::error_code ec;
      // A failed lookup sets `ec` and counts as not cached, so the job is painted.
      const bool cached = !entry.empty() && std::filesystem::is_regular_file(entry, ec);
      std::vector<uint8_t> pixels = cached ? std::vector<uint8_t>{} : job->paint();
      lock.lock();
      job->pixels = std::move(pixels);
      job->state = cached ? State::Cached : State::Painted;
      done_.notify_all();
    }
  }

  std::shared_ptr<Job> NextWaiting() {
    for (auto& [path, job] : jobs_)
      if (job->state == State::Waiting) return job;
    return nullptr;
  }

  std::mutex mutex_;
  std::condition_variable more_, done_;
  std::map<std::string, std::shared_ptr<Job>, std::less<>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

Painters& ThePainters() {
  static Painters painters;
  return painters;
}

}  // namespace

void PaintJobs::Register(const std::string& path, std::string cacheEntry, Paint paint) {
  ThePainters().Register(path, std::move(cacheEntry), std::move(paint));
}

std::vector<uint8_t> PaintJobs::Take(const std::string& path, const Paint& paint) {
  return ThePainters().Take(path, paint);
}

void PaintJobs::Forget(const std::string& path) { ThePainters().Forget(path); }

bool PaintJobs::Ready(const std::string& path) { return ThePainters().Ready(path); }

void PaintJobs::PaintAhead(int threads) { ThePainters().Start(threads); }

void PaintJobs::Stop() { ThePainters().Stop(); }

}  // namespace qv
