// An offscreen rasteriser into an RGBA buffer: affine texture mapping (bilinear or nearest by the
// texture's filter mode), premultiplied source-over blending, clip rectangles. Headless screenshots
// and pixel tests draw here. The frame is cut into bands of rows drawn in parallel; every pixel comes
// out the same whatever the number of threads.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"

namespace qv {

class Texture;
struct DrawQuad;

class SoftwareBackend final : public RenderBackend {
 public:
  /// Threads used by default: the machine's cores, at most this many.
  static constexpr int kMaxDefaultThreads = 8;

  SoftwareBackend(int width, int height);
  ~SoftwareBackend() override;
  SoftwareBackend(const SoftwareBackend&) = delete;
  SoftwareBackend& operator=(const SoftwareBackend&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  /// A new size (at least 1 x 1); the buffer is cleared.
  void Resize(int width, int height);
  /// 1 draws on the calling thread only; 0 picks the default.
  void SetThreadCount(int threads);
  int threadCount() const { return static_cast<int>(workers_.size()) + 1; }

  void Draw(const DrawList& list) override;
  RgbImage ReadRgb() override;

  /// The pixel at (x, y) from the top-left as packed 0xAARRGGBB (opaque after a clear); 0 outside.
  uint32_t PixelAt(int x, int y) const;
  /// The frame as packed 0xAARRGGBB, rows top first.
  const std::vector<uint32_t>& buffer() const { return pixels_; }

 private:
  struct CachedTexture;
  struct Job;
  const CachedTexture& Upload(const Texture& texture);
  void DropUnused();
  void DrawBands();
  void DrawBand(int band);
  void TakeBands(std::unique_lock<std::mutex>& lock);
  void WorkerLoop();
  void StopWorkers();

  int width_ = 1;
  int height_ = 1;
  std::vector<uint32_t> pixels_;  // 0xAARRGGBB
  std::unordered_map<uint64_t, std::unique_ptr<CachedTexture>> cache_;
  uint64_t cacheFrame_ = 0;
  bool drawn_ = false;

  // The frame being drawn, shared with the workers.
  std::vector<Job> jobs_;
  uint32_t clearColor_ = 0xff000000u;
  int bandCount_ = 0;
  int nextBand_ = 0;
  int bandsDone_ = 0;
  uint64_t generation_ = 0;
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::thread> workers_;
};

}  // namespace qv
