/*
 * Runs the shop page's claw machine, which sells a random locked game for coins, and fills the
 * pop-up that shows the cartridge won. While the page idles, Update keeps one sweep of the claw
 * going. A press of the spin button settles the purchase through the menu first, and a second
 * routine then plays the grab and the drop and opens the pop-up. The two routines share the claw,
 * so the sweep is stopped before the spin moves it, and clawMoving stays set until the spin ends.
 * Sorted profile lists must be held before a spin is accepted.
 */
#include "frontend/menu/shop_page.h"

#include <cmath>

#include "core/profile/user_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/menu/menu_logic.h"

namespace qv {

namespace {

Vector2 Flat(const Vector3& v) { return {v.x, v.y}; }

// Keeps the depth, so moving a piece in the plane never changes its z.
void SetFlat(Transform& t, Vector2 p) { t.localPosition = {p.x, p.y, t.localPosition.z}; }

void SetPair(const Ref<Text>& text, const Ref<Text>& fill, const std::string& value) {
  if (Text* t = text.Get()) t->text = value;
  if (Text* t = fill.Get()) t->text = value;
}

}  // namespace

ShopPageScr::ShopPageScr() {
  // The spin button reaches it by this name, up its parent chain.
  ExposeMethod("ChooseNewGame", [this] { ChooseNewGame(); });
}

void ShopPageScr::Awake() {
  Transform& self = transform();
  if (Transform* t = self.Find("SlotMachine")) slotMachineObj = &t->gameObject();
  if (Transform* t = self.Find("SlotMachine/Claw")) {
    clawObj = &t->gameObject();
    clawImage = t->gameObject().GetComponent<Image>();
    // Both cartridges are children of the claw: their positions are relative to it and they travel
    // with it.
    if (Transform* w = t->Find("WonCartridge")) wonCartridge = &w->gameObject();
    if (Transform* d = t->Find("DropCartridge")) dropCartridge = &d->gameObject();
  }
  if (Transform* t = self.Find("SpinButton")) buyGameButton = t->gameObject().GetComponentInChildren<Button>(true);
  unlockedText = self.FindComponent<Text>("Unlocked");
  unlockedFill = self.FindComponent<Text>("Unlocked/Fill");
  clawSprites = Resources::LoadAll<Sprite>(kClawFolder);
}

MenuLogic* ShopPageScr::Menu() const {
  GameObject* ml = GameObject::Find(MenuLogic::kObjectName);
  return ml ? ml->GetComponent<MenuLogic>() : nullptr;
}

void ShopPageScr::OnEnable() {
  // Routines stopped by hiding the page never reach their own resets, so both flags are cleared
  // here. A clawMoving left set would keep Update from starting the sweep again.
  clawMoving = false;
  purchasingGame = false;
  PutAtRest();
  // Only once the first start has found the profile: before it, the wait below takes the lists.
  if (userData.Get()) TakeLists();
  UpdatePurchasable();
}

void ShopPageScr::OnDisable() {
  // Hiding the page ends both routines; nothing of a spin is left to finish (it was saved at the press).
  StopAllRoutines();
  moveClawCR = {};
  purchasingGameCR = {};
}

void ShopPageScr::Start() {
  if (MenuLogic* menu = Menu()) userData = menu->GetUserData();
  StartRoutine(WaitForData());
}

Routine ShopPageScr::WaitForData() {
  while (!userData.Get() || !userData->IsLoaded()) {
    co_await NextFrame();
    if (!userData.Get())
      if (MenuLogic* menu = Menu()) userData = menu->GetUserData();
  }
  TakeLists();
  UpdatePurchasable();
}

void ShopPageScr::TakeLists() {
  UserData* profile = userData.Get();
  if (!profile || !profile->IsLoaded()) return;
  unlockedGames = profile->GetUnlockedGames();
  lockedGames = profile->GetLockedGames();
  // Both lists are held or neither, since the count and the draw need the pair.
  if (!unlockedGames || !lockedGames) {
    unlockedGames.reset();
    lockedGames.reset();
    return;
  }
  // The profile's own lists, sorted in place: it writes them in this order from now on.
  unlockedGames->Sort();
  lockedGames->Sort();
  ShowUnlocked();
}

void ShopPageScr::ShowUnlocked() {
  if (!HasLists()) return;
  // A win moves one title between the lists, so the total stays the same: 3 unlocked and 9 locked
  // show "3/12", and after a win "4/12".
  const size_t total = unlockedGames->size() + lockedGames->size();
  SetPair(unlockedText, unlockedFill, Str("Games unlocked:\n", unlockedGames->size(), "/", total));
}

void ShopPageScr::UpdatePurchasable() {
  Button* button = buyGameButton.Get();
  const MenuLogic* menu = Menu();
  if (!button || !menu) return;
  // Until the lists arrive, the coins alone decide. A running spin plays no part here;
  // ChooseNewGame itself turns down a second press.
  const bool wanted = menu->CanAfford(kSpinPrice) && (!HasLists() || !lockedGames->empty());
  if (button->interactable() != wanted) button->SetInteractable(wanted);
}

void ShopPageScr::Update() {
  // The flag is also set all through a spin, which keeps a second sweep from pulling at the claw.
  if (clawMoving) return;
  clawMoving = true;
  moveClawCR = StartRoutine(MoveClaw());
}

Routine ShopPageScr::MoveClaw() {
  clawMoving = true;
  float t = 0.f;
  while (clawMoving) {
    t += Time::deltaTime * clawSpeed / 3.f;
    // Folded back and forth into [0, 2]: left end, right end, left end again every 4.
    float p = std::fmod(t, 4.f);
    // At t = 3, p folds to 1 and the claw is at x = 0 on its way back; at t = 5 the remainder is
    // 1, so it is at x = 0 again, heading right.
    if (p > 2.f) p = 4.f - p;
    if (GameObject* claw = clawObj.Get()) SetFlat(claw->transform(), {p - 1.f, kClawY});
    co_await NextFrame();
  }
  moveClawCR = {};
}

void ShopPageScr::ChooseNewGame() {
  MenuLogic* menu = Menu();
  if (!menu || !menu->CanAfford(kSpinPrice) || purchasingGame || !HasLists() || lockedGames->empty()) return;
  // Draw the win and write it with the coins at once; the claw then only shows what is saved.
  const std::string title = (*lockedGames)[static_cast<size_t>(Random::Range(0, lockedGames->Count()))];
  // Work is done on copies, so a purchase the menu refuses leaves the page's lists as they were.
  auto newUnlocked = std::make_shared<StringList>(*unlockedGames);
  auto newLocked = std::make_shared<StringList>(*lockedGames);
  newUnlocked->Add(title);
  newLocked->Remove(title);
  if (!menu->BuyGames(kSpinPrice, newUnlocked, newLocked)) return;
  unlockedGames = std::move(newUnlocked);
  lockedGames = std::move(newLocked);
  // Kept in a member because the routine looks the game up only after the animation, many frames
  // later.
  wonTitle = title;
  Debug::Log(Str("Shop: won ", title, " for ", kSpinPrice, " coins, ", menu->UserCoins(), " left"));
  purchasingGame = true;
  purchasingGameCR = StartRoutine(PurchaseNewGame());
  menu->DisableMenuButtons();
}

// Ends on exact equality, which works because MoveTowards returns the target itself once it is
// within a step. The transform is held by reference across frames and must outlive the walk.
Routine ShopPageScr::MoveToward(Transform& t, Vector2 target, float speed) {
  while (Flat(t.localPosition) != target) {
    SetFlat(t, Vector2::MoveTowards(Flat(t.localPosition), target, speed * Time::deltaTime));
    co_await NextFrame();
  }
}

Routine ShopPageScr::PurchaseNewGame() {
  co_await NextFrame();
  // Without this the sweep would go on writing the claw's position against the moves below.
  // clawMoving stays true, so Update starts no new one.
  StopRoutine(moveClawCR);
  moveClawCR = {};
  GameObject* claw = clawObj.Get();
  GameObject* won = wonCartridge.Get();
  GameObject* drop = dropCartridge.Get();
  // If a piece is missing, only the animation is skipped; the win is still shown and the flags are
  // still cleared.
  if (claw && won && drop) {
    Transform& ct = claw->transform();
    co_await MoveToward(ct, {0.f, kClawY}, clawSpeed);
    // Down into the case, and up again with a cartridge.
    float h = ClawLength();
    while (h < kReachedLength) {
      // The clamp lands exactly on the limit. Counting in h rather than reading the length back
      // lets the loop end even without a claw image.
      h = std::min(kReachedLength, h + clawSpeed * Time::deltaTime);
      SetClawLength(h);
      co_await NextFrame();
    }
    won->SetActive(true);
    Transform& wt = won->transform();
    while (h > kRestLength) {
      h = std::max(kRestLength, h - clawSpeed * Time::deltaTime);
      SetClawLength(h);
      SetFlat(wt, Vector2::MoveTowards(Flat(wt.localPosition), {0.f, kHeldY}, clawSpeed * Time::deltaTime));
      co_await NextFrame();
    }
    co_await MoveToward(ct, {kChuteX, kClawY}, clawSpeed);
    // Over the chute: the claw opens and the cartridge falls.
    drop->SetActive(true);
    won->SetActive(false);
    // Already hidden, the held cartridge goes back down to where the next spin picks it up.
    SetFlat(wt, {wt.localPosition.x, kWonRestY});
    SetClawSprite(kOpenSprite);
    Transform& dt = drop->transform();
    while (dt.localPosition.y > kDropEndY) {
      SetFlat(dt, Vector2::MoveTowards(Flat(dt.localPosition), {0.f, kDropEndY}, 2.f * clawSpeed * Time::deltaTime));
      co_await NextFrame();
    }
    SetClawSprite(kRestSprite);
  }
  if (const Utilities::GameInfo* entry = Utilities::FindGame(wonTitle))
    if (MenuLogic* menu = Menu()) menu->OpenWonGameMenu(*entry);
  // The lists changed at the press, but the label keeps the old count until the claw has
  // delivered.
  ShowUnlocked();
  if (claw && drop) {
    drop->SetActive(false);
    SetFlat(drop->transform(), {drop->transform().localPosition.x, kHeldY});
    co_await MoveToward(claw->transform(), {kLeftX, kClawY}, clawSpeed);
  }
  // Lets Update begin a fresh sweep, which starts from the left end because its t starts at 0.
  clawMoving = false;
  purchasingGame = false;
  purchasingGameCR = {};
}

void ShopPageScr::PutAtRest() {
  if (GameObject* won = wonCartridge.Get()) {
    won->SetActive(false);
    SetFlat(won->transform(), {won->transform().localPosition.x, kWonRestY});
  }
  if (GameObject* drop = dropCartridge.Get()) {
    drop->SetActive(false);
    SetFlat(drop->transform(), {drop->transform().localPosition.x, kHeldY});
  }
  SetClawSprite(kRestSprite);
  // A spin cut short may have left the claw reaching down.
  if (ClawLength() > kRestLength) SetClawLength(kRestLength);
}

Vector2 ShopPageScr::ClawPosition() const {
  const GameObject* claw = clawObj.Get();
  return claw ? Flat(claw->transform().localPosition) : Vector2{};
}

float ShopPageScr::ClawLength() const {
  const Image* image = clawImage.Get();
  const RectTransform* rt = image ? image->rectTransform() : nullptr;
  return rt ? rt->sizeDelta.y : 0.f;
}

// Only the height varies; kClawWidth is written each time because sizeDelta is set whole.
void ShopPageScr::SetClawLength(float h) {
  Image* image = clawImage.Get();
  if (RectTransform* rt = image ? image->rectTransform() : nullptr) rt->sizeDelta = {kClawWidth, h};
}

void ShopPageScr::SetClawSprite(int index) {
  // An index past the loaded sprites leaves the picture as it is; a negative one must not be
  // passed.
  if (Image* image = clawImage.Get(); image && index < static_cast<int>(clawSprites.size()))
    image->sprite = clawSprites[static_cast<size_t>(index)];
}

// ---- The won-cartridge pop-up.

void NewCartMenuScr::Awake() {
  Transform& self = transform();
  cartObj = self.FindComponent<Image>("Cart");
  gameTitle = self.FindComponent<Text>("TitleText");
  gameTitleFill = self.FindComponent<Text>("TitleText/Fill");
}

void NewCartMenuScr::SetGameInfo(const Utilities::GameInfo& info) {
  // The sprite is found by the game's title, so each cartridge picture must be stored under
  // exactly that name.
  if (Image* cart = cartObj.Get()) cart->sprite = Resources::Load<Sprite>(ShopPageScr::kCartridgeFolder + info.GetTitle());
  SetPair(gameTitle, gameTitleFill, info.GetTitle());
}

}  // namespace qv
