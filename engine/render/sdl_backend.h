// Draws the list with an SDL_Renderer (a window's, or a software renderer on a surface): textures are
// uploaded once per texture version. Upright quads go through SDL_RenderCopyExF and
// SDL_RenderFillRectF under the clip rectangle of their masks; turned or tilted ones through
// SDL_RenderGeometry, batched per texture and cut to their clip rectangle before they are sent.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

#include "engine/render/render_backend.h"


namespace qv {

class Texture;

class SdlBackend final : public RenderBackend {
 public:
  /// `renderer` is not owned and must outlive the backend.
  explicit SdlBackend(SDL_Renderer* renderer);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  int width() const override;
  int height() const override;
  void Draw(const DrawList& list) override;
  /// Reads the render target back; call before presenting.
  RgbImage ReadRgb() override;
  /// Shows the drawn frame (the app calls this after the world's frame).
  void Present();
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
  };
  SDL_Texture* Upload(const Texture& texture);
  void DropUnused();

  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Uploaded> textures_;
  std::vector<SDL_Vertex> vertices_;  // kept between frames so the batches allocate nothing
  std::vector<int> indices_;
  uint64_t frame_ = 0;
  bool drawn_ = false;
};

}  // namespace qv
