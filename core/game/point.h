// A cell of a grid game: column X and row Y.
#pragma once

#include <cstdint>

namespace qv {

struct Point {
  int32_t X = 0;
  int32_t Y = 0;
  constexpr Point() = default;
  constexpr Point(int32_t px, int32_t py) : X(px), Y(py) {}
  constexpr bool operator==(const Point&) const = default;
};

}  // namespace qv
