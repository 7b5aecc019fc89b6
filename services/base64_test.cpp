/*
 * Checks that encoding and decoding undo each other for lengths 0 to 299, and that malformed text
 * is refused.
 */
#include <gtest/gtest.h>

#include "services/base64.h"

namespace qv {
namespace {

TEST(Base64, KnownTextsAndEveryLengthRoundTrip) {
  const std::pair<std::string, std::string> known[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : known) {
    const std::vector<uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(EncodeBase64(bytes), encoded);
    EXPECT_EQ(DecodeBase64(encoded), bytes);
  }
  std::vector<uint8_t> all;
  for (int n = 0; n < 300; ++n) {
    // The buffer grows after the check, so the first round tests empty input.
    EXPECT_EQ(DecodeBase64(EncodeBase64(all)), all) << n;
    all.push_back(static_cast<uint8_t>(n * 37));
  }
}

TEST(Base64, TextThatIsNotCanonicalIsRefused) {
  // "Zh==" and "Zm9=" have valid length and padding; they fail on nonzero dropped bits.
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zg=a", "Zh==", "Zm9=", "Zm9v=", "Zm 9v", "Zm9\\", "=Zm9"})
    EXPECT_FALSE(DecodeBase64(bad)) << bad;
}

}  // namespace
}  // namespace qv
