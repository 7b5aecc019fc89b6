// A saved game's name never becomes part of a path as it stands: every byte outside [A-Za-z0-9_-] is
// written as %XX, so "/", ".." and spaces cannot leave or confuse the saved-games folder, and the file
// name turns back into the name exactly. An encoding longer than a file name may be (with the suffix
// and the writer's temporary name around it) is cut and ends in "~" and a hash of the whole name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// The longest saved-game name, in bytes.
constexpr size_t kMaxSlotNameBytes = 100;
/// The longest file-name form: room is left for ".json" and the temporary name of an atomic write
/// within the 255 bytes a file name may have.
constexpr size_t kMaxEncodedSlotNameBytes = 200;

/// The file-name form of a saved game's name; nothing for an empty or too long name.
std::optional<std::string> EncodeSlotName(std::string_view name);
/// The name back from its file-name form; nothing if `encoded` is not one EncodeSlotName makes, or is
/// one cut short with a hash.
std::optional<std::string> DecodeSlotName(std::string_view encoded);

}  // namespace qv
