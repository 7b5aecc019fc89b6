// RGBA colours in floats 0..1, parsed from and printed as HTML colour strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct Color {
  float r = 0.f;
  float g = 0.f;
  float b = 0.f;
  float a = 1.f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
  static constexpr Color red() { return {1.f, 0.f, 0.f, 1.f}; }
  static constexpr Color green() { return {0.f, 1.f, 0.f, 1.f}; }
  static constexpr Color blue() { return {0.f, 0.f, 1.f, 1.f}; }
  /// The yellow of the bars and of the Points power-up.
  static constexpr Color barYellow() { return {1.f, 235.f / 255.f, 4.f / 255.f, 1.f}; }

  /// A + (B - A) * t on all four channels, t held within [0, 1].
  static Color Lerp(Color a, Color b, float t);
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f,
            static_cast<float>(a) / 255.f};
  }

  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

/// Painters' shades: the colour's channels scaled by `f` (toward black), or moved by `f` of the way
/// toward white; alpha kept.
constexpr Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
constexpr Color Lighter(Color c, float f) {
  return {c.r + (1.f - c.r) * f, c.g + (1.f - c.g) * f, c.b + (1.f - c.b) * f, c.a};
}

/// "#RRGGBB" or "#RRGGBBAA" (case-insensitive); anything else gives nothing.
std::optional<Color> ParseHtmlColor(std::string_view text);
/// Parses a colour the program itself wrote; a malformed one is a programming error (asserts, then
/// magenta so it shows on screen).
Color HtmlColor(std::string_view text);
/// "#RRGGBB", channels rounded to the nearest byte.
std::string ToHtmlStringRGB(Color c);

}  // namespace qv
