#include "app/asset_warmer.h"

#include <chrono>

#include "engine/audio/audio_clip.h"
#include "engine/resources/made_ahead.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"

namespace qv {

bool AssetWarmer::Warm(double budgetMs) {
  if (done_) return true;
  MadeAhead::StartWorkers(kWorkers);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(budgetMs);
  auto more = [&] { return std::chrono::steady_clock::now() < deadline; };
  // Sounds first: few, and the play scene's music is the largest single piece.
  auto ready = [](const std::string& path) { return MadeAhead::Ready(path); };
  const size_t sounds = Resources::MakePending<AudioClip>(more, ready);
  // Pictures that stamp sprites and write text gather those here once they are made; workers paint them.
  MadeAhead::GatherPending(more);
  // An asset that workers are at (or will be) waits for them rather than be made here.
  const size_t sprites = Resources::MakePending<Sprite>(more, ready);
  done_ = sounds == 0 && sprites == 0;
  return done_;
}

void AssetWarmer::EndFrame(World&) { Warm(); }

}  // namespace qv
