#include "frontend/tutorial/tutorial_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "engine/platform/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/asset_cache.h"
#include "engine/resources/made_ahead.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "frontend/scenes/menu_test_support.h"
#include "frontend/tutorial/tutorial_art.h"
#include "frontend/tutorial/tutorial_layout.h"
#include "testing/run/sound_recorder.h"
#include "testing/temp_dir.h"

namespace qv {
namespace {

constexpr const char* kPopup = "PopupCanvas/TutorialMenu";
constexpr const char* kTutorialButton = "Canvas/MainPage/TutorialButton";
const char* const kFinalObjects[] = {"Coin", "Arrow", "SlotMachine", "FinalText"};

std::string In(const char* part) { return std::string(kPopup) + "/" + part; }

struct TutorialFixture : MenuFixture {
  void Open(const Save& save = SeenProfile(5)) {
    Start(save);
    Press(kTutorialButton);
    ASSERT_TRUE(Shown(kPopup));
  }
  TutorialMenu& tut() { return *At(kPopup)->GetComponent<TutorialMenu>(); }
  Button* next() { return ButtonAt(In(kTutorialNextButton)); }
  Button* back() { return ButtonAt(In(kTutorialBackButton)); }
  Image* picture() { return At(In("Image"))->GetComponent<Image>(); }
  Text* line() { return At(In("MainText"))->GetComponent<Text>(); }
  Text* lineFill() { return At(In("MainText/MainTextFill"))->GetComponent<Text>(); }
  /// A press of a page button, then the whole turn.
  void Turn(const char* button) {
    Press(In(button));
    ASSERT_TRUE(tw->StepUntil([&] { return !tut().IsSwitchingPage(); }, 120));
  }
  void TurnTo(int page) {
    while (tut().OnPage() < page) Turn(kTutorialNextButton);
    while (tut().OnPage() > page) Turn(kTutorialBackButton);
  }
  /// What a page shows when no turn runs.
  void ExpectPage(int page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(tut().OnPage(), page);
    EXPECT_EQ(line()->text, TutorialMenu::kPageTexts[static_cast<size_t>(page)]);
    EXPECT_EQ(lineFill()->text, TutorialMenu::kPageTexts[static_cast<size_t>(page)]);
    EXPECT_EQ(line()->color, HtmlColor(TutorialMenu::kTextColStr));
    EXPECT_EQ(lineFill()->color, Color::white());
    const bool last = page == TutorialMenu::kCoinPage;
    if (last) {
      EXPECT_FALSE(picture()->enabled());
    } else {
      EXPECT_TRUE(picture()->enabled());
      EXPECT_EQ(picture()->sprite, Resources::LoadAll<Sprite>(kTutorialPictureFolder)[static_cast<size_t>(page)]);
      EXPECT_EQ(picture()->color, Color::white());
    }
    for (const char* part : kFinalObjects) EXPECT_EQ(Shown(In(part)), last) << part;
    EXPECT_EQ(back()->interactable(), page > 0);
    EXPECT_EQ(next()->interactable(), page < TutorialMenu::kLastPage);
  }
};

TEST_F(TutorialFixture, TheFirstOpeningShowsPageZeroWithOnlyNextToPress) {
  Open();
  ExpectPage(0);
  Shot("tutorial-page-0");
}

TEST_F(TutorialFixture, PagesTurnBothWaysAndTheEndsRefuseToGoFurther) {
  Open();
  for (int page = 1; page <= TutorialMenu::kLastPage; ++page) {
    Turn(kTutorialNextButton);
    ExpectPage(page);
    Shot("tutorial-page-" + std::to_string(page));
  }
  // The next button ignores presses on the last page, the back button on the first.
  Press(In(kTutorialNextButton));
  EXPECT_FALSE(tut().IsSwitchingPage());
  ExpectPage(TutorialMenu::kLastPage);
  for (int page = TutorialMenu::kLastPage - 1; page >= 0; --page) {
    Turn(kTutorialBackButton);
    ExpectPage(page);
  }
  Press(In(kTutorialBackButton));
  EXPECT_FALSE(tut().IsSwitchingPage());
  ExpectPage(0);
}

TEST_F(TutorialFixture, AsksByNameBeyondTheEndsChangeNothing) {
  Open();
  tut().BackPage();
  EXPECT_FALSE(tut().IsSwitchingPage());
  TurnTo(TutorialMenu::kLastPage);
  tut().NextPage();
  EXPECT_FALSE(tut().IsSwitchingPage());
  ExpectPage(TutorialMenu::kLastPage);
}

TEST_F(TutorialFixture, ATurnFadesOutSwapsAndFadesInWhilePressesAreIgnored) {
  Open();
  Press(In(kTutorialNextButton));
  ASSERT_TRUE(tut().IsSwitchingPage());
  // Half-way through the fade-out: still page 0's line, half gone.
  tw->AdvanceSeconds(0.1f);
  EXPECT_EQ(line()->text, TutorialMenu::kPageTexts[0]);
  EXPECT_GT(lineFill()->color.a, 0.f);
  EXPECT_LT(lineFill()->color.a, 1.f);
  Press(In(kTutorialNextButton));
  Press(In(kTutorialBackButton));
  // Into the fade-in: the new line, coming back.
  tw->AdvanceSeconds(0.3f);
  EXPECT_EQ(line()->text, TutorialMenu::kPageTexts[1]);
  EXPECT_LT(picture()->color.a, 1.f);
  EXPECT_TRUE(tut().IsSwitchingPage());
  // About three quarters of a second in all.
  EXPECT_TRUE(tw->StepUntil([&] { return !tut().IsSwitchingPage(); }, 30));
  ExpectPage(1);
}

// The power-up's sound on page 6 and the coin's on page 7, each 0.2 s after the fade-in ends.
struct SoundCase {
  const char* name;
  int from;
  const char* button;
  const char* clip;
};

class PageSound : public TutorialFixture, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(PageSound, FollowsTheFadeInByAFifthOfASecond) {
  const SoundCase& c = GetParam();
  Open();
  TurnTo(c.from);
  tw->AdvanceSeconds(0.5f);  // the sound of the page turned to, if it has one
  SoundRecorder* sounds = SoundRecorder::Attach(*At(kPopup));
  sounds->Forget();
  Press(In(c.button));
  ASSERT_TRUE(tw->StepUntil([&] { return !tut().IsSwitchingPage(); }, 120));
  EXPECT_EQ(sounds->Count(c.clip), 0);
  int frames = 0;
  ASSERT_TRUE(tw->StepUntil(
      [&] {
        ++frames;
        return sounds->Count(c.clip) > 0;
      },
      60));
  const float after = static_cast<float>(frames) * tw->frameStep();
  EXPECT_NEAR(after, TutorialMenu::kNoiseDelay, 1.5f * tw->frameStep());
  tw->AdvanceSeconds(1.f);
  EXPECT_EQ(sounds->sounds(), std::vector<std::string>{c.clip});
}

INSTANTIATE_TEST_SUITE_P(Pages, PageSound,
                         ::testing::Values(SoundCase{"PowerupOnPage6", 5, kTutorialNextButton, "powerup"},
                                           SoundCase{"CoinOnPage7", 6, kTutorialNextButton, "coinspawn"},
                                           SoundCase{"PowerupAgainBackOnPage6", 7, kTutorialBackButton, "powerup"}),
                         [](const ::testing::TestParamInfo<SoundCase>& p) { return std::string(p.param.name); });

TEST_F(TutorialFixture, NoPageMakesASoundWithTheEffectsOff) {
  Save s = SeenProfile(5);
  s.bgEffectsBool = false;
  Open(s);
  SoundRecorder* sounds = SoundRecorder::Attach(*At(kPopup));
  sounds->Forget();
  TurnTo(TutorialMenu::kLastPage);
  TurnTo(TutorialMenu::kPowerupPage);
  tw->AdvanceSeconds(1.f);
  EXPECT_TRUE(sounds->sounds().empty());
}

TEST_F(TutorialFixture, ClosingDuringATurnLeavesTheNextOpeningWhole) {
  Open();
  TurnTo(3);
  Press(In(kTutorialNextButton));
  tw->AdvanceSeconds(0.15f);
  ASSERT_TRUE(tut().IsSwitchingPage());
  Press(In(kTutorialCloseButton));
  EXPECT_FALSE(Shown(kPopup));
  Press(kTutorialButton);
  ASSERT_TRUE(Shown(kPopup));
  ExpectPage(0);
  Turn(kTutorialNextButton);
  ExpectPage(1);
}

TEST_F(TutorialFixture, APopupHiddenDuringTheFadeOutShowsThePageTurnedToWhenShownAgain) {
  Open();
  TurnTo(2);
  Press(In(kTutorialNextButton));
  tw->AdvanceSeconds(0.1f);
  ASSERT_EQ(line()->text, TutorialMenu::kPageTexts[2]);
  At(kPopup)->SetActive(false);
  // Shown again without the menu's reset: the page it had turned to, whole.
  At(kPopup)->SetActive(true);
  ExpectPage(3);
  Turn(kTutorialNextButton);
  ExpectPage(4);
}

TEST_F(TutorialFixture, ReopeningAfterTheLastPageStartsAtPageZero) {
  Open();
  TurnTo(TutorialMenu::kLastPage);
  Press(In(kTutorialCloseButton));
  Press(kTutorialButton);
  ExpectPage(0);
  // ResetTutorial alone, on a page turned to: page 0 at once, without a fade.
  TurnTo(5);
  tut().ResetTutorial();
  ExpectPage(0);
}

TEST_F(TutorialFixture, ANewPlayerIsOfferedThePagesAndPlaysFromThem) {
  Save s = StarterProfile();
  ASSERT_FALSE(s.seenTutorial);
  Start(s);
  Press(kPlayButt);
  ASSERT_TRUE(Shown("PopupCanvas/TutorialOption"));
  Press("PopupCanvas/TutorialOption/ViewButton");
  ASSERT_TRUE(Shown(kPopup));
  EXPECT_FALSE(Shown("PopupCanvas/TutorialOption"));
  EXPECT_TRUE(OnDisk().seenTutorial);
  ExpectPage(0);
  EXPECT_FALSE(ButtonAt(kShopButton)->interactable());
  TurnTo(2);
  Press(In(kTutorialPlayButton));
  EXPECT_FALSE(Shown(kPopup));
  EXPECT_EQ(PlayerPrefs::GetInt(MenuLogic::kPlayedBeforeKey, 0), 1);
  ASSERT_TRUE(tw->StepUntil([&] { return InPlay(); }, 120));
  EXPECT_EQ(OnDisk().energy, 4);
}

TEST_F(TutorialFixture, CloseGivesTheMenuBackAndKeepsTheTutorialSeen) {
  Open(StarterProfile());
  Press(In(kTutorialCloseButton));
  EXPECT_FALSE(Shown(kPopup));
  EXPECT_TRUE(ButtonAt(kShopButton)->interactable());
  EXPECT_TRUE(OnDisk().seenTutorial);
  // The next Play goes straight to the run.
  Press(kPlayButt);
  EXPECT_FALSE(Shown("PopupCanvas/TutorialOption"));
  EXPECT_TRUE(tw->StepUntil([&] { return InPlay(); }, 120));
}

// The pictures: eight of the play screen's shape, each painted with more than a few colours.
TEST(TutorialArt, TheFolderHoldsEightPaintedPicturesInPageOrder) {
  RegisterTutorialArt();
  const std::vector<Sprite*> pictures = Resources::LoadAll<Sprite>(kTutorialPictureFolder);
  ASSERT_EQ(pictures.size(), static_cast<size_t>(kTutorialPictureCount));
  for (size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pictures[i]->name, "Page" + std::to_string(i));
    const Texture& t = *pictures[i]->texture;
    EXPECT_EQ(t.width(), static_cast<int>(kTutorialPictureSize.x));
    EXPECT_EQ(t.height(), static_cast<int>(kTutorialPictureSize.y));
    std::set<uint32_t> colours;
    const auto bytes = t.bytes();
    for (size_t p = 0; p < bytes.size(); p += 4 * 97)
      colours.insert(uint32_t{bytes[p]} << 16 | uint32_t{bytes[p + 1]} << 8 | uint32_t{bytes[p + 2]});
    EXPECT_GT(colours.size(), 50u);
  }
  EXPECT_NE(Resources::Load<Sprite>(kTutorialArrowSprite), nullptr);
  EXPECT_NE(Resources::Load<Sprite>(kTutorialMachineSprite), nullptr);
}

// A picture costs tens of milliseconds on the frame's thread: painted once, it comes from the asset
// cache at the next start, and a cache entry of the wrong size is painted again.
TEST(TutorialArt, PicturesAreKeptInTheAssetCacheAndTakenFromItAtTheNextStart) {
  TempDir dir;
  AssetCache::Enable(dir.path().string(), 11);
  const int w = static_cast<int>(kTutorialPictureSize.x), h = static_cast<int>(kTutorialPictureSize.y);
  auto entry = [&](int page) {
    return std::string(kTutorialPictureFolder) + "/Page" + std::to_string(page) + " " + std::to_string(w) + "x" +
           std::to_string(h);
  };
  // What an earlier start left: one picture's pixels (all one colour, to tell them apart), and one
  // entry of the wrong size.
  const std::vector<uint8_t> earlier(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 77);
  AssetCache::Store(entry(3), earlier);
  AssetCache::Store(entry(5), std::vector<uint8_t>(16, 1));
  RegisterTutorialArt();

  const Sprite* kept = Resources::Load<Sprite>(std::string(kTutorialPictureFolder) + "/Page3");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->name, "Page3");
  EXPECT_TRUE(std::ranges::equal(kept->texture->bytes(), earlier));

  for (int page : {4, 5}) {
    SCOPED_TRACE(page);
    const Sprite* painted = Resources::Load<Sprite>(std::string(kTutorialPictureFolder) + "/Page" + std::to_string(page));
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->texture->width(), w);
    std::optional<std::vector<uint8_t>> stored = AssetCache::Load(entry(page));
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(std::ranges::equal(*stored, painted->texture->bytes()));
  }
  AssetCache::Disable();
}

// The pictures as the start scene's warmer has them made: the pieces they stamp are loaded as
// their workers finish them, each picture then gathers its sprites and text on this thread and a
// worker paints it. Every picture is ready (made by a worker) before it is loaded, and it is the
// picture this thread paints, to the byte; so is the shop's machine.
TEST(TutorialArt, PicturesPaintedByWorkersAreThoseOfTheFrameThread) {
  RegisterTutorialArt();
  std::vector<std::string> boards;
  for (int page = 0; page < kTutorialPictureCount; ++page)
    boards.push_back(std::string(kTutorialPictureFolder) + "/Page" + std::to_string(page));
  boards.push_back(kTutorialMachineSprite);
  const auto isBoard = [&](const std::string& path) { return std::ranges::find(boards, path) != boards.end(); };
  const auto always = [] { return true; };
  MadeAhead::StartWorkers(2);
  bool ready = false;
  for (int frame = 0; frame < 20000 && !ready; ++frame) {
    Resources::MakePending<Sprite>(always, [&](const std::string& path) { return !isBoard(path) && MadeAhead::Ready(path); });
    MadeAhead::GatherPending(always);
    ready = std::ranges::all_of(boards, [](const std::string& path) { return MadeAhead::Ready(path); });
    if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(ready);
  for (const std::string& path : boards) EXPECT_FALSE(Resources::Loaded<Sprite>(path)) << path;
  for (int page = 0; page < kTutorialPictureCount; ++page) {
    SCOPED_TRACE(page);
    const Sprite* warmed = Resources::Load<Sprite>(boards[static_cast<size_t>(page)]);
    ASSERT_NE(warmed, nullptr);
    EXPECT_TRUE(std::ranges::equal(warmed->texture->bytes(), PaintTutorialPicture(page)->texture->bytes()));
  }
  const Sprite* machine = Resources::Load<Sprite>(kTutorialMachineSprite);
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(machine->name, "Machine");
  EXPECT_EQ(machine->texture->width(), 230);
  EXPECT_TRUE(std::ranges::any_of(machine->texture->bytes(), [](uint8_t b) { return b > 0; }));
  MadeAhead::Stop();
}

}  // namespace
}  // namespace qv
