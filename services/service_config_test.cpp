/*
 * Checks how the settings behave when read from real files in the fixture's data folder. Most
 * tests write a file, call Load and compare the result with a default-built ServiceConfig, often
 * through ToJson so that all table entries are compared at once. Captured log text and the
 * folder's contents then tell a refused entry, which leaves the file in place, from an unreadable
 * file, which is renamed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "services/service_config.h"
#include "services/services_test_fixture.h"

namespace qv {
namespace {

struct ServiceConfigTest : ServicesTest {
  std::string Path() const { return dir + "/" + std::string(ServiceConfig::kFileName); }
};

TEST_F(ServiceConfigTest, TheDefaultsHoldTheNamedValues) {
  const ServiceConfig& c = Services::Config();
  EXPECT_EQ(c.notificationChannelId, "channel_id");
  EXPECT_EQ(c.rewardedPlacementId, "rewardedVideo");
  EXPECT_EQ(c.cloudSaveSlot, "savedGameFilename001");
  EXPECT_EQ(c.facebookSharePackage, "com.facebook.katana");
  EXPECT_EQ(c.twitterSharePackage, "com.twitter.android");
  EXPECT_EQ(c.sharedImageFileName, "shared img.png");
  EXPECT_NE(c.highScoreLeaderboardId, c.promptLeaderboardId);
  // Compares order as well as content, so moving a link row in the table breaks this.
  EXPECT_EQ(c.ConfiguredLinks(), (std::vector<std::string>{c.storePageLink, c.facebookAppLink, c.facebookWebLink,
                                                           c.twitterAppLink, c.twitterWebLink}));
}

TEST_F(ServiceConfigTest, AFileOverridesTheEntriesItNames) {
  WriteText(Path(), R"({"adGameId": "1234567", "twitterWebLink": "https://twitter.com/other"})");
  const ServiceConfig c = ServiceConfig::Load(Path());
  EXPECT_EQ(c.adGameId, "1234567");
  EXPECT_EQ(c.twitterWebLink, "https://twitter.com/other");
  // An entry the file leaves out must keep its default.
  EXPECT_EQ(c.storePageLink, ServiceConfig{}.storePageLink);
}

// The three changed values have to pass Load's checks, or their defaults would come back and the
// texts would differ.
TEST_F(ServiceConfigTest, TheTableRoundTripsThroughItsFile) {
  ServiceConfig changed;
  changed.adGameId = "42";
  changed.promptLeaderboardId = "CgkI-second";
  changed.facebookAppLink = "fb://page/42";
  WriteText(Path(), changed.ToJson());
  const ServiceConfig read = ServiceConfig::Load(Path());
  EXPECT_EQ(read.ToJson(), changed.ToJson());
}

TEST_F(ServiceConfigTest, AnUnreadableFileIsKeptAsideAndTheDefaultsUsed) {
  const struct {
    const char* what;
    // The first text breaks off inside the object and fails to parse; the second is valid JSON but
    // an array, which Load's own callback turns down.
    const char* content;
  } bad[] = {{"not json", "{\"adGameId\": "}, {"not an object", "[\"adGameId\"]"}};
  for (const auto& b : bad) {
    // Clears the file set aside in the previous round, otherwise the count of exactly one file
    // below would fail on the second.
    std::filesystem::remove_all(dir);
    WriteText(Path(), b.content);
    LogCapture log;
    const ServiceConfig c = ServiceConfig::Load(Path());
    EXPECT_EQ(c.ToJson(), ServiceConfig{}.ToJson()) << b.what << ": nothing of a bad file is taken";
    EXPECT_TRUE(log.Contains("could not be read")) << b.what;
    const auto files = FilesIn(dir);
    ASSERT_EQ(files.size(), 1u) << b.what;
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the new name open.
    EXPECT_EQ(files[0].rfind(std::string(ServiceConfig::kFileName) + ".bad-", 0), 0u) << b.what;
    EXPECT_EQ(ReadText(dir + "/" + files[0]), b.content) << b.what;
  }
}

// One bad value per round, covering the link rules, the plain file name rule, the empty check and
// the control character check. Whole tables are compared, so a refusal must not disturb other
// entries either.
TEST_F(ServiceConfigTest, AValueTheRulesRefuseKeepsItsDefault) {
  const struct {
    const char* key;
    const char* value;
  } refused[] = {{"storePageLink", "file:///etc/passwd"},
                 {"facebookAppLink", "javascript:alert(1)"},
                 {"twitterWebLink", "https://twitter.com/a b"},
                 {"facebookWebLink", "https:///no-host"},
                 {"sharedImageFileName", "../escape.png"},
                 {"adGameId", ""},
                 {"notificationChannelId", "line\nbreak"}};
  for (const auto& r : refused) {
    // dump() escapes the line break in the last value, so the file stays valid JSON and the
    // refusal comes from the value check, not the parser.
    nlohmann::json j = {{r.key, r.value}};
    WriteText(Path(), j.dump());
    LogCapture log;
    const ServiceConfig c = ServiceConfig::Load(Path());
    EXPECT_EQ(c.ToJson(), ServiceConfig{}.ToJson()) << r.key;
    EXPECT_TRUE(log.Contains(r.key)) << r.key;
    EXPECT_TRUE(FileExists(Path())) << "a refused value is no reason to put the file aside";
  }
}

TEST_F(ServiceConfigTest, AValueOfTheWrongKindKeepsItsDefaultAndTheGoodEntriesAreTaken) {
  // Good entries stand before and after the bad ones, which shows that loading carries on past a
  // refusal. A null counts as present but not text, so it is logged rather than treated as
  // missing.
  const std::string text =
      R"({"adGameId": "1", "storePageLink": 7, "promptLeaderboardId": null, "cloudSaveSlot": ["slot"],)"
      R"( "twitterWebLink": {"url": "https://twitter.com/x"}, "rewardedPlacementId": "otherVideo"})";
  WriteText(Path(), text);
  LogCapture log;
  const ServiceConfig c = ServiceConfig::Load(Path());
  EXPECT_EQ(c.adGameId, "1");
  EXPECT_EQ(c.rewardedPlacementId, "otherVideo");
  const ServiceConfig defaults;
  EXPECT_EQ(c.storePageLink, defaults.storePageLink);
  EXPECT_EQ(c.promptLeaderboardId, defaults.promptLeaderboardId);
  EXPECT_EQ(c.cloudSaveSlot, defaults.cloudSaveSlot);
  EXPECT_EQ(c.twitterWebLink, defaults.twitterWebLink);
  // The closing quote and " in" follow the warning's wording, so the key must appear as the
  // refused setting, not just somewhere in the log.
  for (const char* key : {"storePageLink", "promptLeaderboardId", "cloudSaveSlot", "twitterWebLink"})
    EXPECT_TRUE(log.Contains(std::string("\"") + key + "\" in")) << key;
  EXPECT_FALSE(log.Contains("could not be read"));
  EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{std::string(ServiceConfig::kFileName)}))
      << "a wrong entry is no reason to put the file aside";
  // Load must leave the user's text untouched, bad entries included.
  EXPECT_EQ(ReadText(Path()), text);
}

TEST_F(ServiceConfigTest, AnUnknownKeyIsReportedAndTheRestTaken) {
  // The two keys differ only in the case of the last letter; the misspelt one must not reach the
  // field.
  WriteText(Path(), R"({"adGameID": "typo", "adGameId": "777"})");
  LogCapture log;
  EXPECT_EQ(ServiceConfig::Load(Path()).adGameId, "777");
  EXPECT_TRUE(log.Contains("adGameID"));
}

TEST_F(ServiceConfigTest, TheServicesReadTheFileOfTheDataFolder) {
  WriteText(Path(), R"({"rewardedPlacementId": "otherVideo"})");
  // The services are already running when the file is written, so they are restarted to take it
  // up.
  Restart();
  EXPECT_EQ(Services::Config().rewardedPlacementId, "otherVideo");
}

}  // namespace
}  // namespace qv
