#include "engine/text/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace qv {
namespace {

constexpr const char* kFontPackage = "fonts-dejavu-core";
// Each size is a separate face; past this many, all are closed and reopened as needed.
constexpr size_t kMaxOpenFaces = 48;
// A font file larger than this is not one of ours.
constexpr size_t kMaxFontFileBytes = 32u << 20;

struct FontState {
  // Faces are closed when the program ends, so nothing of SDL2_ttf outlives it.
  ~FontState() {
    for (auto& [key, font] : open) TTF_CloseFont(font);
    if (ttfStarted) TTF_Quit();
  }
  std::string directory = Fonts::kDefaultDirectory;
  std::map<std::pair<int, int>, TTF_Font*> open;  // (style, size)
  // Each style's file, read once: a face opened from memory costs a frame no file reads (opening
  // one from the file seeks and reads it piece by piece, several milliseconds for a new size).
  // Faces read from these, so they are kept until every face is closed.
  std::vector<uint8_t> files[2];
  bool reported[2] = {false, false};
  bool ttfStarted = false;
};

FontState& State() {
  static FontState state;
  return state;
}

bool StartTtf() {
  FontState& s = State();
  if (s.ttfStarted) return true;
  if (TTF_Init() != 0) {
    Debug::LogError(Str("Text: SDL2_ttf could not start: ", TTF_GetError()));
    return false;
  }
  s.ttfStarted = true;
  return true;
}

void CloseAll() {
  FontState& s = State();
  for (auto& [key, font] : s.open) TTF_CloseFont(font);
  s.open.clear();
  s.reported[0] = s.reported[1] = false;
  for (auto& file : s.files) file = {};
}

}  // namespace

const std::string& Fonts::directory() { return State().directory; }

std::string Fonts::PathOf(FontStyle style) {
  return (std::filesystem::path(State().directory) / (style == FontStyle::Bold ? kBoldFile : kRegularFile)).string();
}

void Fonts::SetDirectory(std::string dir) {
  CloseAll();
  State().directory = std::move(dir);
}

std::string Fonts::Check() {
  if (!StartTtf()) return Str("Text: SDL2_ttf could not start: ", TTF_GetError());
  for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
    const std::string path = PathOf(style);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
      return Str("Text: the font ", path, " is missing (install the package ", kFontPackage, ")");
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 12);
    if (!probe) return Str("Text: the font ", path, " cannot be opened: ", TTF_GetError());
    TTF_CloseFont(probe);
  }
  return {};
}

void* Fonts::Open(FontStyle style, int pixelSize) {
  if (!StartTtf()) return nullptr;
  FontState& s = State();
  const int size = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  const std::pair<int, int> key{static_cast<int>(style), size};
  if (auto it = s.open.find(key); it != s.open.end()) return it->second;
  if (s.open.size() >= kMaxOpenFaces) {
    for (auto& [k, f] : s.open) TTF_CloseFont(f);
    s.open.clear();
  }
  const std::string path = PathOf(style);
  std::vector<uint8_t>& file = s.files[style == FontStyle::Bold ? 1 : 0];
  if (file.empty()) {
    if (Result<std::vector<uint8_t>> read = ReadFileBytes(path, kMaxFontFileBytes)) file = std::move(*read);
  }
  TTF_Font* font = nullptr;
  if (!file.empty()) {
    if (SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()))) font = TTF_OpenFontRW(rw, 1, size);
  } else {
    font = TTF_OpenFont(path.c_str(), size);  // it says why it cannot
  }
  if (!font) {
    bool& reported = s.reported[style == FontStyle::Bold ? 1 : 0];
    if (!reported) Debug::LogError(Str("Text: cannot open the font ", path, ": ", TTF_GetError()));
    reported = true;
    return nullptr;
  }
  s.open.emplace(key, font);
  return font;
}

void Fonts::Shutdown() {
  CloseAll();
  FontState& s = State();
  if (s.ttfStarted) TTF_Quit();
  s.ttfStarted = false;
}

}  // namespace qv
