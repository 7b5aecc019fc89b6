// Base64 (RFC 4648, with padding) for the bytes of a saved game inside its JSON file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

std::string EncodeBase64(std::span<const uint8_t> bytes);
/// Nothing if `text` is not canonical padded base64.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

}  // namespace qv
