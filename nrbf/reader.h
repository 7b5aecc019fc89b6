// Reads one record object from a stream in the binary object format, strictly: only the record kinds
// the platform's binary formatter writes for a record of primitive, string and string-list members;
// members matched by name and type against what the caller expects; nothing resolved or created from
// the stream's type texts. Every length, count and id is checked against the bytes that remain, so
// bad input gives an error and never a crash, an endless loop or a huge allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "nrbf/class_layout.h"
#include "nrbf/result.h"

namespace qv::nrbf {

/// Texts longer than this in total (strings referenced many times count each time) are refused,
/// so that a few bytes of references cannot ask for gigabytes.
constexpr size_t kMaxTextBytes = size_t{16} << 20;

/// The member values of the one object of class `layout.name` in `bytes`, in the layout's member order,
/// each of the member's kind. Any library text is accepted. A list is its first `_size` items, with
/// the array's length as capacity and `_version` as version. Trailing bytes after the end record are
/// an error: a stream is the whole input.
Result<std::vector<MemberValue>> ReadObject(std::span<const uint8_t> bytes, const ClassLayout& layout);

}  // namespace qv::nrbf
