/*
 * Turns HTML colour text into float colours and back, and blends colours. HtmlColor relies on
 * ParseHtmlColor, which checks length and prefix first and then stops at the first bad digit.
 */
#include "engine/math/color.h"

#include <cassert>
#include <cmath>
#include <cstdio>

#include "engine/math/mathf.h"

namespace qv {

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  // Alpha starts at 255, so the six-digit form comes out opaque.
  int bytes[4] = {0, 0, 0, 255};
  // Each step reads the pair after the '#': i = 0, 2, 4 fill red, green and blue, and i = 6 is
  // reached only with nine characters.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = HexDigit(text[i + 1]);
    const int lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = hi * 16 + lo;
  }
  return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color HtmlColor(std::string_view text) {
  const auto c = ParseHtmlColor(text);
  assert(c && "HtmlColor: not a #RRGGBB or #RRGGBBAA colour");
  return c.value_or(Color{1.f, 0.f, 1.f, 1.f});
}

std::string ToHtmlStringRGB(Color c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.f)); };
  // Room for '#', six digits and the terminator; clamping keeps each channel to two digits.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

}  // namespace qv
