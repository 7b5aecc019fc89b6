// The size of the screen in pixels, as the active drawing backend has it (the window's drawable size,
// or the offscreen surface); 1334 x 750 when nothing is set up.
#pragma once

namespace qv {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1334;
  static constexpr int kDefaultHeight = 750;
  static int width();
  static int height();
};

}  // namespace qv
