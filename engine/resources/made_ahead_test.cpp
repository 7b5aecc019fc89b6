#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources/asset_cache.h"
#include "engine/resources/made_ahead.h"
#include "testing/temp_dir.h"

namespace qv {
namespace {

// One worker makes the jobs in a fixed order: those in the folder the frame's thread last took from
// first, the biggest of them first, then the rest in path order.
TEST(MadeAhead, WorkersMakeTheTakenFolderFirstBiggestFirstThenPathOrder) {
  std::mutex mutex;
  std::vector<std::string> made;
  auto making = [&](std::string name) {
    return [&, name] {
      std::lock_guard lock(mutex);
      made.push_back(name);
      return std::vector<uint8_t>(name.begin(), name.end());
    };
  };
  const std::vector<std::pair<std::string, size_t>> jobs = {
      {"Order/A/one", 50}, {"Order/A/two", 5000}, {"Order/B/big", 100}, {"Order/B/huge", 1000}, {"Order/B/small", 1}, {"Order/B/unknown", 0}};
  for (const auto& [path, work] : jobs) MadeAhead::Register(path, "", making(path), work);
  // Taken before any worker runs: made here, and it tells the workers where the scene's art is.
  const std::vector<uint8_t> small = MadeAhead::Take("Order/B/small", making("Order/B/small"));
  EXPECT_EQ(std::string(small.begin(), small.end()), "Order/B/small");
  MadeAhead::StartWorkers(1);
  auto allReady = [&] {
    for (const auto& job : jobs)
      if (!MadeAhead::Ready(job.first)) return false;
    return true;
  };
  for (int i = 0; i < 5000 && !allReady(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::vector<uint8_t> two = MadeAhead::Take("Order/A/two", making("again"));
  MadeAhead::Stop();
  EXPECT_EQ(std::string(two.begin(), two.end()), "Order/A/two");  // made ahead, not again
  const std::vector<std::string> expected = {"Order/B/small", "Order/B/huge", "Order/B/big", "Order/B/unknown",
                                             "Order/A/one", "Order/A/two"};
  EXPECT_EQ(made, expected);
}

// Gathering at once: every job under the folder is gathered with leave to load what it needs, even
// one that would wait otherwise, and is then made by the workers, not by the thread that takes it;
// a job outside the folder still waits for its gathering.
TEST(MadeAhead, GatheringAFolderAtOnceHandsItsJobsToTheWorkers) {
  std::mutex mutex;
  std::vector<std::thread::id> madeOn;
  std::vector<bool> gatheredWithLoad;
  auto gathering = [&](std::string name) {
    return [&, name](bool mayLoad) -> MadeAhead::Making {
      gatheredWithLoad.push_back(mayLoad);
      if (!mayLoad) return {};  // what it needs is not made yet
      return [&, name] {
        std::lock_guard lock(mutex);
        madeOn.push_back(std::this_thread::get_id());
        return std::vector<uint8_t>(name.begin(), name.end());
      };
    };
  };
  const std::vector<std::string> inFolder = {"Now/Pictures/a", "Now/Pictures/b", "Now/Pictures/c"};
  for (const std::string& path : inFolder) MadeAhead::RegisterGathered(path, "", gathering(path));
  MadeAhead::RegisterGathered("Now/Other/d", "", gathering("Now/Other/d"));
  MadeAhead::StartWorkers(2);
  EXPECT_EQ(MadeAhead::GatherPending([] { return true; }), 4u);
  for (const std::string& path : inFolder) EXPECT_FALSE(MadeAhead::Ready(path));

  MadeAhead::GatherNow("Now/Pictures/");
  auto allReady = [&] { return std::ranges::all_of(inFolder, [](const std::string& p) { return MadeAhead::Ready(p); }); };
  for (int i = 0; i < 5000 && !allReady(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (const std::string& path : inFolder) {
    const std::vector<uint8_t> bytes = MadeAhead::Take(path, [] { return std::vector<uint8_t>{'x'}; });
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), path);
  }
  EXPECT_FALSE(MadeAhead::Ready("Now/Other/d"));
  MadeAhead::Stop();
  EXPECT_EQ(std::count(gatheredWithLoad.begin(), gatheredWithLoad.end(), true), 3);
  ASSERT_EQ(madeOn.size(), 3u);
  for (const std::thread::id id : madeOn) EXPECT_NE(id, std::this_thread::get_id());
  MadeAhead::Forget("Now/Other/d");
}

// With the cache on, a worker reads a job's entry, so the frame's thread takes bytes without
// touching the file (here it is gone by then) and makes nothing. A damaged entry is left where it
// is by the worker; the frame's own load keeps it aside and the asset is made afresh.
TEST(MadeAhead, WorkersReadTheCachesEntriesAndLeaveBadOnesToTheFrame) {
  TempDir dir{"qv-made-ahead-cache"};
  AssetCache::Enable(dir.path().string(), 7);
  const std::vector<uint8_t> good = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const std::vector<uint8_t> fresh = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  AssetCache::Store("Cached/good", good);
  AssetCache::Store("Cached/bad", good);
  {
    std::fstream f(AssetCache::EntryPath("Cached/bad"), std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(-1, std::ios::end);
    f.put(static_cast<char>(0x55));
  }
  int made = 0;
  const auto making = [&] {
    ++made;
    return fresh;
  };
  MadeAhead::Register("Cached/good", "Cached/good", making);
  MadeAhead::Register("Cached/bad", "Cached/bad", making);
  MadeAhead::StartWorkers(1);
  for (int i = 0; i < 5000 && !(MadeAhead::Ready("Cached/good") && MadeAhead::Ready("Cached/bad")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  MadeAhead::Stop();
  auto keptAside = [&] {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      n += e.path().filename().string().find(".bad") != std::string::npos;
    return n;
  };
  EXPECT_EQ(keptAside(), 0u);
  std::filesystem::remove(AssetCache::EntryPath("Cached/good"));
  EXPECT_EQ(MadeAhead::TakeCached("Cached/good", "Cached/good", good.size(), making), good);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(MadeAhead::TakeCached("Cached/bad", "Cached/bad", good.size(), making), fresh);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(keptAside(), 1u);
  AssetCache::Disable();
}

}  // namespace
}  // namespace qv
