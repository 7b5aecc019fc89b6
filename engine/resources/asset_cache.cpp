/*
 * Keeps each made asset in a file of its own: a 40-byte header, the name, then the payload. Enable
 * must come first, as it notes the folder and build key that Load, Store and EntryPath take from
 * one process-wide state. Store writes to a temporary name and renames it into place. Load and
 * LoadQuietly share ReadEntry, which gives nothing at the first check that fails, so callers treat
 * a bad entry like a missing one and make the asset again.
 */
#include "engine/resources/asset_cache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace qv {
namespace {

constexpr char kMagic[8] = {'Q', 'V', 'A', 'S', 'S', 'E', 'T', '1'};
// magic, build key, name length, payload length, payload checksum
constexpr size_t kHeaderBytes = sizeof kMagic + 4 * sizeof(uint64_t);
// Store refuses longer names and ReadEntry gives up on them at once, so the two must use the same
// limit.
constexpr size_t kMaxNameBytes = 1024;

// Has no lock, which is why LoadQuietly takes the path and build key as arguments instead of
// reading them here.
struct State {
  std::string folder;
  uint64_t buildKey = 0;
  bool on = false;
};
State& TheState() {
  static State s;
  return s;
}

uint64_t Fnv1a(std::span<const uint8_t> bytes, uint64_t h = 1469598103934665603ull) {
  for (uint8_t b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

// The payload's checksum: the same mixing as Fnv1a, but a 64-bit word at a time in four lanes, so
// that checking a clip of music costs a frame well under a millisecond instead of several.
uint64_t PayloadSum(std::span<const uint8_t> bytes) {
  // Lane i takes word i of each 32-byte block. A payload of 100 bytes gives 3 blocks and leaves 4
  // bytes for Fnv1a.
  uint64_t lane[4] = {1469598103934665603ull, 1469598103934665603ull ^ 1, 1469598103934665603ull ^ 2,
                      1469598103934665603ull ^ 3};
  const size_t blocks = bytes.size() / 32;
  const uint8_t* p = bytes.data();
  for (size_t b = 0; b < blocks; ++b, p += 32)
    for (int i = 0; i < 4; ++i) {
      uint64_t word;
      // Copied rather than cast, because the payload follows a name of any length and may be
      // unaligned.
      std::memcpy(&word, p + 8 * i, sizeof word);
      lane[i] = (lane[i] ^ word) * 1099511628211ull;
      lane[i] ^= lane[i] >> 29;  // high bits reach the low ones, so two changes cannot cancel out
    }
  uint64_t h = Fnv1a(bytes.subspan(blocks * 32));
  for (uint64_t l : lane) h = (h ^ l) * 1099511628211ull;
  // Mixing in the length last makes it part of the sum too. Changing any step here makes existing
  // entries fail their checksum unless the build key changes as well.
  return (h ^ bytes.size()) * 1099511628211ull;
}

uint64_t Fnv1a(std::string_view s) {
  return Fnv1a(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

// Low byte first whatever the machine: 42 becomes 2a followed by seven zero bytes. GetU64 must
// mirror this.
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint64_t GetU64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= uint64_t{p[i]} << (8 * i);
  return v;
}

void SetAside(const std::string& path, std::string_view name, const char* why) {
  const Result<std::string> aside = KeepFileAside(path);
  Debug::LogWarning(Str("Cached asset \"", name, "\" ", why, "; it is made again",
                        aside ? Str(" (the entry is kept as \"", *aside, "\")") : Str(" (", aside.Message(), ")")));
}

}  // namespace

// Folder and key are kept even when the folder cannot be used; `on` then stays false and Load and
// Store do nothing.
void AssetCache::Enable(const std::string& folder, uint64_t buildKey) {
  State& s = TheState();
  s.folder = folder;
  s.buildKey = buildKey;
  const Status made = EnsurePrivateFolder(folder);
  s.on = made.Ok();
  if (!s.on) Debug::LogWarning(Str("The asset cache folder \"", folder, "\" cannot be used (", made.Message(), "); assets are made each start"));
}

void AssetCache::Disable() { TheState() = {}; }

bool AssetCache::enabled() { return TheState().on; }

// Hashing the name gives a fixed 16 hex digits, so slashes and long names cannot affect the path.
// Names with equal hashes share a file, which is why the entry also holds the name.
std::string AssetCache::EntryPath(std::string_view name) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a(name)));
  return TheState().folder + "/" + hex + ".asset";
}

namespace {

// Reads and checks an entry. `report` is told what is wrong with a bad one (`aside` when it is to be
// kept aside); with no `report` nothing is logged or moved, for threads that may do neither.
using Report = void (*)(const std::string& path, std::string_view name, const char* why, bool aside);

std::optional<std::vector<uint8_t>> ReadEntry(const std::string& path, std::string_view name, uint64_t buildKey,
                                              size_t expectedSize, Report report) {
  if (name.size() > kMaxNameBytes) return std::nullopt;
  std::error_code ec;
  // Looks at the path itself without following a link, so a link counts as not regular.
  const auto status = std::filesystem::symlink_status(path, ec);
  if (ec || status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (status.type() != std::filesystem::file_type::regular) {
    if (report) report(path, name, "is not a regular file", false);
    return std::nullopt;
  }
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // From 40 bytes, a header alone, up to the header plus the largest name and payload.
  if (ec || size < kHeaderBytes || size > kHeaderBytes + kMaxNameBytes + AssetCache::kMaxEntryBytes) {
    if (report) report(path, name, "has a size no entry has", true);
    return std::nullopt;
  }
  Result<std::vector<uint8_t>> file = ReadFileBytes(path, kHeaderBytes + kMaxNameBytes + AssetCache::kMaxEntryBytes, Links::Refuse);
  if (!file || file->size() != size) return std::nullopt;  // changed or unreadable: make it again
  const uint8_t* p = file->data();
  if (std::memcmp(p, kMagic, sizeof kMagic) != 0) {
    if (report) report(path, name, "is not an entry of the cache", true);
    return std::nullopt;
  }
  const uint64_t key = GetU64(p + 8), nameBytes = GetU64(p + 16), payload = GetU64(p + 24), sum = GetU64(p + 32);
  // Tested before the lengths and the checksum, so a stale entry is a silent miss and is not moved
  // aside.
  if (key != buildKey) return std::nullopt;  // another build's: replaced when stored again
  // The payload limit is tested before the sum, so a huge length cannot wrap it. A 13-byte name
  // with 8 bytes of payload needs a file of exactly 40 + 13 + 8 = 61 bytes.
  if (nameBytes != name.size() || payload > AssetCache::kMaxEntryBytes || kHeaderBytes + nameBytes + payload != file->size()) {
    if (report) report(path, name, "has a damaged header", true);
    return std::nullopt;
  }
  // Another asset whose name has the same hash and length owns this file: a miss, not damage.
  if (std::string_view(reinterpret_cast<const char*>(p + kHeaderBytes), nameBytes) != name) return std::nullopt;
  const std::span<const uint8_t> bytes(p + kHeaderBytes + nameBytes, payload);
  if (PayloadSum(bytes) != sum) {
    if (report) report(path, name, "fails its checksum", true);
    return std::nullopt;
  }
  // Zero means the caller accepts any length.
  if (expectedSize != 0 && payload != expectedSize) {
    if (report) report(path, name, "holds the wrong amount of data", true);
    return std::nullopt;
  }
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

std::optional<std::vector<uint8_t>> AssetCache::Load(std::string_view name, size_t expectedSize) {
  if (!enabled()) return std::nullopt;
  // The lambda captures nothing, so it converts to the plain function pointer that Report is.
  return ReadEntry(EntryPath(name), name, TheState().buildKey, expectedSize, [](const std::string& path, std::string_view what, const char* why, bool aside) {
    if (aside)
      SetAside(path, what, why);
    else
      Debug::LogWarning(Str("Cached asset \"", what, "\" ", why, "; it is made again"));
  });
}

// Touches no shared state and passes no report. The size is not checked against an expected one,
// so the caller has to do that.
std::optional<std::vector<uint8_t>> AssetCache::LoadQuietly(const std::string& entryPath, std::string_view name,
                                                            uint64_t buildKey) {
  return ReadEntry(entryPath, name, buildKey, 0, nullptr);
}

uint64_t AssetCache::buildKey() { return TheState().buildKey; }

void AssetCache::Store(std::string_view name, std::span<const uint8_t> bytes) {
  if (!enabled() || name.size() > kMaxNameBytes || bytes.size() > kMaxEntryBytes) return;
  std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
  out.reserve(kHeaderBytes + name.size() + bytes.size());
  PutU64(out, TheState().buildKey);
  PutU64(out, name.size());
  PutU64(out, bytes.size());
  PutU64(out, PayloadSum(bytes));
  out.insert(out.end(), name.begin(), name.end());
  out.insert(out.end(), bytes.begin(), bytes.end());
  // A cache needs no flush to the disk: an entry torn by a crash fails its checks and is made again.
  const std::string path = EntryPath(name);
  // Sits beside the entry so that the rename stays within one folder; a reader then finds the old
  // entry or the new one, not a half-written file.
  const std::string temp = path + ".new";
  {
    // The enclosing block closes the stream before the rename below.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f) {
      Debug::LogWarning(Str("Cached asset \"", name, "\" could not be written"));
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  // Fails, for example, when a folder stands at the entry's path; the temporary file is then
  // removed.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    Debug::LogWarning(Str("Cached asset \"", name, "\" could not be written"));
    std::error_code ec;
    std::filesystem::remove(temp, ec);
  }
}

}  // namespace qv
