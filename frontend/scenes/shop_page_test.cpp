// The shop page's claw machine: the idle swing, a spin's price and win written together at the press,
// the counter, the spin button's rule, and the page taken up afresh each time it is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/catalogue/utilities.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "frontend/menu/shop_page.h"
#include "frontend/scenes/menu_test_support.h"

namespace qv {
namespace {

constexpr const char* kShopPage = "Canvas/ShopPage";
constexpr const char* kSpin = "Canvas/ShopPage/SpinButton";
constexpr const char* kUnlocked = "Canvas/ShopPage/Unlocked/Fill";
constexpr const char* kNewCart = "PopupCanvas/NewCartMenu";

struct ShopFixture : MenuFixture {
  static Save WithCoins(int coins) {
    Save s = SeenProfile(5);
    s.coins = coins;
    return s;
  }
  /// Every title but `keep` unlocked.
  static Save AllButOne(const std::string& keep, int coins) {
    Save s = WithCoins(coins);
    s.unlockedGames = StringList();
    for (const auto& g : Utilities::overallGameInfo())
      if (g.GetTitle() != keep) s.unlockedGames.Add(g.GetTitle());
    return s;
  }
  static ShopPageScr& shop() { return *At(kShopPage)->GetComponent<ShopPageScr>(); }
  void OpenShop() {
    Press(kShopButton);
    ASSERT_TRUE(tw->StepUntil([] { return Shown(kShopPage) && !menu().IsSwitchingPage(); }, 120));
    tw->StepFrames(2);
  }
  void Spin() { Press(kSpin); }
  void FinishSpin() {
    ASSERT_TRUE(tw->StepUntil([] { return Shown(kNewCart); }, 600)) << "the won cartridge is shown";
    Press("PopupCanvas/NewCartMenu/CloseButton");
    ASSERT_TRUE(tw->StepUntil([] { return !shop().PurchasingGame(); }, 600));
    tw->StepFrames(1);
  }
  static bool Has(const StringList& list, const std::string& title) { return list.Contains(title); }
};

TEST_F(ShopFixture, ASpinWritesThePriceAndTheWinAtThePressAndTheClawShowsIt) {
  Start(WithCoins(250));
  OpenShop();
  EXPECT_EQ(TextAt(kUnlocked), "Games unlocked:\n8/30");
  EXPECT_TRUE(ButtonAt(kSpin)->interactable());
  tw->StepFrames(40);
  Shot("shop-at-rest");
  const Save before = OnDisk();
  Spin();
  // Quitting now loses nothing: the file already holds both the coins and the won game.
  const Save atPress = OnDisk();
  EXPECT_EQ(atPress.coins, 150);
  ASSERT_EQ(atPress.unlockedGames.size(), 9u);
  const std::string won = atPress.unlockedGames[8];
  EXPECT_EQ(won, shop().LastWon()) << "the won title stands last";
  EXPECT_FALSE(Has(before.unlockedGames, won)) << "never one already owned";
  ASSERT_NE(Utilities::FindGame(won), nullptr);
  EXPECT_EQ(menu().GetUserData()->GetLockedGames()->size(), 21u);
  EXPECT_FALSE(menu().GetUserData()->GetLockedGames()->Contains(won));
  EXPECT_TRUE(shop().PurchasingGame());
  EXPECT_FALSE(ButtonAt(kSpin)->interactable()) << "the page ignores presses during a spin";
  EXPECT_FALSE(Shown(kNewCart));

  // The claw reaches down for the cartridge, then carries it to the chute.
  ASSERT_TRUE(tw->StepUntil([] { return shop().ClawLength() >= ShopPageScr::kReachedLength; }, 300));
  EXPECT_FLOAT_EQ(shop().ClawPosition().x, 0.f);
  ASSERT_TRUE(tw->StepUntil([] { return Shown("Canvas/ShopPage/SlotMachine/Claw/WonCartridge"); }, 60));
  tw->StepFrames(6);
  Shot("shop-mid-spin");
  ASSERT_TRUE(tw->StepUntil([] { return Shown("Canvas/ShopPage/SlotMachine/Claw/DropCartridge"); }, 300));
  EXPECT_FLOAT_EQ(shop().ClawPosition().x, ShopPageScr::kChuteX);

  ASSERT_TRUE(tw->StepUntil([] { return Shown(kNewCart); }, 300));
  EXPECT_EQ(TextAt("PopupCanvas/NewCartMenu/TitleText/Fill"), won);
  Image* cart = At("PopupCanvas/NewCartMenu/Cart")->GetComponent<Image>();
  ASSERT_NE(cart->sprite, nullptr);
  EXPECT_EQ(cart->sprite, Resources::Load<Sprite>(std::string("Sprites/Cartridges/") + won));
  EXPECT_EQ(TextAt(kUnlocked), "Games unlocked:\n9/30");
  EXPECT_EQ(menu().UserCoins(), 150);
  Shot("shop-won-cartridge");
  Press("PopupCanvas/NewCartMenu/CloseButton");
  ASSERT_TRUE(tw->StepUntil([] { return !shop().PurchasingGame(); }, 600));
  EXPECT_EQ(shop().ClawPosition(), (Vector2{ShopPageScr::kLeftX, ShopPageScr::kClawY})) << "a spin ends at the left";
  EXPECT_FLOAT_EQ(shop().ClawLength(), ShopPageScr::kRestLength);
  EXPECT_FALSE(Shown("Canvas/ShopPage/SlotMachine/Claw/DropCartridge"));

  // A second spin wins another game; the third press finds too few coins.
  Spin();
  FinishSpin();
  const Save after = OnDisk();
  EXPECT_EQ(after.coins, 50);
  ASSERT_EQ(after.unlockedGames.size(), 10u);
  EXPECT_NE(after.unlockedGames[9], won);
  EXPECT_EQ(TextAt(kUnlocked), "Games unlocked:\n10/30");
  EXPECT_FALSE(ButtonAt(kSpin)->interactable());
  shop().ChooseNewGame();
  tw->StepFrames(2);
  EXPECT_FALSE(shop().PurchasingGame());
  EXPECT_EQ(OnDisk().coins, 50);
}

TEST_F(ShopFixture, TheIdleSwingKeepsToItsRangeAndTakesTwoPointFourSeconds) {
  Start(WithCoins(0));
  OpenShop();
  float lo = 10.f, hi = -10.f;
  for (int i = 0; i < 300; ++i) {
    tw->StepFrames(1);
    const Vector2 p = shop().ClawPosition();
    EXPECT_FLOAT_EQ(p.y, ShopPageScr::kClawY);
    lo = std::min(lo, p.x);
    hi = std::max(hi, p.x);
  }
  EXPECT_GE(lo, ShopPageScr::kLeftX);
  EXPECT_LE(hi, ShopPageScr::kRightX);
  EXPECT_LT(lo, -0.95f);
  EXPECT_GT(hi, 0.95f);
  // Half a swing from the left end: the claw is at the right end.
  ShopPageScr& s = shop();
  At(kShopPage)->SetActive(false);
  At(kShopPage)->SetActive(true);
  tw->StepFrames(1);
  const Vector2 start = s.ClawPosition();
  EXPECT_LT(start.x, -0.8f) << "showing the page again starts the swing from the left end";
  tw->StepFrames(static_cast<int>(1.2f / World::kFrameStep) - 1);
  EXPECT_NEAR(s.ClawPosition().x, ShopPageScr::kRightX, 0.1f);
}

TEST_F(ShopFixture, NinetyNineCoinsSpinNothingWhateverTheButtonShows) {
  Start(WithCoins(99));
  OpenShop();
  EXPECT_FALSE(ButtonAt(kSpin)->interactable());
  ButtonAt(kSpin)->SetInteractable(true);
  Spin();
  shop().ChooseNewGame();
  tw->StepFrames(3);
  EXPECT_FALSE(shop().PurchasingGame());
  const Save disk = OnDisk();
  EXPECT_EQ(disk.coins, 99);
  EXPECT_EQ(disk.unlockedGames.size(), 8u);
  EXPECT_FALSE(Shown(kNewCart));
}

TEST_F(ShopFixture, TheLastLockedTitleIsWonAndThenThePressDoesNothing) {
  Start(AllButOne("Snake", 500));
  OpenShop();
  EXPECT_EQ(TextAt(kUnlocked), "Games unlocked:\n29/30");
  Spin();
  EXPECT_EQ(shop().LastWon(), "Snake");
  FinishSpin();
  EXPECT_EQ(TextAt(kUnlocked), "Games unlocked:\n30/30");
  EXPECT_TRUE(menu().GetUserData()->GetLockedGames()->empty());
  EXPECT_FALSE(ButtonAt(kSpin)->interactable()) << "closing the pop-up leaves it off";
  shop().ChooseNewGame();
  tw->StepFrames(2);
  EXPECT_FALSE(shop().PurchasingGame());
  EXPECT_EQ(OnDisk().coins, 400);
  EXPECT_EQ(OnDisk().unlockedGames.size(), 30u);
}

// The spin asks the balance at the press: coins spent on refills a moment before, while the bar still
// counts them down, are gone already; the balance never goes below nothing.
TEST_F(ShopFixture, TheBalanceAtThePressDecidesEvenWhileTheBarCountsDown) {
  Start(WithCoins(150));
  OpenShop();
  ASSERT_TRUE(menu().MakePurchase(80));
  shop().ChooseNewGame();
  tw->StepFrames(2);
  EXPECT_FALSE(shop().PurchasingGame());
  EXPECT_EQ(OnDisk().coins, 70);
  EXPECT_EQ(OnDisk().unlockedGames.size(), 8u);
}

TEST_F(ShopFixture, ExactlyTheSpinsPriceSpinsOnceAndLeavesNothing) {
  Start(WithCoins(100));
  OpenShop();
  Spin();
  EXPECT_EQ(OnDisk().coins, 0);
  shop().ChooseNewGame();
  FinishSpin();
  shop().ChooseNewGame();
  tw->StepFrames(2);
  EXPECT_FALSE(shop().PurchasingGame());
  EXPECT_EQ(OnDisk().coins, 0);
  EXPECT_EQ(OnDisk().unlockedGames.size(), 9u);
  EXPECT_EQ(menu().UserCoins(), 0);
}

// A reset or a cloud load gives the profile new lists; the page shown again takes those, so a spin
// never writes the older pair back.
TEST_F(ShopFixture, ThePageTakesTheProfilesListsAfreshEachTimeItIsShown) {
  Start(WithCoins(300));
  OpenShop();
  Press("Canvas/ShopPage/BackButton");
  ASSERT_TRUE(tw->StepUntil([] { return Shown("Canvas/MainPage") && !menu().IsSwitchingPage(); }, 120));
  UserData& profile = *menu().GetUserData();
  auto unlocked = std::make_shared<StringList>(*profile.GetUnlockedGames());
  auto locked = std::make_shared<StringList>(*profile.GetLockedGames());
  unlocked->Add("Snake");
  locked->Remove("Snake");
  profile.SaveCollection(unlocked, locked);
  OpenShop();
  EXPECT_EQ(TextAt(kUnlocked), "Games unlocked:\n9/30");
  Spin();
  const Save disk = OnDisk();
  ASSERT_EQ(disk.unlockedGames.size(), 10u);
  EXPECT_TRUE(disk.unlockedGames.Contains("Snake"));
  EXPECT_NE(shop().LastWon(), "Snake");
}

// A spin cut short by hiding the page (the pop-up closed while the claw still travels back) leaves a
// machine at rest that spins again when the page is shown.
TEST_F(ShopFixture, ASpinCutShortByHidingThePageLeavesTheMachineUsable) {
  Start(WithCoins(300));
  OpenShop();
  Spin();
  ASSERT_TRUE(tw->StepUntil([] { return Shown("Canvas/ShopPage/SlotMachine/Claw/WonCartridge"); }, 300));
  At(kShopPage)->SetActive(false);
  tw->StepFrames(2);
  At(kShopPage)->SetActive(true);
  tw->StepFrames(1);
  EXPECT_FALSE(shop().PurchasingGame());
  EXPECT_FALSE(Shown("Canvas/ShopPage/SlotMachine/Claw/WonCartridge"));
  EXPECT_FLOAT_EQ(shop().ClawLength(), ShopPageScr::kRestLength);
  EXPECT_EQ(OnDisk().unlockedGames.size(), 9u) << "the cut-short spin's win is kept";
  menu().CancelNewCartMenu();
  shop().ChooseNewGame();
  EXPECT_TRUE(shop().PurchasingGame());
  FinishSpin();
  EXPECT_EQ(OnDisk().coins, 100);
  EXPECT_EQ(OnDisk().unlockedGames.size(), 10u);
}

}  // namespace
}  // namespace qv
