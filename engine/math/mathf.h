// Scalar helpers with the exact conventions game code leans on: sign(0) is +1, rounding is half to
// even, lerps clamp t, angles are degrees.
#pragma once

#include <cmath>

namespace qv::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
/// +1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
/// Shortest signed difference between two angles, in (-180, 180].
float DeltaAngle(float current, float target);
/// Like MoveTowards, but takes the short way round the circle.
float MoveTowardsAngle(float current, float target, float maxDelta);
float LerpAngle(float a, float b, float t);
float Repeat(float t, float length);
/// Goes 0 -> length -> 0 as t grows.
float PingPong(float t, float length);
/// Round half to even (2.5 -> 2, 3.5 -> 4), the banker's rounding of the platform.
float Round(float v);
int RoundToInt(float v);
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
/// Equal within a tolerance scaled to the magnitudes, as float comparisons in game code mean.
bool Approximately(float a, float b);
inline float Abs(float v) { return std::fabs(v); }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }
inline float Sin(float r) { return std::sin(r); }
inline float Cos(float r) { return std::cos(r); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Sqrt(float v) { return std::sqrt(v); }
inline float Pow(float a, float b) { return std::pow(a, b); }
float SmoothStep(float from, float to, float t);

}  // namespace qv::Mathf
