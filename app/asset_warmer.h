// Makes the sprites and synthesises the sounds that no scene has loaded yet, a few milliseconds at
// the end of each frame, so that the start scene and the menu (which wait for the player) prepare
// what "Play" and its games will load, and entering a scene or placing a game does not stall on it.
// Both are made by worker threads (MadeAhead) where they run; the frame only takes them, and
// gathers for the pictures that need it what only the frame's thread may make.
#pragma once

#include "engine/core/world.h"

namespace qv {

class AssetWarmer final : public EngineSystem {
 public:
  /// Time a frame may spend on unmade assets; one asset may overrun it by its own cost.
  static constexpr double kBudgetMs = 4.0;
  /// Worker threads started with the first warming, for the assets the frame will only take.
  static constexpr int kWorkers = 2;

  /// Whether every registered sprite and sound has been made.
  bool done() const { return done_; }
  /// Makes assets for up to `budgetMs` milliseconds; returns done().
  bool Warm(double budgetMs = kBudgetMs);

  void EndFrame(World& world) override;

 private:
  bool done_ = false;
};

}  // namespace qv
