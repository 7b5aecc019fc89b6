/*
 * Tests how services are ticked, which links open, how the shared image and the program's own
 * folders are written, and how helper programs are found and started. The tests on the fixture run
 * headless in a scratch folder, so links are judged by the launcher's history and by captured log
 * lines, and images by the real files. The ProcessLauncher tests work without the fixture: they
 * make their own temporary folder, change PATH for the whole process and set it again before they
 * end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "services/link_opener.h"
#include "services/link_policy.h"
#include "services/local_link_opener.h"
#include "services/local_share_sheet.h"
#include "services/private_files.h"
#include "services/share_sheet.h"
#include "services/process_launcher.h"
#include "services/services_test_fixture.h"

namespace qv {
namespace {

using ShareAndLinksTest = ServicesTest;

// Services that want a tick each frame are told apart once, not every frame: a service installed or
// replaced later, even by another service's tick, must be ticked from then on and the old one never.
struct TickedShare final : ShareSheet, FrameTicked {
  // The vector is kept by reference and must live as long as frames are stepped. Destroying the
  // service does not touch it, so the world may be torn down after the test's local vector is
  // gone.
  TickedShare(std::vector<std::string>& into, std::string called, std::function<void()> then = {})
      : log(into), name(std::move(called)), onTick(std::move(then)) {}
  void Send(const ShareRequest&) override {}
  void Tick() override {
    log.push_back(name);
    // The action is taken out of the member before it runs, so it happens on the first tick only;
    // later ticks just add the name.
    if (onTick) std::exchange(onTick, {})();
  }
  std::vector<std::string>& log;
  std::string name;
  std::function<void()> onTick;
};
struct TickedLinks final : LinkOpener, FrameTicked {
  explicit TickedLinks(std::vector<std::string>& into) : log(into) {}
  bool OpenURL(std::string_view) override { return false; }
  void Tick() override { log.push_back("links"); }
  std::vector<std::string>& log;
};
// Without the FrameTicked base the hub's cast yields null, so installing this one must silence the
// share slot.
struct PlainShare final : ShareSheet {
  void Send(const ShareRequest&) override {}
};

TEST_F(ShareAndLinksTest, ServicesInstalledLaterAreTickedAndReplacedOnesAreNot) {
  std::vector<std::string> ticks;
  // These frames pass before the install, so the hub has already been through its ticks without
  // this service. Only the two frames after the install may show up in the list.
  tw->StepFrames(2);
  Services::Install(std::make_unique<TickedShare>(ticks, "a"));
  tw->StepFrames(2);
  EXPECT_EQ(ticks, (std::vector<std::string>{"a", "a"}));

  ticks.clear();
  // The hub owned "a", and this install destroys it; a pointer to it remembered anywhere would now
  // dangle.
  Services::Install(std::make_unique<PlainShare>());
  tw->StepFrames(2);
  EXPECT_TRUE(ticks.empty());

  // The share sheet ticks before the link opener: one installed by the share sheet's tick is
  // ticked in that same frame.
  Services::Install(std::make_unique<TickedShare>(ticks, "b", [&] { Services::Install(std::make_unique<TickedLinks>(ticks)); }));
  tw->StepFrames(2);
  // In the first frame "b" is logged and installs the link opener, and the hub then reaches the
  // links slot and logs "links". Had the hub gathered what to tick before the frame's first tick,
  // the list would start with "b", "b".
  EXPECT_EQ(ticks, (std::vector<std::string>{"b", "links", "b", "links"}));
}


TEST_F(ShareAndLinksTest, OnlyTheConfiguredLinksOfAllowedKindsOpen) {
  // The reference points into the hub's configuration and stays valid because this test never
  // calls SetConfig.
  const ServiceConfig& c = Services::Config();
  const struct {
    std::string url;
    bool opens;
  } cases[] = {
      {c.storePageLink, true},
      {c.facebookAppLink, true},
      {c.facebookWebLink, true},
      {c.twitterAppLink, true},
      {c.twitterWebLink, true},
      {"https://example.org/", false},
      {c.storePageLink + "&x=1", false},
      {c.facebookWebLink + "/", false},
      {"file:///etc/passwd", false},
      {"", false},
      {"--help", false},
  };
  for (const auto& k : cases) {
    // A capture for each link, so that a refusal logged for an earlier row cannot count for this
    // one.
    LogCapture log;
    EXPECT_EQ(Services::Links().OpenURL(k.url), k.opens) << k.url;
    EXPECT_EQ(log.Contains("refused"), !k.opens) << k.url;
  }
  // Headless: handed to xdg-open only on record, one argument each, nothing started.
  const auto& history = Services::Launcher().history();
  // The five rows marked true are on record; the six refused ones must have left no entry. The
  // configured links with "&x=1" or "/" added are among the refused, so a matching beginning is
  // not enough.
  ASSERT_EQ(history.size(), 5u);
  EXPECT_EQ(history[0], (std::vector<std::string>{"xdg-open", c.storePageLink}));
  // The cast holds because nothing was installed in this test, so the hub built the local opener
  // itself.
  auto& links = static_cast<LocalLinkOpener&>(Services::Links());
  EXPECT_EQ(links.opened().size(), 5u);
  EXPECT_EQ(links.refused().size(), 6u);
}

TEST_F(ShareAndLinksTest, AConfiguredLinkOfAForbiddenKindStillNeverOpens) {
  ServiceConfig c;
  c.storePageLink = "file:///etc/passwd";  // set in code, past the file's checks
  Services::SetConfig(c);
  // The link equals the configured one, so a match with the configuration does not suffice: the
  // kind of link is checked as well.
  EXPECT_FALSE(Services::Links().OpenURL("file:///etc/passwd"));
  EXPECT_TRUE(Services::Launcher().history().empty());
}

TEST(LinkPolicy, TheFormOfALink) {
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {{"https://a.example", true},       {"HTTP://a.example/x", true},  {"fb://page/1", true},
               {"twitter://user?screen_name=q", true}, {"fb:page", false},   {"http:/a", false},
               {"ftp://a.example", false},       {"mailto:a@b.c", false},       {"https://a.example/\x01", false},
               {"https://\xc3\xa9.example", false}, {"://nothing", false},      {"http://", false}};
  // An empty refusal means the form is allowed. The rows show that capitals in the scheme are
  // accepted, while a missing "//", another scheme, a control character, a byte outside ASCII or
  // nothing after "://" is refused.
  for (const auto& k : cases) EXPECT_EQ(LinkFormRefusal(k.url).empty(), k.allowed) << k.url;
}

TEST_F(ShareAndLinksTest, TheSharedImageIsWrittenIntoThePrivateCacheFolder) {
  const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G'};
  const auto path = WriteSharedFile(Services::Config().sharedImageFileName, png);
  ASSERT_TRUE(path);
  // The space in the configured name is kept as it is in the path.
  EXPECT_EQ(*path, Application::temporaryCachePath() + "/shared img.png");
  EXPECT_EQ(ReadText(*path), std::string("\x89PNG"));
  EXPECT_EQ(ModeOf(*path), 0600u);
  EXPECT_EQ(ModeOf(Application::temporaryCachePath()), 0700u);
  // A second share replaces it.
  ASSERT_TRUE(WriteSharedFile("shared img.png", std::vector<uint8_t>{1}));
  EXPECT_EQ(ReadText(*path), std::string("\x01"));
  // None of these is a plain file name; the ones with ".." or a slash would otherwise lead to
  // another folder.
  for (const char* bad : {"", ".", "..", "../x.png", "a/b.png"}) {
    LogCapture log;
    EXPECT_FALSE(WriteSharedFile(bad, png)) << bad;
  }
}

TEST_F(ShareAndLinksTest, NoSymbolicLinkIsFollowedWhenTheImageIsWritten) {
  const std::string cache = Application::temporaryCachePath();
  const std::string victim = dir + "/victim.txt";
  WriteText(victim, "keep me");
  // A link planted at the image's name is replaced, not written through.
  ASSERT_EQ(::symlink(victim.c_str(), (cache + "/shared img.png").c_str()), 0);
  ASSERT_TRUE(WriteSharedFile("shared img.png", std::vector<uint8_t>{'x'}));
  // The three checks belong together: the link's target keeps its text, the name is no longer a
  // link, and the new byte is in the file that took its place.
  EXPECT_EQ(ReadText(victim), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(cache + "/shared img.png"));
  EXPECT_EQ(ReadText(cache + "/shared img.png"), "x");
  // A cache folder that is itself a link is not used at all.
  const std::string elsewhere = dir + "/elsewhere";
  std::filesystem::create_directories(elsewhere);
  // The real folder has to go first, since symlink fails when the name already exists.
  std::filesystem::remove_all(cache);
  ASSERT_EQ(::symlink(elsewhere.c_str(), cache.c_str()), 0);
  LogCapture log;
  EXPECT_FALSE(WriteSharedFile("shared img.png", std::vector<uint8_t>{'y'}));
  // The return value alone would not show a write that went through the link before the refusal,
  // so the target folder must be empty too.
  EXPECT_TRUE(FilesIn(elsewhere).empty());
  EXPECT_TRUE(log.Contains("symbolic link"));
}

TEST_F(ShareAndLinksTest, TheShareSheetRecordsTheRequestAndSaysWhereTheImageIs) {
  const auto path = WriteSharedFile("shared img.png", std::vector<uint8_t>{1, 2});
  ASSERT_TRUE(path);
  Services::Share().Send({*path, "", Services::Config().facebookSharePackage, ""});
  Services::Share().Send({dir + "/missing.png", "", Services::Config().twitterSharePackage, ""});
  auto& sheet = static_cast<LocalShareSheet&>(Services::Share());
  // The request with the missing file is recorded like the other; only its toast differs.
  ASSERT_EQ(sheet.sent().size(), 2u);
  EXPECT_EQ(sheet.sent()[0].targetPackage, Services::Config().facebookSharePackage);
  EXPECT_EQ(overlay->toasts, (std::vector<std::string>{"Shared image saved to " + *path, "Nothing to share"}));
}

TEST_F(ShareAndLinksTest, OwnFoldersAreOwnerOnlyAndNeverALinkWhereThatIsAsked) {
  const std::string folder = dir + "/own";
  ASSERT_TRUE(EnsureOwnFolder(folder));
  EXPECT_EQ(ModeOf(folder), 0700u);
  ::chmod(folder.c_str(), 0755);
  // The folder exists by now with mode 0755, so this call has to tighten it, not just create it.
  ASSERT_TRUE(EnsureOwnFolder(folder));
  EXPECT_EQ(ModeOf(folder), 0700u);
  // A data folder the player linked elsewhere is used where that is allowed, and only there.
  const std::string linked = dir + "/linked";
  ASSERT_EQ(::symlink(folder.c_str(), linked.c_str()), 0);
  // The link leads to a folder that has just passed the same check, so the refusal can only be
  // about the link itself.
  const Status refused = EnsureOwnFolder(linked, FolderCheck::OwnFolder);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.Message().find("symbolic link"), std::string::npos);
  EXPECT_TRUE(EnsureOwnFolder(linked, FolderCheck::AsItIs));
  { std::ofstream(dir + "/a-file") << "x"; }
  EXPECT_FALSE(EnsureOwnFolder(dir + "/a-file"));
}

TEST(ProcessLauncher, OnlyAbsoluteFoldersOfPathAreSearched) {
  const char* old = std::getenv("PATH");
  // Copied, because the text getenv points to may change once setenv is called.
  const std::string saved = old ? old : "";
  const auto tmp = std::filesystem::temp_directory_path() / ("qv-launcher-" + std::to_string(::getpid()));
  std::filesystem::create_directories(tmp / "bin");
  { std::ofstream(tmp / "bin" / "helper") << "#!/bin/sh\n"; }
  // The owner's execute bit is what makes the file count as a program.
  std::filesystem::permissions(tmp / "bin" / "helper", std::filesystem::perms::owner_all);
  const auto cwd = std::filesystem::current_path();
  // From here the relative entry "bin" would lead to the helper, so not finding it shows that the
  // entry was skipped and not merely empty. The checks that follow are all EXPECT, so a failed one
  // still reaches the lines that set PATH and the folder back.
  std::filesystem::current_path(tmp);
  ::setenv("PATH", "bin:", 1);  // relative, and empty (the current folder)
  EXPECT_FALSE(ProcessLauncher::FindOnPath("helper"));
  ::setenv("PATH", (tmp / "bin").c_str(), 1);
  EXPECT_EQ(ProcessLauncher::FindOnPath("helper"), (tmp / "bin" / "helper").string());
  // Seen from the current folder this path does exist, and it must still not be found.
  EXPECT_FALSE(ProcessLauncher::FindOnPath("bin/helper")) << "a path is not a program name";
  ::setenv("PATH", saved.c_str(), 1);
  // The process leaves the temporary folder before it is deleted.
  std::filesystem::current_path(cwd);
  std::filesystem::remove_all(tmp);
}

TEST(ProcessLauncher, ArgumentsReachTheProgramAsTheyAreWithNoShellReadingThem) {
  const auto tmp = std::filesystem::temp_directory_path() / ("qv-spawn-" + std::to_string(::getpid()));
  std::filesystem::create_directories(tmp / "bin");
  const auto out = tmp / "args.txt";
  const auto pwned = tmp / "pwned";
  {
    std::ofstream script(tmp / "bin" / "recorder");
    // The script writes its arguments one to a line into a ".part" file and renames it when done.
    // The wait below looks only for the final name, so it never reads a half-written file.
    script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << out.string() << ".part' && mv '" << out.string()
           << ".part' '" << out.string() << "'\n";
  }
  std::filesystem::permissions(tmp / "bin" / "recorder", std::filesystem::perms::owner_all);
  const char* old = std::getenv("PATH");
  const std::string saved = old ? old : "";
  ::setenv("PATH", ((tmp / "bin").string() + ":" + saved).c_str(), 1);
  // Headless, a launch is only recorded; this test needs a real child. The old PATH was kept
  // behind the new folder so that the script can still find mv.
  Application::SetHeadless(false);
  {
    ProcessLauncher launcher;
    // If a shell read this argument, either the part after the semicolon or the one in $( ) would
    // create the "pwned" file, whose absence is checked below.
    const std::string nasty = "; touch " + pwned.string() + " $(touch " + pwned.string() + ")";
    ASSERT_TRUE(launcher.Launch("recorder", {"https://a.example/?q=1&r=2", nasty}));
    // Waiting for the child to write, not timing it.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) ::usleep(10'000);
    // The wait ends after at most 500 pauses of 10 ms, about 5 seconds. If the file never came,
    // both lines read below stay empty and the comparisons fail.
    launcher.ReapFinished();
    std::ifstream in(out);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "https://a.example/?q=1&r=2");
    EXPECT_EQ(second, nasty);
    EXPECT_FALSE(std::filesystem::exists(pwned));
    LogCapture log;
    EXPECT_FALSE(launcher.Launch("no-such-program-here", {}));
    EXPECT_TRUE(log.Contains("not installed"));
  }
  ::setenv("PATH", saved.c_str(), 1);
  std::filesystem::remove_all(tmp);
}

}  // namespace
}  // namespace qv
