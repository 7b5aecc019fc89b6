// The play scene as the benchmarks see it: four real starter games on the screens within seconds
// (the debug run's short timings), in a fresh data folder, with a chosen drawing backend.
#pragma once

#include <memory>

#include "engine/render/render_backend.h"
#include "testing/test_world.h"

namespace qv {

/// Games on the four screens that are not loading screens.
int RealGames();

class PlayFrame {
 public:
  /// Builds the scene and steps it until four games stand on the screens (at most a minute).
  explicit PlayFrame(std::unique_ptr<RenderBackend> backend, bool draw);
  ~PlayFrame();
  PlayFrame(const PlayFrame&) = delete;
  PlayFrame& operator=(const PlayFrame&) = delete;

  TestWorld& tw() { return tw_; }
  bool ready() const { return RealGames() == 4; }

 private:
  TestWorld tw_;
};

}  // namespace qv
