// The collection page: its order (owned games first, each part alphabetical), places, bodies and
// pictures, the counter, a game won in the shop at the next opening, and the carousel moved by a
// press on a cell, the wheel and a drag with a fixed handful of recycled cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/catalogue/utilities.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/recycling_scroll_view.h"
#include "engine/ui/scroll_position_controller.h"
#include "frontend/menu/collection_page.h"
#include "frontend/scenes/menu_test_support.h"

namespace qv {
namespace {

constexpr const char* kPage = "Canvas/CollectionPage";
constexpr const char* kCounter = "Canvas/CollectionPage/Unlocked/Fill";
constexpr const char* kCollectButton = "Canvas/MainPage/CollectButton";
// The carousel's middle (the selection point) on the 1334 x 750 screen, and the distance between
// neighbouring cells there.
constexpr Vector2 kMiddle{667.f, 325.f};
constexpr float kNeighbour = 260.f;

const std::vector<std::string> kNewProfileOrder = {
    "Archery",    "Colour Match",  "Crossing",     "Duel",          "Fishing",       "PaperBoy",
    "Platformer", "Turnip Farmer", "Boxing",       "Breakout",      "Earth Defence", "Excavator",
    "Frisbee",    "Hop To It",     "Ice Cream Van", "Invaders",     "Labyrinth",     "Penalties",
    "Pong",       "Rugby",         "Slider",       "Snake",         "Swapper",       "Swordfight",
    "Take Flight", "Tanks",        "Time To Skate", "Train Conductor", "Vaulter",    "Volleyball"};

struct CollectionFixture : MenuFixture {
  static CollectionPageScr& page() { return *At(kPage)->GetComponent<CollectionPageScr>(); }
  static CollectionScrollView& carousel() { return *At("Canvas/CollectionPage/ScrollView")->GetComponent<CollectionScrollView>(); }
  static ScrollPositionController& controller() { return *carousel().Controller(); }
  static RecyclingScrollView& recycler() { return *carousel().View(); }

  void SwitchTo(const char* button, const char* shownPage) {
    Press(button);
    ASSERT_TRUE(tw->StepUntil([&] { return Shown(shownPage) && !menu().IsSwitchingPage(); }, 120));
    tw->AdvanceSeconds(0.5f);
  }
  void OpenCollection() { SwitchTo(kCollectButton, kPage); }
  void Back() { SwitchTo("Canvas/CollectionPage/BackButton", "Canvas/MainPage"); }

  static std::vector<std::string> Titles() {
    std::vector<std::string> out;
    for (const CollectionCellData& r : page().Records()) out.push_back(r.Title);
    return out;
  }
  /// The cell showing `item`, or null when it is not shown.
  static CollectionScrollCell* CellOf(int item) {
    for (GameObject* go : recycler().cells())
      if (go->activeInHierarchy() && recycler().ItemOfCell(*go) == item) return go->GetComponent<CollectionScrollCell>();
    return nullptr;
  }
  static const Sprite* PictureOf(int item) {
    CollectionScrollCell* cell = CellOf(item);
    Transform* pic = cell ? cell->transform().Find("Card/Cartridge") : nullptr;
    return pic ? pic->gameObject().GetComponent<Image>()->sprite : nullptr;
  }
  static Save Owning(const std::vector<std::string>& titles) {
    Save s = SeenProfile(5);
    s.unlockedGames = StringList();
    for (const std::string& t : titles) s.unlockedGames.Add(t);
    return s;
  }
};

TEST_F(CollectionFixture, ANewProfileShowsItsEightGamesFirstThenTheLockedOnesInPlace) {
  Start(SeenProfile(5));
  OpenCollection();
  EXPECT_EQ(Titles(), kNewProfileOrder);
  const std::vector<CollectionCellData>& records = page().Records();
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(records[i].Title);
    EXPECT_EQ(records[i].Index, static_cast<int>(i) + 1);
    EXPECT_EQ(records[i].Locked, i >= 8);
    EXPECT_EQ(records[i].Body, i >= 8 ? "??????" : Utilities::FindGame(records[i].Title)->GetTutorial());
  }
  EXPECT_EQ(TextAt(kCounter), "8 / 30");
  EXPECT_EQ(TextAt("Canvas/CollectionPage/Unlocked"), "8 / 30");
  // The profile's own lists are sorted in place: it writes them in this order from now on.
  EXPECT_EQ((*menu().GetUserData()->GetUnlockedGames())[1], "Colour Match");

  // The first game rests at the selection point, with its picture, title, line and place.
  EXPECT_FLOAT_EQ(controller().position(), 0.f);
  ASSERT_NE(CellOf(0), nullptr);
  EXPECT_FLOAT_EQ(CellOf(0)->Position(), 0.5f);
  EXPECT_EQ(CellOf(0)->ShownTitle(), "Archery");
  EXPECT_EQ(CellOf(0)->transform().FindComponent<Text>("Card/Index/Fill")->text, "1");
  EXPECT_EQ(CellOf(1)->transform().FindComponent<Text>("Card/Body/Fill")->text,
            Utilities::FindGame("Colour Match")->GetTutorial());
  EXPECT_EQ(PictureOf(0), Resources::Load<Sprite>("Sprites/Cartridges/Archery"));
  EXPECT_EQ(PictureOf(1), Resources::Load<Sprite>("Sprites/Cartridges/Colour Match"));
  Shot("collection-page");
  controller().ScrollTo(8, 0.f);
  tw->StepFrames(1);
  ASSERT_NE(CellOf(8), nullptr);
  EXPECT_EQ(CellOf(8)->ShownTitle(), "Boxing");
  EXPECT_EQ(PictureOf(8), Resources::Load<Sprite>("Sprites/Cartridges/Locked"));
  EXPECT_EQ(PictureOf(7), Resources::Load<Sprite>("Sprites/Cartridges/Turnip Farmer"));
  Shot("collection-page-locked");
}

// The page registers the cartridge pictures it shows too; doing so again would free the pictures
// the shop's machine shows already, and the next frame would draw from freed memory.
TEST_F(CollectionFixture, BuildingThePageKeepsThePicturesTheShopShows) {
  Start(SeenProfile(5));
  const Image* heap = At("Canvas/ShopPage/SlotMachine/Heap")->GetComponent<Image>();
  ASSERT_NE(heap->sprite, nullptr);
  EXPECT_EQ(heap->sprite, Resources::Load<Sprite>("Sprites/Cartridges/Archery"));
  ASSERT_TRUE(tw->LoadScene(kMainMenuSceneName));
  tw->StepFrames(1);
  EXPECT_EQ(At("Canvas/ShopPage/SlotMachine/Heap")->GetComponent<Image>()->sprite,
            Resources::Load<Sprite>("Sprites/Cartridges/Archery"));
}

TEST_F(CollectionFixture, AllThirtyOwnedAreThirtyUnlockedCellsInAlphabeticalOrder) {
  std::vector<std::string> all;
  for (const auto& g : Utilities::overallGameInfo()) all.push_back(g.GetTitle());
  Start(Owning(all));
  OpenCollection();
  std::vector<std::string> sorted = all;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(Titles(), sorted);
  for (const CollectionCellData& r : page().Records()) EXPECT_FALSE(r.Locked) << r.Title;
  EXPECT_EQ(page().Records().back().Index, 30);
  EXPECT_EQ(TextAt(kCounter), "30 / 30");
}

// The page is built at every opening from the profile's lists: a win in the shop (the price and the
// new lists written together by the menu) shows at the next one, in its alphabetical place.
TEST_F(CollectionFixture, AGameWonInTheShopMovesToItsPlaceAtTheNextOpening) {
  Save s = SeenProfile(5);
  s.coins = 250;
  Start(s);
  OpenCollection();
  Back();
  UserData& profile = *menu().GetUserData();
  auto unlocked = std::make_shared<StringList>(*profile.GetUnlockedGames());
  auto locked = std::make_shared<StringList>(*profile.GetLockedGames());
  unlocked->Add("Snake");
  locked->Remove("Snake");
  ASSERT_TRUE(menu().BuyGames(100, unlocked, locked));
  EXPECT_EQ(page().Records()[21].Title, "Snake") << "a hidden page is not rebuilt";
  OpenCollection();
  const std::vector<std::string> titles = Titles();
  ASSERT_EQ(titles.size(), 30u);
  EXPECT_EQ(titles[7], "Snake");
  EXPECT_EQ(titles[8], "Turnip Farmer");
  EXPECT_EQ(titles[9], "Boxing");
  EXPECT_FALSE(page().Records()[7].Locked);
  EXPECT_EQ(page().Records()[7].Index, 8);
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "Snake"), 1);
  EXPECT_EQ(TextAt(kCounter), "9 / 30");
  EXPECT_EQ(OnDisk().coins, 150);
}

TEST_F(CollectionFixture, PressingACellScrollsItToRestAtTheSelectionPoint) {
  Start(SeenProfile(5));
  OpenCollection();
  ASSERT_NE(CellOf(1), nullptr);
  CollectionScrollCell* second = CellOf(1);
  // The neighbour to the right of the middle: a tap on it brings it to the middle, easing.
  tw->Tap({kMiddle.x + kNeighbour, kMiddle.y});
  EXPECT_TRUE(controller().isMoving());
  tw->AdvanceSeconds(0.2f);
  EXPECT_GT(controller().position(), 0.5f);
  EXPECT_LT(controller().position(), 1.f);
  tw->AdvanceSeconds(0.3f);
  EXPECT_FALSE(controller().isMoving());
  EXPECT_FLOAT_EQ(controller().position(), 1.f);
  EXPECT_EQ(controller().currentIndex(), 1);
  ASSERT_EQ(CellOf(1), second) << "the cell that was pressed is the one at rest";
  EXPECT_FLOAT_EQ(second->Position(), 0.5f);
  // Nothing marks the cell at rest: every card has the same backing.
  for (GameObject* go : recycler().cells()) {
    if (!go->activeInHierarchy()) continue;
    EXPECT_EQ(go->transform().Find("Card")->gameObject().GetComponent<Image>()->color,
              Color::FromBytes(255, 255, 255, CollectionScrollCell::kBackingAlpha));
  }
  // A press on the middle cell leaves it where it is.
  tw->Tap(kMiddle);
  tw->AdvanceSeconds(0.5f);
  EXPECT_FLOAT_EQ(controller().position(), 1.f);
}

// The wheel steps a whole cell a notch; a drag follows the pointer and settles on a cell; across the
// whole list a fixed handful of cells is reused, all of them there since the menu was built.
TEST_F(CollectionFixture, TheWheelAndADragMoveTheCarouselWithAFixedSetOfCells) {
  Start(SeenProfile(5));
  const size_t made = recycler().cells().size();
  EXPECT_GE(made, 5u);
  EXPECT_LE(made, 8u);
  OpenCollection();
  tw->Wheel(kMiddle, {0.f, -2.f});
  tw->AdvanceSeconds(0.5f);
  EXPECT_FLOAT_EQ(controller().position(), 2.f);
  EXPECT_EQ(CellOf(2)->ShownTitle(), "Crossing");

  // Two neighbours' distance to the left, in small steps: two cells on.
  tw->PointerDown(kMiddle);
  tw->StepFrames(1);
  for (int i = 1; i <= 20; ++i) {
    tw->PointerMove({kMiddle.x - 0.1f * static_cast<float>(i) * kNeighbour, kMiddle.y});
    tw->StepFrames(1);
  }
  EXPECT_NEAR(controller().position(), 4.f, 0.1f) << "the cards follow the pointer";
  tw->StepFrames(10);
  tw->PointerUp({kMiddle.x - 2.f * kNeighbour, kMiddle.y});
  tw->AdvanceSeconds(3.f);
  EXPECT_FALSE(controller().isMoving());
  EXPECT_FLOAT_EQ(controller().position(), 4.f);

  tw->Wheel(kMiddle, {0.f, -40.f});
  tw->AdvanceSeconds(0.5f);
  EXPECT_FLOAT_EQ(controller().position(), 29.f);
  EXPECT_EQ(CellOf(29)->ShownTitle(), "Volleyball");
  EXPECT_EQ(recycler().cells().size(), made);
  // Leaving and coming back starts at the first game again.
  Back();
  OpenCollection();
  EXPECT_FLOAT_EQ(controller().position(), 0.f);
  EXPECT_EQ(CellOf(0)->ShownTitle(), "Archery");
}

}  // namespace
}  // namespace qv
