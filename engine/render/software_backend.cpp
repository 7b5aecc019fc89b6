/*
 * Draws the list into an ARGB buffer in memory, sharing the work among threads by horizontal
 * bands. Draw turns the quads into jobs on the calling thread, converting textures into a cache on
 * the way, then publishes the bands under a mutex and blocks until the last one is finished. Bands
 * cover separate rows, so pixels are written without a lock, while jobs and texels are only read.
 * Draw, Resize and SetThreadCount must not overlap, since they change this shared state outside
 * the lock.
 */
#include "engine/render/software_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/render/backends.h"
#include "engine/render/draw_list.h"
#include "engine/render/software_raster.h"
#include "engine/render/texture.h"

namespace qv {
namespace {

// A texture not drawn for this many frames is dropped from the cache.
constexpr uint64_t kUnusedFramesBeforeDrop = 300;
// Rows per band: small enough to share the work out evenly, large enough to keep each quad's set-up
// from repeating in too many bands.
constexpr int kBandRows = 24;

// Ignores the colour's own alpha, so the cleared screen is opaque.
uint32_t OpaqueArgb(const Color& c) {
  auto ch = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return 0xff000000u | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

// hardware_concurrency may return 0 when the count is unknown; the clamp makes that one thread.
int DefaultThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, SoftwareBackend::kMaxDefaultThreads);
}

}  // namespace

struct SoftwareBackend::CachedTexture {
  uint32_t version = 0;
  int width = 0;
  int height = 0;
  uint64_t lastUsed = 0;
  std::vector<uint32_t> texels;  // premultiplied 0xAARRGGBB
};

// Holds pointers into the caller's draw list and the texture cache, so a job is valid only during
// the Draw that made it.
struct SoftwareBackend::Job {
  const DrawQuad* quad;
  RasterTexture texture;
  bool textured;
  int rowMin, rowMax;  // rows the quad can touch, [rowMin, rowMax)
};

SoftwareBackend::SoftwareBackend(int width, int height) {
  Resize(width, height);
  SetThreadCount(0);
}

SoftwareBackend::~SoftwareBackend() { StopWorkers(); }

// Sizes below 1 become 1. The old picture is lost, and ReadRgb gives an empty image until the next
// Draw.
void SoftwareBackend::Resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0xff000000u);
  drawn_ = false;
}

void SoftwareBackend::SetThreadCount(int threads) {
  const int wanted = threads <= 0 ? DefaultThreads() : threads;
  if (wanted == threadCount()) return;
  StopWorkers();
  stopping_ = false;
  // Counts from 1 because the calling thread draws too: four threads mean three workers.
  for (int i = 1; i < wanted; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

void SoftwareBackend::StopWorkers() {
  {
    // Setting the flag under the mutex keeps a worker from missing it between its check and its
    // wait. The lock is released before joining, since workers need it to wake.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : workers_) t.join();
  workers_.clear();
}

const SoftwareBackend::CachedTexture& SoftwareBackend::Upload(const Texture& texture) {
  auto& slot = cache_[texture.id()];
  if (!slot) slot = std::make_unique<CachedTexture>();
  CachedTexture& c = *slot;
  c.lastUsed = cacheFrame_;
  // The empty check covers a new slot whose initial version 0 could equal the texture's.
  if (c.version != texture.version() || c.texels.empty()) {
    c.version = texture.version();
    c.width = texture.width();
    c.height = texture.height();
    c.texels.resize(static_cast<size_t>(c.width) * static_cast<size_t>(c.height));
    const uint8_t* src = texture.pixels();
    for (size_t i = 0; i < c.texels.size(); ++i) c.texels[i] = PremultiplyRgba(src + i * 4);
  }
  return c;
}

void SoftwareBackend::DropUnused() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    // Checked only every 300 frames: a texture last used in frame 299 goes at frame 600, one used
    // in frame 300 stays until 900.
    if (cacheFrame_ - it->second->lastUsed > kUnusedFramesBeforeDrop)
      it = cache_.erase(it);
    else
      ++it;
  }
}

void SoftwareBackend::Draw(const DrawList& list) {
  ++cacheFrame_;
  clearColor_ = OpaqueArgb(list.clearColor);
  // Textures are converted here, on the calling thread; the bands only read.
  jobs_.clear();
  jobs_.reserve(list.quads.size());
  for (const DrawQuad& q : list.quads) {
    float yMin = q.corners[0].y, yMax = yMin;
    for (const Vector2& c : q.corners) {
      yMin = std::min(yMin, c.y);
      yMax = std::max(yMax, c.y);
    }
    if (q.clip) {
      yMin = std::max(yMin, q.clip->yMin);
      yMax = std::min(yMax, q.clip->yMax);
    }
    // NaN corners fail both tests and keep the whole screen; the rasteriser drops them.
    const int rowMin = yMin > -1e7f ? static_cast<int>(std::floor(std::min(yMin, 1e7f))) : 0;
    const int rowMax = yMax < 1e7f ? static_cast<int>(std::ceil(std::max(yMax, -1e7f))) + 1 : height_;
    // Skipped before Upload, so a quad above or below the screen neither converts its texture nor
    // keeps it in the cache.
    if (rowMax <= 0 || rowMin >= height_) continue;
    Job job{&q, {}, false, std::max(rowMin, 0), std::min(rowMax, height_)};
    if (q.texture) {
      const CachedTexture& c = Upload(*q.texture);
      job.texture = {c.texels.data(), c.width, c.height, q.texture->filterMode == FilterMode::Bilinear};
      job.textured = true;
    }
    jobs_.push_back(job);
  }
  DrawBands();
  jobs_.clear();
  if (cacheFrame_ % kUnusedFramesBeforeDrop == 0) DropUnused();
  drawn_ = true;
}

// Clears its own rows, then draws the jobs in list order, so later quads cover earlier ones just
// as on a single thread.
void SoftwareBackend::DrawBand(int band) {
  const int rowBegin = band * kBandRows, rowEnd = std::min(height_, rowBegin + kBandRows);
  std::fill(pixels_.begin() + static_cast<ptrdiff_t>(rowBegin) * width_,
            pixels_.begin() + static_cast<ptrdiff_t>(rowEnd) * width_, clearColor_);
  const RasterTarget target{pixels_.data(), width_, height_, rowBegin, rowEnd};
  for (const Job& job : jobs_)
    if (job.rowMin < rowEnd && job.rowMax > rowBegin)
      RasterQuad(target, *job.quad, job.textured ? &job.texture : nullptr);
}

void SoftwareBackend::DrawBands() {
  // Rounds up so the last band may be short: 64 rows make (64 + 23) / 24 = 3 bands, the third with
  // 16 rows.
  const int bands = (height_ + kBandRows - 1) / kBandRows;
  if (workers_.empty()) {
    for (int b = 0; b < bands; ++b) DrawBand(b);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    bandCount_ = bands;
    nextBand_ = 0;
    bandsDone_ = 0;
    // A new number tells workers there is work, even one that was not yet waiting when notified.
    ++generation_;
  }
  wake_.notify_all();
  // The calling thread draws bands too, then waits for the rest.
  std::unique_lock lock(mutex_);
  TakeBands(lock);
  done_.wait(lock, [this] { return bandsDone_ == bandCount_; });
}

// Called and left with the lock held; it is released only while a band is drawn, so each band
// number is handed out once.
void SoftwareBackend::TakeBands(std::unique_lock<std::mutex>& lock) {
  while (nextBand_ < bandCount_) {
    const int band = nextBand_++;
    lock.unlock();
    DrawBand(band);
    lock.lock();
    if (++bandsDone_ == bandCount_) done_.notify_all();
  }
}

void SoftwareBackend::WorkerLoop() {
  // A worker started after earlier frames may wake at once, but it finds no band left to take and
  // waits again.
  uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    TakeBands(lock);
  }
}

RgbImage SoftwareBackend::ReadRgb() {
  if (!drawn_) return {};
  RgbImage out{width_, height_, {}};
  out.pixels.resize(pixels_.size() * 3);
  uint8_t* dst = out.pixels.data();
  for (uint32_t p : pixels_) {
    *dst++ = static_cast<uint8_t>(p >> 16);
    *dst++ = static_cast<uint8_t>(p >> 8);
    *dst++ = static_cast<uint8_t>(p);
  }
  return out;
}

// Outside the screen the result is 0, whose zero alpha differs from the opaque background.
uint32_t SoftwareBackend::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

std::unique_ptr<SoftwareBackend> MakeSoftwareBackend(int width, int height) {
  return std::make_unique<SoftwareBackend>(width, height);
}

}  // namespace qv
