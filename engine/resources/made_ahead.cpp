#include "engine/resources/made_ahead.h"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/resources/asset_cache.h"

namespace qv {
namespace {

enum class State { Waiting, Making, Made, Cached, Taken };

struct Job {
  MadeAhead::Making paint;
  std::string cacheEntry;  // the entry's file, empty when the cache is off
  size_t work = 0;
  State state = State::Waiting;
  std::vector<uint8_t> bytes;
};

class Workers {
 public:
  ~Workers() { Stop(); }

  void Register(const std::string& path, std::string cacheEntry, MadeAhead::Making paint, size_t work) {
    auto job = std::make_shared<Job>();
    job->paint = std::move(paint);
    job->work = work;
    if (!cacheEntry.empty() && AssetCache::enabled()) job->cacheEntry = AssetCache::EntryPath(cacheEntry);
    std::lock_guard lock(mutex_);
    jobs_[path] = std::move(job);
    more_.notify_one();
  }

  std::vector<uint8_t> Take(const std::string& path, const MadeAhead::Making& paint) {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(path);
    if (it == jobs_.end()) {
      lock.unlock();
      return paint();
    }
    std::shared_ptr<Job> job = it->second;
    jobs_.erase(it);
    NoteTaken(path);
    done_.wait(lock, [&] { return job->state != State::Making; });
    if (job->state == State::Made) return std::move(job->bytes);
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
    return it == jobs_.end() || it->second->state == State::Made || it->second->state == State::Cached ||
           threads_.empty();
  }

  void Start(int count) {
    std::lock_guard lock(mutex_);
    if (!threads_.empty()) return;
    stopping_ = false;
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Run(); });
  }

  void Stop() {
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
      more_.wait(lock, [&] { return stopping_ || (job = NextWaiting()) != nullptr; });
      if (stopping_) return;
      job->state = State::Making;
      const std::string entry = job->cacheEntry;
      lock.unlock();
      std::error_code ec;
      const bool cached = !entry.empty() && std::filesystem::is_regular_file(entry, ec);
      std::vector<uint8_t> made = cached ? std::vector<uint8_t>{} : job->paint();
      lock.lock();
      job->bytes = std::move(made);
      job->state = cached ? State::Cached : State::Made;
      done_.notify_all();
    }
  }

  // What the frame's thread takes tells what its scene needs: the jobs beside the last one it took
  // (in its folder) go first, the rest in path order.
  void NoteTaken(const std::string& path) {
    const size_t slash = path.rfind('/');
    hotFolder_ = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  }

  std::shared_ptr<Job> NextWaiting() {
    if (!hotFolder_.empty()) {
      // The biggest first, so that the last of them is not a long one begun late.
      std::shared_ptr<Job> biggest;
      for (auto it = jobs_.lower_bound(hotFolder_); it != jobs_.end() && it->first.starts_with(hotFolder_); ++it)
        if (it->second->state == State::Waiting && (!biggest || it->second->work > biggest->work)) biggest = it->second;
      if (biggest) return biggest;
      hotFolder_.clear();  // all made or under way
    }
    for (auto& [path, job] : jobs_)
      if (job->state == State::Waiting) return job;
    return nullptr;
  }

  std::mutex mutex_;
  std::condition_variable more_, done_;
  std::map<std::string, std::shared_ptr<Job>, std::less<>> jobs_;
  std::vector<std::thread> threads_;
  std::string hotFolder_;
  bool stopping_ = false;
};

Workers& TheWorkers() {
  static Workers workers;
  return workers;
}

}  // namespace

void MadeAhead::Register(const std::string& path, std::string cacheEntry, Making paint, size_t work) {
  TheWorkers().Register(path, std::move(cacheEntry), std::move(paint), work);
}

std::vector<uint8_t> MadeAhead::Take(const std::string& path, const Making& paint) {
  return TheWorkers().Take(path, paint);
}

void MadeAhead::Forget(const std::string& path) { TheWorkers().Forget(path); }

bool MadeAhead::Ready(const std::string& path) { return TheWorkers().Ready(path); }

void MadeAhead::StartWorkers(int threads) { TheWorkers().Start(threads); }

void MadeAhead::Stop() { TheWorkers().Stop(); }

}  // namespace qv
