// Writes one record object in the binary object format byte for byte as the platform's binary
// formatter does (member types included): ids, member order, inline strings, shared strings as
// references, the list as a system class with its string array, and runs of null slots.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "nrbf/class_layout.h"

namespace qv::nrbf {

/// The stream for one object of `layout` whose members take `values` (one per member, in the layout's
/// order and of its kind). Equal strings are written once and referenced after, as the platform does
/// for one string object; texts of the game are literals, so equal texts are one object there.
/// Lists of capacity 0 on the platform share one empty array, so a class with two of them would
/// refer to one array twice; here each list has its own (the profile has a single list).
std::vector<uint8_t> WriteObject(const ClassLayout& layout, std::span<const MemberRef> values);

}  // namespace qv::nrbf
