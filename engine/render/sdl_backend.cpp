#include "engine/render/sdl_backend.h"

#include <SDL.h>

#include "engine/render/backends.h"
#include "engine/render/draw_list.h"

namespace qv {

SdlBackend::SdlBackend(SDL_Renderer* renderer) : renderer_(renderer) {}
SdlBackend::~SdlBackend() {
  for (auto& [id, u] : textures_)
    if (u.texture) SDL_DestroyTexture(u.texture);
}
int SdlBackend::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}
int SdlBackend::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}
void SdlBackend::Draw(const DrawList&) {}
RgbImage SdlBackend::ReadRgb() { return {}; }
void SdlBackend::Present() { SDL_RenderPresent(renderer_); }
SDL_Texture* SdlBackend::Upload(const Texture&) { return nullptr; }
void SdlBackend::DropUnused() {}

std::unique_ptr<RenderBackend> MakeSdlBackend(SDL_Renderer* renderer) { return std::make_unique<SdlBackend>(renderer); }

}  // namespace qv
