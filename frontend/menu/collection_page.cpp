/*
 * Turns the profile's unlocked and locked title lists into one vector of cell records and shows it
 * in a recycling carousel. The page waits until the profile is loaded, sorts the lists, builds the
 * records and hands them to the carousel, which shares their ownership. The carousel gives the
 * scroll view callbacks that make, fill and place cells by item number. A press goes from a cell's
 * button through the shared context back to the carousel, which scrolls to that item.
 */
#include "frontend/menu/collection_page.h"

#include <string_view>

#include "core/catalogue/utilities.h"
#include "core/profile/user_data.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/recycling_scroll_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_position_controller.h"
#include "engine/ui/text.h"
#include "frontend/menu/menu_logic.h"

namespace qv {

namespace {

constexpr std::string_view kCartridgeFolder = "Sprites/Cartridges/";

// Keeps a text and its fill showing the same string; either may be missing.
void SetPair(const Ref<Text>& text, const Ref<Text>& fill, const std::string& value) {
  if (Text* t = text.Get()) t->text = value;
  if (Text* t = fill.Get()) t->text = value;
}

// Static, so that a reference to it stays valid when Data() or Records() has no list to return.
const std::vector<CollectionCellData>& NoRecords() {
  static const std::vector<CollectionCellData> none;
  return none;
}

}  // namespace

// ---- One cell.

CollectionScrollCell::CollectionScrollCell() : scrollHash(StringToHash(kScrollState)) {}

void CollectionScrollCell::Awake() {
  Transform& self = transform();
  image = self.FindComponent<Image>("Card");
  cartridge = self.FindComponent<Image>("Card/Cartridge");
  title = self.FindComponent<Text>("Card/Title");
  titleFill = self.FindComponent<Text>("Card/Title/Fill");
  body = self.FindComponent<Text>("Card/Body");
  bodyFill = self.FindComponent<Text>("Card/Body/Fill");
  index = self.FindComponent<Text>("Card/Index");
  indexFill = self.FindComponent<Text>("Card/Index/Fill");
  button = self.FindComponent<Button>("Card");
  animator = gameObject().GetComponent<Animator>();
  if (auto* rt = gameObject().GetComponent<RectTransform>()) {
    // Anchors on opposite corners with no offset and no extra size make the cell exactly as large
    // as its parent.
    rt->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rt->anchoredPosition = {};
    rt->sizeDelta = {};
  }
  UpdatePosition(0.f);
  if (Button* b = button.Get()) {
    // The listener holds a Ref and checks it, so a press after the cell is gone does nothing.
    Ref<CollectionScrollCell> me(this);
    b->onClick.AddListener([me] {
      if (CollectionScrollCell* cell = me.Get()) cell->OnPressedCell();
    });
  }
}

void CollectionScrollCell::SetTexts(const std::string& titleStr, const std::string& bodyStr, const std::string& place) {
  SetPair(title, titleFill, titleStr);
  SetPair(body, bodyFill, bodyStr);
  SetPair(index, indexFill, place);
}

void CollectionScrollCell::UpdateContent(const CollectionCellData& data) {
  // An owned game's title doubles as its picture's file name: "Foo" loads
  // "Sprites/Cartridges/Foo". Locked games share one picture.
  if (Image* pic = cartridge.Get())
    pic->sprite = Resources::Load<Sprite>(data.Locked ? std::string(kLockedSprite)
                                                      : std::string(kCartridgeFolder) + data.Title);
  SetTexts(data.Title, data.Body, std::to_string(data.Index));
  if (context)
    if (Image* back = image.Get()) back->color = Color::FromBytes(255, 255, 255, kBackingAlpha);
}

// A recycled cell still holds its previous item's picture and texts, so an item without a record
// has to overwrite them.
void CollectionScrollCell::Clear() {
  if (Image* pic = cartridge.Get()) pic->sprite = Resources::Load<Sprite>(kLockedSprite);
  SetTexts("", "", "");
}

void CollectionScrollCell::UpdatePosition(float position) {
  position_ = position;
  if (Animator* a = animator.Get()) {
    // The position serves as the clip's start point: 0.5 shows the pose halfway through.
    a->Play(scrollHash, 0, position);
    // Held: the clip's frame at that point is the cell's place, size and look.
    a->speed = 0.f;
  }
}

void CollectionScrollCell::OnPressedCell() {
  if (context && context->OnPressedCell) context->OnPressedCell(*this);
}

const std::string& CollectionScrollCell::ShownTitle() const {
  static const std::string none;
  const Text* t = titleFill.Get();
  return t ? t->text : none;
}

// ---- The carousel.

void CollectionScrollView::Awake() {
  view = gameObject().GetComponent<RecyclingScrollView>();
  controller = gameObject().GetComponent<ScrollPositionController>();
  RecyclingScrollView* v = view.Get();
  ScrollPositionController* c = controller.Get();
  // Without both parts no callback is bound and no context made; a list given later is stored but
  // not shown.
  if (!v || !c) {
    Debug::LogWarning(Str("CollectionScrollView on \"", gameObject().name, "\" needs a scroll view and its controller"));
    return;
  }
  context = std::make_shared<CollectionScrollContext>();
  Ref<CollectionScrollView> self(this);
  // Cells share ownership of the context and can hold it longer than the carousel lives, hence the
  // Ref instead of a plain pointer.
  context->OnPressedCell = [self](CollectionScrollCell& cell) {
    if (CollectionScrollView* me = self.Get()) me->OnPressedCell(cell);
  };
  // The callbacks are bound before the warm-up at the end of this method, which needs them to make
  // and fill its cells.
  v->makeCell = [self](Transform& content) -> GameObject* {
    CollectionScrollView* me = self.Get();
    GameObject* made = me ? Instantiate(kCellTemplate, &content) : nullptr;
    if (!made) return nullptr;
    if (auto* cell = made->GetComponent<CollectionScrollCell>()) cell->SetContext(me->context);
    return made;
  };
  v->fillCell = [self](GameObject& cell, int item) {
    if (CollectionScrollView* me = self.Get()) me->FillCell(cell, item);
  };
  v->placeCell = [](GameObject& cell, float position) {
    if (auto* shown = cell.GetComponent<CollectionScrollCell>()) shown->UpdatePosition(position);
  };
  c->onCameToRest.AddListener([self](int item) {
    if (CollectionScrollView* me = self.Get()) me->CellSelected(item);
  });
  // Every cell the span can hold at once is shown at a place in the middle of a full list.
  v->SetItemCount(kWarmItems);
  // Item 15 of 30 has neighbours on both sides. No list has arrived yet, so FillCell clears these
  // cells.
  c->SetPosition(static_cast<float>(kWarmItems / 2));
}

void CollectionScrollView::FillCell(GameObject& cell, int item) {
  auto* c = cell.GetComponent<CollectionScrollCell>();
  if (!c) return;
  const std::vector<CollectionCellData>& data = Data();
  if (item >= 0 && static_cast<size_t>(item) < data.size()) {
    c->UpdateContent(data[static_cast<size_t>(item)]);
  } else {
    c->Clear();
  }
}

ScrollPositionController* CollectionScrollView::Controller() const { return controller.Get(); }
RecyclingScrollView* CollectionScrollView::View() const { return view.Get(); }

const std::vector<CollectionCellData>& CollectionScrollView::Data() const { return items ? *items : NoRecords(); }

// The new list is stored before the item count changes, so a cell filled during that call already
// reads the new records.
void CollectionScrollView::UpdateData(std::shared_ptr<const std::vector<CollectionCellData>> data) {
  items = std::move(data);
  RecyclingScrollView* v = view.Get();
  ScrollPositionController* c = controller.Get();
  if (!v || !c) return;
  v->SetItemCount(static_cast<int>(Data().size()));
  // The first list jumps from the warm-up's item 15 straight to 0; later lists skip this and glide
  // back through RefreshView.
  if (!built) c->SetPosition(0.f);
  built = true;
  RefreshView();
}

void CollectionScrollView::RefreshView() {
  if (ScrollPositionController* c = controller.Get()) c->ScrollTo(0, kScrollDuration);
  // The same item numbers may now stand for other records, so the visible cells are refilled as
  // well as scrolled.
  Redraw();
}

void CollectionScrollView::OnPressedCell(CollectionScrollCell& cell) {
  RecyclingScrollView* v = view.Get();
  ScrollPositionController* c = controller.Get();
  if (!v || !c) return;
  // Cells are reused for different items, so the item is asked for at the press; a negative answer
  // means there is nothing to scroll to.
  const int item = v->ItemOfCell(cell.gameObject());
  if (item < 0) return;
  c->ScrollTo(item, kScrollDuration);
  Redraw();
}

void CollectionScrollView::CellSelected(int cellIndex) {
  const std::vector<CollectionCellData>& data = Data();
  // An index without a record skips only the log line; the cells are still redrawn.
  if (cellIndex >= 0 && static_cast<size_t>(cellIndex) < data.size())
    Debug::Log(Str("Collection: ", data[static_cast<size_t>(cellIndex)].Title, " at the selection point"));
  Redraw();
}

void CollectionScrollView::Redraw() {
  if (RecyclingScrollView* v = view.Get()) v->Refresh();
}

// ---- The page.

void CollectionPageScr::Awake() {
  if (GameObject* ml = GameObject::Find(MenuLogic::kObjectName)) userData = ml->GetComponent<UserData>();
  FindParts();
  StartRoutine(WaitForData());
}

void CollectionPageScr::FindParts() {
  Transform& self = transform();
  unlockedText = self.FindComponent<Text>("Unlocked");
  unlockedFill = self.FindComponent<Text>("Unlocked/Fill");
  scrollView = self.FindComponent<CollectionScrollView>("ScrollView");
}

Routine CollectionPageScr::WaitForData() {
  // Checks once a frame, and looks for the profile again as long as the reference is empty.
  while (!userData.Get() || !userData->IsLoaded()) {
    co_await NextFrame();
    if (!userData.Get())
      if (GameObject* ml = GameObject::Find(MenuLogic::kObjectName)) userData = ml->GetComponent<UserData>();
  }
  if (TakeLists()) InitScroller();
}

// Does not wait: while the profile is not loaded the page stays as it is.
void CollectionPageScr::RefreshCollection() {
  FindParts();
  if (!userData.Get())
    if (GameObject* ml = GameObject::Find(MenuLogic::kObjectName)) userData = ml->GetComponent<UserData>();
  if (TakeLists()) InitScroller();
}

// True only when both lists are present, which InitScroller relies on because it dereferences them
// unchecked.
bool CollectionPageScr::TakeLists() {
  UserData* profile = userData.Get();
  if (!profile || !profile->IsLoaded()) return false;
  unlockedGames = profile->GetUnlockedGames();
  lockedGames = profile->GetLockedGames();
  if (!unlockedGames || !lockedGames) return false;
  // The profile's own lists, sorted in place: it writes them in this order from now on.
  unlockedGames->Sort();
  lockedGames->Sort();
  return true;
}

// With 2 owned and 3 locked titles, all in the catalogue, the owned take places 1 and 2, the
// locked 3 to 5, and the text reads "2 / 5". An unknown title uses up no place and is not counted.
void CollectionPageScr::InitScroller() {
  auto built = std::make_shared<std::vector<CollectionCellData>>();
  built->reserve(unlockedGames->size() + lockedGames->size());
  std::string owned;
  // Places count the cells shown: a title the catalogue does not know (the profile keeps to the
  // catalogue, so only a damaged list) is left out rather than shown as a hole.
  const auto add = [&](const std::string& title, bool locked) {
    const Utilities::GameInfo* entry = Utilities::FindGame(title);
    if (!entry) return;
    const int32_t place = static_cast<int32_t>(built->size()) + 1;
    built->push_back({entry->GetTitle(), locked ? kLockedBody : entry->GetTutorial(), locked, place});
    if (!locked) owned += (owned.empty() ? "" : ", ") + entry->GetTitle();
  };
  for (const std::string& title : *unlockedGames) add(title, false);
  // Taken between the two loops, when only owned games have been added.
  const size_t unlockedShown = built->size();
  for (const std::string& title : *lockedGames) add(title, true);
  SetPair(unlockedText, unlockedFill, Str(unlockedShown, " / ", built->size()));
  Debug::Log(Str("Collection: ", unlockedShown, " / ", built->size(), " (", owned, ")"));
  // Copied before the move below empties the pointer. Page and carousel then share one vector, and
  // each rebuild makes a new one instead of changing what the carousel is reading.
  records = built;
  if (CollectionScrollView* view = scrollView.Get()) view->UpdateData(std::move(built));
}

const std::vector<CollectionCellData>& CollectionPageScr::Records() const { return records ? *records : NoRecords(); }

}  // namespace qv
