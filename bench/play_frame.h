// The play scene as the benchmarks see it: four real games on the screens within seconds (the debug
// run's short timings), in a fresh data folder, with a chosen drawing backend. By default the first
// screen holds "Archery" and the others starter games drawn by the run; or the screens hold titles
// of the benchmark's choosing (fewer than four leave the last screens loading).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_backend.h"
#include "testing/temp_dir.h"
#include "testing/test_world.h"

namespace qv {

/// Games on the four screens that are not loading screens.
int RealGames();

class PlayFrame {
 public:
  /// Builds the scene and steps it until four games stand on the screens (at most a minute); with
  /// `titles`, until those stand on the first screens.
  explicit PlayFrame(std::unique_ptr<RenderBackend> backend, bool draw, std::vector<std::string> titles = {});
  ~PlayFrame();
  PlayFrame(const PlayFrame&) = delete;
  PlayFrame& operator=(const PlayFrame&) = delete;

  TestWorld& tw() { return tw_; }
  bool ready() const { return titles_.empty() ? RealGames() == 4 : TitlesPlaced(); }
  /// With titles: every chosen title stands on its screen (and no other screen holds a game).
  bool TitlesPlaced() const;
  /// Placed, and every one of them past its tutorial: in play.
  bool TitlesPlaying() const;
  /// With titles, once a frame: asks the run to place a chosen title on its screen where that
  /// screen stands idle with a loading screen (a new run places only the first screen's itself).
  void KeepTitlesPlaced();

 private:
  // A data folder of its own: benchmarks of other checkouts on this machine may run at the same time.
  TempDir dir_{"qv-play-bench"};
  TestWorld tw_;
  std::vector<std::string> titles_;
  std::array<long, 4> askedAt_{-1000, -1000, -1000, -1000};
  long frame_ = 0;
};

}  // namespace qv
