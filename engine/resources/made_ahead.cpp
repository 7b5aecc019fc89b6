#include "engine/resources/made_ahead.h"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/resources/asset_cache.h"

namespace qv {
namespace {

// A gathered job starts Gathering and is Waiting once the frame's thread has gathered its making.
enum class State { Gathering, Waiting, Making, Made, Cached, Taken };

struct Job {
  MadeAhead::Gathering gather;  // touched by the frame's thread only
  MadeAhead::Making paint;
  std::string cacheEntry;  // the entry's file, empty when the cache is off
  std::string cacheName;   // the entry's name, and the build it must be of
  uint64_t buildKey = 0;
  bool fromCache = false;  // Made from the cache's entry, which needs no storing again
  size_t work = 0;
  State state = State::Waiting;
  std::vector<uint8_t> bytes;
};

class Workers {
 public:
  ~Workers() { Stop(); }

  void Register(const std::string& path, std::string cacheEntry, MadeAhead::Making paint, size_t work,
                MadeAhead::Gathering gather) {
    auto job = std::make_shared<Job>();
    job->paint = std::move(paint);
    job->work = work;
    job->gather = std::move(gather);
    if (job->gather) job->state = State::Gathering;
    if (!cacheEntry.empty() && AssetCache::enabled()) {
      job->cacheEntry = AssetCache::EntryPath(cacheEntry);
      job->cacheName = std::move(cacheEntry);
      job->buildKey = AssetCache::buildKey();
    }
    std::lock_guard lock(mutex_);
    jobs_[path] = std::move(job);
    more_.notify_one();
  }

  size_t Gather(const std::function<bool()>& more, std::string_view prefix = {}, bool mayLoad = false) {
    std::vector<std::shared_ptr<Job>> gathering;
    {
      std::lock_guard lock(mutex_);
      for (auto it = jobs_.lower_bound(prefix); it != jobs_.end() && it->first.starts_with(prefix); ++it)
        if (it->second->state == State::Gathering) gathering.push_back(it->second);
    }
    size_t left = 0;
    bool stopped = false;
    for (const std::shared_ptr<Job>& job : gathering) {
      stopped = stopped || !more();
      if (stopped) {
        ++left;
        continue;
      }
      // Unlocked: gathering loads assets, which take their own jobs.
      std::error_code ec;
      const bool cached = !job->cacheEntry.empty() && std::filesystem::is_regular_file(job->cacheEntry, ec);
      MadeAhead::Making making = cached ? MadeAhead::Making{} : job->gather(mayLoad);
      std::lock_guard lock(mutex_);
      if (job->state != State::Gathering) continue;  // taken meanwhile
      if (cached || making) {
        job->paint = std::move(making);  // none when cached: a worker reads the entry
        job->gather = nullptr;
        job->state = State::Waiting;
        more_.notify_one();
      } else {
        ++left;
      }
    }
    return left;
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

  std::optional<std::vector<uint8_t>> TakeLoaded(const std::string& path) {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(path);
    if (it == jobs_.end()) return std::nullopt;
    std::shared_ptr<Job> job = it->second;
    done_.wait(lock, [&] { return job->state != State::Making; });
    if (job->state != State::Made || !job->fromCache) return std::nullopt;
    jobs_.erase(path);
    NoteTaken(path);
    job->state = State::Taken;
    return std::move(job->bytes);
  }

  void Forget(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (auto it = jobs_.find(path); it != jobs_.end()) {
      if (it->second->state == State::Waiting || it->second->state == State::Gathering) it->second->state = State::Taken;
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
      const std::string entry = job->cacheEntry, name = job->cacheName;
      const uint64_t buildKey = job->buildKey;
      const bool canMake = static_cast<bool>(job->paint);  // not so for a picture the cache holds
      lock.unlock();
      // An entry the cache holds is read and checked here, so that the frame's thread only takes
      // its bytes; one that fails is left to the frame's own load, which logs it and keeps it aside.
      std::error_code ec;
      const bool cached = !entry.empty() && std::filesystem::is_regular_file(entry, ec);
      std::optional<std::vector<uint8_t>> stored;
      if (cached) stored = AssetCache::LoadQuietly(entry, name, buildKey);
      const bool leftToFrame = !stored && (cached || !canMake);
      std::vector<uint8_t> made = stored ? std::move(*stored) : leftToFrame ? std::vector<uint8_t>{} : job->paint();
      lock.lock();
      job->bytes = std::move(made);
      job->fromCache = stored.has_value();
      job->state = leftToFrame ? State::Cached : State::Made;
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
  TheWorkers().Register(path, std::move(cacheEntry), std::move(paint), work, nullptr);
}

void MadeAhead::RegisterGathered(const std::string& path, std::string cacheEntry, Gathering gather, size_t work) {
  TheWorkers().Register(path, std::move(cacheEntry), nullptr, work, std::move(gather));
}

size_t MadeAhead::GatherPending(const std::function<bool()>& more) { return TheWorkers().Gather(more); }

void MadeAhead::GatherNow(std::string_view prefix) {
  TheWorkers().Gather([] { return true; }, prefix, true);
}

std::vector<uint8_t> MadeAhead::Take(const std::string& path, const Making& paint) {
  return TheWorkers().Take(path, paint);
}

std::vector<uint8_t> MadeAhead::TakeCached(const std::string& path, std::string_view cacheEntry, size_t size,
                                           const Making& paint, const Accept& accept) {
  if (!AssetCache::enabled()) return Take(path, paint);
  const auto usable = [&](const std::vector<uint8_t>& bytes) { return !accept || accept(bytes); };
  if (std::optional<std::vector<uint8_t>> loaded = TakeLoaded(path);
      loaded && (size == 0 || loaded->size() == size) && usable(*loaded))
    return std::move(*loaded);
  if (std::optional<std::vector<uint8_t>> cached = AssetCache::Load(cacheEntry, size); cached && usable(*cached)) {
    Forget(path);  // the cache had them
    return std::move(*cached);
  }
  std::vector<uint8_t> bytes = Take(path, paint);
  AssetCache::Store(cacheEntry, bytes);
  return bytes;
}

std::optional<std::vector<uint8_t>> MadeAhead::TakeLoaded(const std::string& path) {
  return TheWorkers().TakeLoaded(path);
}

void MadeAhead::Forget(const std::string& path) { TheWorkers().Forget(path); }

bool MadeAhead::Ready(const std::string& path) { return TheWorkers().Ready(path); }

void MadeAhead::StartWorkers(int threads) { TheWorkers().Start(threads); }

void MadeAhead::Stop() { TheWorkers().Stop(); }

}  // namespace qv
