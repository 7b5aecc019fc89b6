// Numbers from JSON files, held to the range of the type they are read into: the JSON library itself
// wraps a large integer into a small type (2^64-1 reads as -1 into a signed one) and a large double
// into a float is undefined behaviour.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace qv {

/// The value of `j` as a T when it is a number of T's kind (an integer for an integral T) that T
/// holds exactly in range; nothing otherwise.
template <class T>
std::optional<T> JsonNumber(const nlohmann::json& j) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return std::nullopt;
    return j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      const auto value = j.get<uint64_t>();
      if (value > static_cast<std::make_unsigned_t<T>>(std::numeric_limits<T>::max())) return std::nullopt;
      return static_cast<T>(value);
    }
    if (!j.is_number_integer()) return std::nullopt;
    const auto value = j.get<int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
      if (value < 0 || static_cast<uint64_t>(value) > std::numeric_limits<T>::max()) return std::nullopt;
    } else {
      if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) return std::nullopt;
    }
    return static_cast<T>(value);
  } else {
    static_assert(std::is_floating_point_v<T>);
    if (!j.is_number()) return std::nullopt;
    const double value = j.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
      return std::nullopt;
    return static_cast<T>(value);
  }
}

}  // namespace qv
