// Draws the world once per drawn frame: gathers the active enabled renderers and sprite masks, sorts
// the renderers (sorting layer, order in layer, z farther first, tree order), lets each emit its quads
// for every camera, and hands the list to the backend. Also takes screenshots of drawn frames.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"

namespace qv {

class RenderSystem final : public EngineSystem {
 public:
  /// Called with the path and an error message (empty on success) once a screenshot is written.
  using ScreenshotDone = std::function<void(const std::string& path, const std::string& error)>;

  /// The system of the current world (created on first use).
  static RenderSystem& Get();

  /// Takes ownership; null means no backend (draw lists are still built, nothing is drawn).
  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend* backend() const { return backend_.get(); }
  /// The backend's size, or 1334 x 750 without one.
  int screenWidth() const;
  int screenHeight() const;

  /// Draws the next frame even if no display wants it, then writes it as PNG to `path` (atomically).
  /// Failures are logged and reported to `done`.
  void RequestScreenshot(std::string path, ScreenshotDone done = {});
  bool screenshotPending() const { return !screenshots_.empty(); }

  /// Whether this frame has been drawn (true from the Draw phase to the end of the frame; an
  /// EndOfFrame() waiter sees it).
  bool frameDrawn() const;
  /// The frame drawn this step as RGB, read from the backend; empty if none was drawn this frame or
  /// there is no backend.
  RgbImage ReadFrame();

  /// The list built for the last drawn frame (tests check it without pixels).
  const DrawList& lastDrawList() const { return list_; }
  /// Builds the list and draws it now, whatever drawingWanted says.
  void DrawNow(World& world);

  void Draw(World& world) override;
  void EndFrame(World& world) override;

 private:
  struct PendingShot {
    std::string path;
    ScreenshotDone done;
  };
  void BuildList(World& world);

  std::unique_ptr<RenderBackend> backend_;
  DrawList list_;
  std::vector<PendingShot> screenshots_;
  uint64_t drawnFrame_ = 0;
  bool drawnOnce_ = false;
};

}  // namespace qv
