// The save tool's JSON form of a `Save` record: one object whose keys are the member names in stream
// order, the list as an array of titles, floats in their shortest round-trip form. Floats that JSON
// cannot hold are the platform's texts "NaN", "Infinity" and "-Infinity".
#pragma once

#include <string>
#include <string_view>

#include "core/profile/save.h"
#include "nrbf/result.h"

namespace qv {

/// One JSON object, two-space indented, with a line per member and a final newline.
std::string SaveToJson(const Save& save);

/// The record a JSON object describes: every member exactly once and of its type (integers within
/// 32 bits, floats as numbers or the three texts, the list as strings), nothing else. The list is
/// built as the game builds one, a new list with each title added in turn, so its capacity and
/// version follow from the count. "NaN" is the platform's NaN (bits 0xFFC00000).
Result<Save> SaveFromJson(std::string_view text);

}  // namespace qv
