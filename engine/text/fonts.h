// The two faces text is drawn with, DejaVu Sans and DejaVu Sans Bold, opened through SDL2_ttf at
// the pixel sizes asked for. Check() at start-up turns a missing font into a clear message instead
// of blank text later. No video subsystem is needed, so this works headless.
#pragma once

#include <string>

namespace qv {

enum class FontStyle { Normal, Bold };

class Fonts {
 public:
  static constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";
  static constexpr const char* kRegularFile = "DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
  /// Sizes are held within this range (pixels).
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 512;

  /// Starts SDL2_ttf and opens both faces once; an empty string when they are there, otherwise a
  /// message naming the missing file and the package that provides it.
  static std::string Check();
  /// Where the faces are looked for (tests; a packaged build). Closes what was open.
  static void SetDirectory(std::string directory);
  static const std::string& directory();
  static std::string PathOf(FontStyle style);

  /// The face at a size, or null (logged once per face) when it cannot be opened. It is a
  /// TTF_Font*, kept opaque here; use it at once: the next Open may close it.
  static void* Open(FontStyle style, int pixelSize);
  /// Closes every face and SDL2_ttf.
  static void Shutdown();
};

}  // namespace qv
