/*
 * Turns a saved game's name into a file name and back. Encoding keeps plain bytes, escapes the
 * others and shortens a result that is too long, ending it in a hash. Decoding accepts only the
 * spelling that encoding would choose; it refuses shortened names through their "~", which is not
 * a plain character.
 */
#include "services/slot_name.h"

#include <cstdint>

namespace qv {

namespace {
constexpr char kHex[] = "0123456789ABCDEF";

// Fixed ASCII ranges, so the result does not depend on the locale.
bool Plain(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// FNV-1a, 64 bits: stable across builds and machines, unlike std::hash.
uint64_t NameHash(std::string_view name) {
  constexpr uint64_t kOffset = 0xcbf29ce484222325ULL, kPrime = 0x100000001b3ULL;
  uint64_t hash = kOffset;
  for (unsigned char c : name) hash = (hash ^ c) * kPrime;
  return hash;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // lower-case digits are never written, so they are not read either
}
}  // namespace

std::optional<std::string> EncodeSlotName(std::string_view name) {
  if (name.empty() || name.size() > kMaxSlotNameBytes) return std::nullopt;
  std::string out;
  out.reserve(name.size() * 3);
  for (unsigned char c : name) {
    if (Plain(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xf]);
    }
  }
  if (out.size() <= kMaxEncodedSlotNameBytes) return out;
  // "~" and 16 hex digits; the cut never splits a %XX.
  constexpr size_t kHashChars = 17;
  // 200 - 17 leaves 183 characters. A hundred spaces encode to 300, of which 183 are exactly 61
  // whole escapes; where the cut falls inside an escape, the loop steps back one or two characters
  // to before its "%".
  size_t keep = kMaxEncodedSlotNameBytes - kHashChars;
  while (keep > 0 && (out[keep - 1] == '%' || (keep > 1 && out[keep - 2] == '%'))) --keep;
  out.resize(keep);
  out.push_back('~');
  // Hashes the whole name, not the cut text, so long names with the same beginning still get
  // different endings unless their hashes collide.
  const uint64_t hash = NameHash(name);
  for (int shift = 60; shift >= 0; shift -= 4) out.push_back(kHex[(hash >> shift) & 0xf]);
  return out;
}

std::optional<std::string> DecodeSlotName(std::string_view encoded) {
  std::string out;
  for (size_t i = 0; i < encoded.size(); ++i) {
    const char c = encoded[i];
    if (c != '%') {
      if (!Plain(static_cast<unsigned char>(c))) return std::nullopt;
      out.push_back(c);
      continue;
    }
    // Both digits must be there: "%2" has size 2, and 0 + 2 >= 2 refuses it, while "%20" passes
    // and gives 2 * 16 + 0 = 32, a space.
    if (i + 2 >= encoded.size()) return std::nullopt;
    const int hi = HexValue(encoded[i + 1]), lo = HexValue(encoded[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    const auto byte = static_cast<unsigned char>(hi * 16 + lo);
    if (Plain(byte)) return std::nullopt;  // one name, one spelling
    out.push_back(static_cast<char>(byte));
    i += 2;
  }
  if (out.empty() || out.size() > kMaxSlotNameBytes) return std::nullopt;
  return out;
}

}  // namespace qv
