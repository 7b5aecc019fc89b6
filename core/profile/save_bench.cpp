// What every profile change costs before the disk: build the record, write its bytes, read them back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/profile/save.h"

namespace {

constexpr const char* kTitles[] = {"Archery", "PaperBoy", "Colour Match", "Fishing", "Platformer", "Turnip Farmer",
                                   "Duel", "Crossing", "Pong", "Snake", "Tanks", "Rugby"};

// Apart from the stamp, which follows the clock, the record is the same on each call, so runs
// measure like work.
qv::Save BuildProfile() {
  qv::Save save;
  for (const char* title : kTitles) save.unlockedGames.Add(title);
  save.coins = 1250;
  save.highScore = 48210;
  save.energy = 3;
  save.savedTimeStr = qv::SaveStamp(std::chrono::system_clock::now());
  save.energyTimer = 811.25f;
  save.bgMusicBool = save.bgEffectsBool = save.seenTutorial = save.hasPerformedChecks = true;
  save.reviewCount = 4;
  save.notificationSentId = 12;
  return save;
}

// The record is built inside the loop, so adding the titles, reading the clock and formatting the
// stamp count in the time.
void BM_BuildWriteAndReadProfile(benchmark::State& state) {
  for (auto _ : state) {
    const qv::Save save = BuildProfile();
    const std::vector<uint8_t> bytes = qv::SerializeSave(save);
    qv::Result<qv::Save> back = qv::DeserializeSave(bytes);
    // Without this the compiler could drop a result that nothing reads.
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_BuildWriteAndReadProfile);

// Built once before the loop, which leaves only the writing to be timed.
void BM_WriteProfile(benchmark::State& state) {
  const qv::Save save = BuildProfile();
  for (auto _ : state) benchmark::DoNotOptimize(qv::SerializeSave(save));
}
BENCHMARK(BM_WriteProfile);

// The bytes are made before timing starts, so each pass reads the same stream.
void BM_ReadProfile(benchmark::State& state) {
  const std::vector<uint8_t> bytes = qv::SerializeSave(BuildProfile());
  for (auto _ : state) benchmark::DoNotOptimize(qv::DeserializeSave(bytes));
}
BENCHMARK(BM_ReadProfile);

}  // namespace
