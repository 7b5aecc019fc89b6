/*
 * Builds the object trees of the game-over overlay and of the pop-up canvas out of the shared
 * widgets. BuildGameOverScreen lays a dimmed root over its canvas, puts two pages on one panel
 * with the second hidden, and hangs the coin and energy bars under the same root. BuildPopupCanvas
 * makes a canvas of its own with three inactive pop-ups. Both call RegisterOverlayArt before they
 * make a picture, and each button gets its GameButton action as it is made. The shared button
 * positions count from the canvas centre, so those on a page go through OnPage first.
 */
#include "core/overlay/overlay_layout.h"

#include "core/buttons/game_button.h"
#include "core/overlay/energy_bg.h"
#include "core/overlay/energy_shop_menu.h"
#include "core/overlay/overlay_art.h"
#include "core/overlay/overlay_widgets.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"

namespace qv {

namespace {

using namespace overlay_art;
using namespace overlay_layout;
using namespace widgets;

// Centred at kMainPageCentre, the page covers y from -280 to 200 on the canvas, and what is placed
// on it has to fit in that span.
const Vector2 kPageSize{640.f, 480.f};
const Vector2 kWideButton{340.f, 96.f};
// Two of these stand side by side at x -135 and 135, covering -255 to -15 and 15 to 255, which
// leaves a gap of 30.
const Vector2 kHalfButton{240.f, 88.f};

/// A hidden pop-up: a dimmed backdrop that takes every press meant for what lies under it, and a panel.
GameObject* Popup(GameObject* canvas, const std::string& name, Vector2 panelSize) {
  Image* dim = CreateImage(name, canvas, UiRect::Fill(), nullptr, kDim);
  GameObject* popup = &dim->gameObject();
  Picture("Panel", popup, UiRect::Centered({}, panelSize), kPanel, kPanelColour, true);
  // The backdrop is the pop-up object itself, so this one switch hides the panel and also whatever
  // the caller adds under it afterwards.
  popup->SetActive(false);
  return popup;
}

// Turns a canvas position into one on a page. It holds because both pages fill the main page,
// whose centre is kMainPageCentre: kCollectButton {-135, -210} becomes {-135, -170}.
Vector2 OnPage(Vector2 canvasPoint) { return canvasPoint - kMainPageCentre; }

// Texts and pictures are given straight in page coordinates, from -240 to 240 in y; only the
// button positions shared through the header are converted.
void BuildPageOne(GameObject* page) {
  Pair(page, "ScoreText", "Fill", UiRect::Centered({0.f, 108.f}, {600.f, 70.f}), "Score: 0", 54, Color::white());
  // Colours the dark twin of the high score banner, not its white face; a colour text that does
  // not parse falls back to the usual shadow.
  const Color textCol = ParseHtmlColor(EnergyBG::kTextColour).value_or(kShadow);
  // The banner and the leaderboard line show only for a new high score.
  Pair(page, "NewScore", "Fill", UiRect::Centered({0.f, 60.f}, {600.f, 44.f}), "NEW HIGH SCORE!", 32, Color::white(),
       textCol)
      ->gameObject()
      .SetActive(false);
  // The holder stays active and only the text in it starts hidden, so the text can be shown
  // without touching its parent.
  GameObject* holder = CreateUiObject("ScoreHolder", page, UiRect::Centered({0.f, 26.f}, {600.f, 36.f}));
  Pair(holder, "SubmittingScores", "Fill", UiRect::Centered({}, {600.f, 36.f}), EnergyBG::kSubmitting, 24, kLightBlue)
      ->gameObject()
      .SetActive(false);
  Pair(page, "CoinFoundText", "Fill", UiRect::Centered({0.f, -14.f}, {600.f, 40.f}), EnergyBG::kCoinsCaption, 28,
       kLightBlue);
  // The coin ends at x -38 and the amount's box starts at -20. The amount is aligned left, so a
  // longer number grows away from the coin.
  GameObject* coins = CreateUiObject("CoinHolder", page, UiRect::Centered({0.f, -76.f}, {320.f, 84.f}));
  Picture("Coin", coins, UiRect::Centered({-70.f, 0.f}, {64.f, 64.f}), kCoin, Color::white());
  Pair(coins, "CoinAmount", "CoinAmountFill", UiRect::Centered({70.f, 0.f}, {180.f, 76.f}), "0", 60, kYellow, kShadow,
       TextAnchor::MiddleLeft);

  FaceButton(page, "CollectButton", OnPage(kCollectButton), kHalfButton, kGreen, "Collect", 36,
             &GameButton::CollectGameCoins);
  // The button's own label stays empty because the face is shared by a picture on the left and a
  // separate label set off to the right.
  Button* ad = FaceButton(page, "AdButton", OnPage(kAdButton), kHalfButton, kBlue, "", 30,
                          &GameButton::WatchAdDoubleCoins);
  GameObject* adObj = &ad->gameObject();
  Picture("Video", adObj, UiRect::Centered({-72.f, 2.f}, {62.f, 62.f}), kVideo, Color::white());
  Label("Label", adObj, UiRect::Centered({28.f, 0.f}, {150.f, 60.f}), "x2 coins", 30, Color::white(),
        TextAnchor::MiddleCenter);
}

void BuildPageTwo(GameObject* page) {
  Pair(page, "Caption", "Fill", UiRect::Centered({0.f, 100.f}, {600.f, 50.f}), "One more go costs one energy", 30,
       kLightBlue);
  Button* again = FaceButton(page, "PlayAgainButton", OnPage(kPlayAgainButton), kWideButton, kGreen, "Play again", 42,
                             &GameButton::PlayAgain);
  // Relies on the button's label being a child named "Text". Moving it 20 units left makes room
  // for the bolt, which covers x from 106 to 154 on a face that ends at 170.
  again->transform().Find("Text")->localPosition.x = -20.f;
  Picture("Bolt", &again->gameObject(), UiRect::Centered({130.f, 0.f}, {48.f, 48.f}), kBolt, Color::white());
  // On the page this button covers y from -147 to -63. The share buttons below start at -163, so
  // the two rows stay 16 units apart.
  FaceButton(page, "MenuButton", OnPage(kMenuButton), {300.f, 84.f}, kPlum, "Menu", 36, &GameButton::GameReturnToMenu);
  // A picture of this screen for a friend: handed to the share sheet, no reward.
  FaceButton(page, "FacebookShareButton", OnPage({-125.f, -235.f}), {230.f, 64.f}, kBlue, "Share: Facebook", 24,
             &GameButton::GameFacebookShare);
  FaceButton(page, "TwitterShareButton", OnPage({125.f, -235.f}), {230.f, 64.f}, kTeal, "Share: Twitter", 24,
             &GameButton::GameTwitterShare);
}

}  // namespace

// The amount goes to CreateTextPair directly because Pair would set PairShape::Child; here the
// shape and the face's name keep their defaults.
void BuildCoinBar(GameObject* bars) {
  // Anchored to the top left corner, so the bar keeps its distance from that corner whatever the
  // size of `bars`.
  GameObject* bar = CreateUiObject("CoinBar", bars, UiRect::At({0.f, 1.f}, {170.f, -48.f}, {280.f, 64.f}));
  Picture("Back", bar, UiRect::Fill(), kPanel, kBarColour, true);
  Picture("Coin", bar, UiRect::Centered({-100.f, 0.f}, {50.f, 50.f}), kCoin, Color::white());
  // Beside each other, not one under the other, unlike the overlay's other pairs.
  CreateTextPair(bar, {.name = "MainText",
                       .rect = UiRect::Centered({30.f, 0.f}, {180.f, 56.f}),
                       .text = "0",
                       .fontSize = 36,
                       .alignment = TextAnchor::MiddleLeft,
                       .colour = kShadow,
                       .fillColour = kYellow,
                       .shadow = kShadowOffset.x,
                       .behind = PairBehind::Text,
                       .overflow = HorizontalWrapMode::Overflow});
}

// Like BuildCoinBar, this does not register the overlay art itself; BuildGameOverScreen does so
// before it calls either.
void BuildEnergyBar(GameObject* bars) {
  GameObject* bar = CreateUiObject("EnergyBar", bars, UiRect::At({1.f, 1.f}, {-200.f, -48.f}, {320.f, 64.f}));
  Picture("Back", bar, UiRect::Fill(), kPanel, kBarColour, true);
  Picture("Bolt", bar, UiRect::Centered({-128.f, 0.f}, {52.f, 52.f}), kBolt, Color::white());
  constexpr float kBarLeft = -85.f;
  constexpr float kBarWidth = 200.f;
  // The fill runs from -85 to 115, so its middle is at 15. The trough shares that middle and is 6
  // wider, which leaves a rim of 3 at each end.
  Picture("Trough", bar, UiRect::Centered({kBarLeft + kBarWidth * 0.5f, 0.f}, {kBarWidth + 6.f, 36.f}), kPanel,
          kTroughColour, true);
  // Scaled across from its left end as energy changes.
  UiRect sq{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.5f}, {kBarLeft, 0.f}, {kBarWidth, 30.f}};
  // The pivot {0, 0.5} puts kBarLeft at the left edge instead of the middle. At an x scale of 0.6
  // the fill covers 120 units, from -85 to 35, and its left end has not moved.
  Picture("EnergySq", bar, sq, nullptr, kYellow);
  Pair(bar, "EnergyText", "EnergyTextFill", UiRect::Centered({kBarLeft + kBarWidth * 0.5f, 0.f}, {kBarWidth, 40.f}),
       "5/5", 28, Color::white());
  // Centred under the trough at x 15. Its top is at -35 and the bar's bottom at -32, so it hangs 3
  // units below the bar.
  GameObject* drop = CreateUiObject("DropDown", bar, UiRect::Centered({15.f, -58.f}, {200.f, 46.f}));
  Picture("Back", drop, UiRect::Fill(), kPanel, kBarColour, true);
  Pair(drop, "TimeText", "TimeTextFill", UiRect::Centered({}, {190.f, 40.f}), "20:00", 28, kLightBlue);
}

GameObject* BuildEnergyShopPopup(GameObject* canvas) {
  RegisterOverlayArt();
  GameObject* shop = widgets::Popup(canvas, "EnergyShop", kEnergyShopPanel, "ENERGY SHOP", kEnergyShopCentre);
  // Children of the shop are placed from the middle of the full-screen backdrop, not of the panel,
  // so kEnergyShopCentre is not added to their positions.
  Message(shop, {0.f, 80.f}, {680.f, 70.f}, "A run costs one energy; one comes back every 20 minutes.", 26);

  // The stored refills and the button that uses one.
  GameObject* stored =
      CreateUiObject("CoinHorizontal", shop, UiRect::Centered({0.f, kEnergyShopUse.y}, {680.f, 100.f}));
  Picture("RefillIcon", stored, UiRect::Centered({-290.f, 0.f}, {76.f, 76.f}), kRefill, Color::white());
  Pair(stored, "Caption", "Fill", UiRect::Centered({-150.f, 0.f}, {200.f, 50.f}), "Refills", 34, Color::white(),
       kShadow, TextAnchor::MiddleLeft);
  Pair(stored, "RefillAmount", "RefillAmountFill", UiRect::Centered({-10.f, 0.f}, {110.f, 70.f}), "0", 56, kYellow);
  // The row already stands at the height of kEnergyShopUse, so only its x is used here; adding y
  // again would lower the button by another 10.
  GameObject* use = CreateUiObject("CoinButton", stored, UiRect::Centered({kEnergyShopUse.x, 0.f}, {220.f, 84.f}));
  FaceButton(use, "UseButton", {}, {220.f, 84.f}, kGreen, "Fill up", 32, &GameButton::RefillEnergy);

  // Buying one more for coins, and the video for energy; each button three levels under the shop.
  GameObject* buy = CreateUiObject("BuyOneRefill", shop, UiRect::Centered(kEnergyShopBuy, {300.f, 96.f}));
  Button* buyButton =
      FaceButton(CreateUiObject("Offer", buy, UiRect::Fill()), "BuyButton", {}, {300.f, 96.f}, kOrange, "", 30,
                 &GameButton::BuyOneRefill);
  GameObject* b = &buyButton->gameObject();
  Picture("Refill", b, UiRect::Centered({-110.f, 0.f}, {56.f, 56.f}), kRefill, Color::white());
  Label("Label", b, UiRect::Centered({-25.f, 0.f}, {110.f, 50.f}), "+1", 34, Color::white());
  Picture("Coin", b, UiRect::Centered({45.f, 0.f}, {44.f, 44.f}), kCoin, Color::white());
  // The price is read from the menu's constant, so the label follows when that constant changes.
  Label("Price", b, UiRect::Centered({105.f, 0.f}, {80.f, 50.f}), std::to_string(EnergyShopMenu::kRefillPrice), 34,
        kYellow);

  GameObject* watch = CreateUiObject("WatchOneRefill", shop, UiRect::Centered(kEnergyShopVideo, {300.f, 96.f}));
  Button* watchButton = FaceButton(CreateUiObject("Offer", watch, UiRect::Fill()), "WatchButton", {}, {300.f, 96.f},
                                   kBlue, "", 30, &GameButton::WatchAdForEnergy);
  GameObject* w = &watchButton->gameObject();
  Picture("Video", w, UiRect::Centered({-95.f, 2.f}, {60.f, 60.f}), kVideo, Color::white());
  Label("Label", w, UiRect::Centered({30.f, 0.f}, {190.f, 50.f}), "+2 energy", 32, Color::white());

  FaceButton(shop, "CloseButton", kEnergyShopClose, {240.f, 80.f}, kPlum, "Close", 34, &GameButton::CloseEnergyShop);
  // Added last, when the children are in place and the shop is already inactive.
  shop->AddComponent<EnergyShopMenu>();
  return shop;
}

void BuildGameOverScreen(GameObject& overCanvas) {
  RegisterOverlayArt();
  Image* dim = CreateImage("GameOver", &overCanvas, UiRect::Fill(), nullptr, kDim);
  GameObject* over = &dim->gameObject();

  GameObject* main = CreateUiObject("MainPage", over, UiRect::Centered(kMainPageCentre, kPageSize));
  Picture("Panel", main, UiRect::Fill(), kPanel, kPanelColour, true);
  // The title belongs to the main page and not to either numbered page, so it stays while the
  // pages change.
  Pair(main, "Title", "Fill", UiRect::Centered({0.f, 190.f}, {600.f, 70.f}), "GAME OVER", 58, kYellow);
  BuildPageOne(CreateUiObject("Page1", main, UiRect::Fill()));
  GameObject* two = CreateUiObject("Page2", main, UiRect::Fill());
  BuildPageTwo(two);
  two->SetActive(false);

  // The bars hang from the full-screen root and not from the panel, so their corner anchors mean
  // the corners of the screen, and hiding "GameOver" hides them too.
  GameObject* bars = CreateUiObject("BarButtons", over, UiRect::Fill());
  BuildCoinBar(bars);
  BuildEnergyBar(bars);
}

void BuildPopupCanvas(const std::string& sortingLayer, int sortingOrder) {
  RegisterOverlayArt();
  Canvas* canvas = CreateOverlayCanvas("PopupCanvas", nullptr, sortingLayer, sortingOrder);
  GameObject* root = &canvas->gameObject();

  BuildEnergyShopPopup(root);

  // This pop-up has a message and no button, so nothing on it lets the player close it.
  GameObject* back = Popup(root, "MenuReturn", {520.f, 180.f});
  Pair(back, "MessageText", "Fill", UiRect::Centered({}, {480.f, 60.f}), "Returning to menu...", 38, Color::white());

  GameObject* prompt = Popup(root, "SignInPrompt", {640.f, 360.f});
  Pair(prompt, "Title", "Fill", UiRect::Centered({0.f, 125.f}, {600.f, 60.f}), "NEW HIGH SCORE!", 42, kYellow);
  Text* message = Pair(prompt, "MessageText", "Fill", UiRect::Centered({0.f, 25.f}, {560.f, 120.f}),
                       EnergyBG::kSignInOffer, 28, Color::white());
  // Pair makes both texts overflow sideways, so wrapping has to be set after it to keep the offer
  // inside its 560 wide box.
  WrapPair(message);
  FaceButton(prompt, "SignInButton", kSignInButton, {240.f, 84.f}, kGreen, "Sign in", 34,
             &GameButton::SignInAndSubmit);
  FaceButton(prompt, "NoThanksButton", kNoThanksButton, {240.f, 84.f}, kPlum, "No thanks", 34,
             &GameButton::CancelSignInScorePrompt);
}


}  // namespace qv
