#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources/made_ahead.h"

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

}  // namespace
}  // namespace qv
