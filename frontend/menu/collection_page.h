// The collection page: every game of the catalogue as a cartridge in a carousel that the player
// scrolls by the wheel, a drag or a press on a cell; the owned games first (alphabetical, each with
// its how-to-play line and picture), then the locked ones, each cell with its place from 1; and the
// count of owned games. The page is built afresh from the profile at every opening, so a data reset,
// a cloud load or a game won in the shop shows at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/routine/routine.h"
#include "nrbf/string_list.h"

namespace qv {

class Animator;
class Button;
class Image;
class RecyclingScrollView;
class ScrollPositionController;
class Text;
class UserData;

/// What one cell shows.
struct CollectionCellData {
  std::string Title;
  /// The how-to-play line, or "??????" for a locked game.
  std::string Body;
  bool Locked = false;
  /// The place in the carousel, from 1.
  int32_t Index = 0;
};

class CollectionScrollCell;

/// Shared by every cell of one carousel.
struct CollectionScrollContext {
  std::function<void(CollectionScrollCell&)> OnPressedCell;
};

/// One recycled cell: the card with its cartridge picture, title, body and place, laid along the
/// carousel by the animation state "scroll" sampled at the cell's place in the visible span.
class CollectionScrollCell final : public Component {
 public:
  static constexpr const char* kScrollState = "scroll";
  static constexpr const char* kLockedSprite = "Sprites/Cartridges/Locked";
  /// The backing card's colour, white at this alpha of 255.
  static constexpr uint8_t kBackingAlpha = 77;

  CollectionScrollCell();
  /// Finds its parts, fills its parent, takes its place at position 0 and binds its button.
  void Awake() override;

  void SetContext(std::shared_ptr<CollectionScrollContext> shared) { context = std::move(shared); }
  void UpdateContent(const CollectionCellData& data);
  /// Shows nothing (no record for this item yet).
  void Clear();
  /// `position` 0 to 1 across the visible span (the selection point at its middle).
  void UpdatePosition(float position);
  void OnPressedCell();

  // ---- Read by tests.
  const std::string& ShownTitle() const;
  float Position() const { return position_; }

 private:
  void SetTexts(const std::string& title, const std::string& body, const std::string& place);

  Ref<Text> title, titleFill, body, bodyFill, index, indexFill;
  Ref<Image> cartridge, image;
  Ref<Button> button;
  Ref<Animator> animator;
  std::shared_ptr<CollectionScrollContext> context;
  int scrollHash;
  float position_ = 0.f;
};

/// The carousel on "ScrollView": a recycling scroll view over a list of records, its position
/// controller beside it, and the cell template it makes cells from.
class CollectionScrollView final : public Component {
 public:
  static constexpr float kScrollDuration = 0.4f;
  static constexpr const char* kCellTemplate = "Prefabs/UI/CollectionCell";
  /// Enough places to make every cell the carousel can show at once; cells made here exist when the
  /// menu records its pages' colours for the fades and its buttons for the pop-ups.
  static constexpr int kWarmItems = 30;

  void Awake() override;

  /// Takes the list (shared, not copied), scrolls to the first item and redraws the visible cells.
  void UpdateData(std::shared_ptr<const std::vector<CollectionCellData>> data);
  /// Scrolls to the first item and redraws the visible cells.
  void RefreshView();

  // ---- Read by tests.
  const std::vector<CollectionCellData>& Data() const;
  ScrollPositionController* Controller() const;
  RecyclingScrollView* View() const;

 private:
  void OnPressedCell(CollectionScrollCell& cell);
  void CellSelected(int cellIndex);
  void Redraw();
  void FillCell(GameObject& cell, int item);

  Ref<RecyclingScrollView> view;
  Ref<ScrollPositionController> controller;
  std::shared_ptr<CollectionScrollContext> context;
  std::shared_ptr<const std::vector<CollectionCellData>> items;
  /// The warm-up left the carousel away from the first item; the first list starts there at once.
  bool built = false;
};

/// The page's component on "CollectionPage".
class CollectionPageScr final : public Component {
 public:
  static constexpr const char* kLockedBody = "??????";

  void Awake() override;
  /// Rebuilds the page from the profile's current lists; the menu calls it at every opening.
  void RefreshCollection();

  // ---- Read by tests.
  const std::vector<CollectionCellData>& Records() const;

 private:
  void FindParts();
  bool TakeLists();
  void InitScroller();
  Routine WaitForData();

  Ref<UserData> userData;
  std::shared_ptr<StringList> unlockedGames, lockedGames;
  Ref<Text> unlockedText, unlockedFill;
  Ref<CollectionScrollView> scrollView;
  std::shared_ptr<const std::vector<CollectionCellData>> records;
};

}  // namespace qv
