/*
 * Runs the cache against real files in a temporary folder. The tests store an entry, change its
 * bytes on disk through Entry and Rewrite, and expect Load to give nothing. KeptAside then tells
 * damage, which leaves a file set aside, from a plain miss, which does not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/asset_cache.h"
#include "testing/temp_dir.h"

namespace qv {
namespace {

// Disabling after each test matters because the cache's state is process-wide and would otherwise
// still point at this test's folder.
class AssetCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { AssetCache::Enable(dir.path().string(), 42); }
  void TearDown() override { AssetCache::Disable(); }

  std::vector<uint8_t> Bytes() const { return {1, 2, 3, 4, 5, 6, 7, 8}; }
  std::vector<char> Entry(const std::string& name) const {
    std::ifstream f(AssetCache::EntryPath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  void Rewrite(const std::string& name, const std::vector<char>& bytes) const {
    std::ofstream f(AssetCache::EntryPath(name), std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Relies on files set aside having ".bad" in their names.
  size_t KeptAside() const {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      n += e.path().filename().string().find(".bad") != std::string::npos;
    return n;
  }

  TempDir dir{"qv-asset-cache"};
};

TEST_F(AssetCacheTest, StoredBytesComeBackForTheSameBuildOnly) {
  AssetCache::Store("Sprites/A 8x8", Bytes());
  EXPECT_EQ(AssetCache::Load("Sprites/A 8x8", 8), Bytes());
  EXPECT_EQ(AssetCache::Load("Sprites/A 8x8"), Bytes());
  EXPECT_FALSE(AssetCache::Load("Sprites/B 8x8"));
  // The folder is unchanged, so the entry is found at the same path and only its build key, 42,
  // differs.
  AssetCache::Enable(dir.path().string(), 43);  // a later build
  EXPECT_FALSE(AssetCache::Load("Sprites/A 8x8"));
  EXPECT_EQ(KeptAside(), 0u) << "another build's entry is not damaged, only stale";
  AssetCache::Disable();
  EXPECT_FALSE(AssetCache::Load("Sprites/A 8x8"));
}

// Each damaged entry reads as absent (the asset is made again) and is kept aside, not deleted.
TEST_F(AssetCacheTest, DamagedEntriesAreIgnoredAndKeptAside) {
  // The cases reach different checks in ReadEntry: the checksum, the file length against the
  // header, the minimum size, the magic, the payload limit and the expected size. In "a huge
  // length", offset 24 + 7 is the top byte of the payload length, turning 8 into
  // 0x7f00000000000008.
  const struct {
    const char* what;
    void (*damage)(std::vector<char>&);
    // The size asked of Load; the last case leaves the entry whole and asks for 12 bytes where 8
    // are stored.
    size_t expected;
  } cases[] = {
      {"a flipped payload byte", [](std::vector<char>& e) { e.back() = static_cast<char>(e.back() ^ 0x40); }, 8},
      {"a cut-off end", [](std::vector<char>& e) { e.resize(e.size() - 3); }, 8},
      {"no header at all", [](std::vector<char>& e) { e.resize(5); }, 8},
      {"another format", [](std::vector<char>& e) { e[0] = 'X'; }, 8},
      {"a huge length", [](std::vector<char>& e) { e[24 + 7] = 0x7f; }, 8},
      {"the wrong amount for the asset", [](std::vector<char>&) {}, 12},
  };
  size_t aside = 0;
  for (const auto& c : cases) {
    const std::string name = std::string("Sprites/") + c.what;
    AssetCache::Store(name, Bytes());
    std::vector<char> entry = Entry(name);
    // More than a header's 40 bytes, so the fixed offsets used by the damage functions exist.
    ASSERT_GT(entry.size(), 40u);
    c.damage(entry);
    Rewrite(name, entry);
    EXPECT_FALSE(AssetCache::Load(name, c.expected)) << c.what;
    // The count grows by one per case, since the cases share a folder but use different names.
    EXPECT_EQ(KeptAside(), ++aside) << c.what;
    AssetCache::Store(name, Bytes());  // made again, stored afresh
    EXPECT_EQ(AssetCache::Load(name, 8), Bytes()) << c.what;
  }
}

// A clip of music is checked a word at a time: a changed byte anywhere in a large payload, and two
// changes that a plain word-wise sum would let cancel out, still fail the checksum.
TEST_F(AssetCacheTest, ChangesInsideALargePayloadAreCaught) {
  // 128 blocks of 32 bytes plus a 5-byte tail, so both the lanes and the bytewise end take part.
  std::vector<uint8_t> large(4096 + 5);
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>(i * 7 + 3);
  const struct {
    const char* what;
    // Offsets 7 and 39 are the same byte of the same lane in neighbouring blocks. On a
    // little-endian machine it is the word's top byte, and a flipped top bit passes through the
    // odd multiplication as just that bit, so without the shift in PayloadSum the second flip
    // would undo the first.
    std::vector<size_t> flips;  // payload offsets whose top bit is flipped
  } cases[] = {
      {"one byte in the middle", {2048}},
      {"the last byte of the words", {4095}},
      {"two top bits a block apart", {7, 39}},
  };
  size_t aside = 0;
  for (const auto& c : cases) {
    const std::string name = std::string("Sounds/") + c.what;
    AssetCache::Store(name, large);
    ASSERT_EQ(AssetCache::Load(name, large.size()), large) << c.what;
    std::vector<char> entry = Entry(name);
    // Counted back from the end, because the name before the payload differs in length per case.
    const size_t payload = entry.size() - large.size();
    for (size_t at : c.flips) entry[payload + at] = static_cast<char>(entry[payload + at] ^ 0x80);
    Rewrite(name, entry);
    EXPECT_FALSE(AssetCache::Load(name, large.size())) << c.what;
    EXPECT_EQ(KeptAside(), ++aside) << c.what;
  }
}

TEST_F(AssetCacheTest, AnEntryThatIsNotAFileIsIgnored) {
  // Load reports a folder as not a regular file and leaves it in place, so the second Load meets
  // it again after Store's rename has failed.
  std::filesystem::create_directory(AssetCache::EntryPath("Sprites/Folder"));
  EXPECT_FALSE(AssetCache::Load("Sprites/Folder"));
  AssetCache::Store("Sprites/Folder", Bytes());  // cannot replace a folder; nothing breaks
  EXPECT_FALSE(AssetCache::Load("Sprites/Folder"));
}

}  // namespace
}  // namespace qv
