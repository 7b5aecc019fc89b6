// The three drawing backends: the SDL renderer of a window, an offscreen software surface (headless
// screenshots and pixel tests) and one that draws nothing.
#pragma once

#include <memory>

#include "engine/render/render_backend.h"

struct SDL_Renderer;

namespace qv {

class SdlBackend;
class SoftwareBackend;

/// Draws with `renderer` (not owned; it must outlive the backend). The screen size is the renderer's
/// output size. The caller presents the frame (after the world's frame, so reading back still works).
std::unique_ptr<SdlBackend> MakeSdlBackend(SDL_Renderer* renderer);
/// Draws into an RGBA buffer of that size in memory.
std::unique_ptr<SoftwareBackend> MakeSoftwareBackend(int width = 1334, int height = 750);
/// Draws nothing; reports the given size.
std::unique_ptr<RenderBackend> MakeNullBackend(int width = 1334, int height = 750);

}  // namespace qv
