#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/ui/recycling_scroll_view.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_position_controller.h"
#include "engine/ui/ui_test_support.h"

namespace qv::ui_testing {
namespace {

// A horizontal carousel 300 x 100 at the centre of the 400 x 300 screen (pointer x 50..350,
// y 100..200), items 60 wide: an interval of 0.2 of the span, the selected item in the middle.
class ScrollView : public UiFixture {
 protected:
  ScrollView() {
    Canvas* canvas = MakeCanvas();
    viewport = MakeImage(&canvas->gameObject(), {}, {300.f, 100.f}, Color::black(), "ScrollView");
    GameObject& go = viewport->gameObject();
    go.AddComponent<RectMask2D>();
    controller = go.AddComponent<ScrollPositionController>();
    controller->axis = ScrollAxis::Horizontal;
    view = go.AddComponent<RecyclingScrollView>();
    view->itemSize = 60.f;
    view->makeCell = [this](Transform& content) {
      ++made;
      Button* cell = MakeButton(&content.gameObject(), {}, {50.f, 80.f}, "Cell");
      Ref<Button> ref(cell);
      cell->onClick.AddListener([this, ref] { pressedItems.push_back(view->ItemOfCell(ref->gameObject())); });
      return &cell->gameObject();
    };
    view->fillCell = [this](GameObject&, int index) { filled.push_back(index); };
    controller->onPositionChanged.AddListener([this](float p) { positions.push_back(p); });
    controller->onCameToRest.AddListener([this](int i) { rests.push_back(i); });
    tw.StepFrames(1);
  }

  // The items shown now, by the cells' places on screen from left to right.
  std::vector<int> ShownItems() {
    std::vector<std::pair<float, int>> byX;
    for (GameObject* cell : view->cells())
      if (cell->activeSelf()) byX.push_back({cell->transform().position().x, view->ItemOfCell(*cell)});
    std::sort(byX.begin(), byX.end());
    std::vector<int> out;
    for (auto& [x, item] : byX) out.push_back(item);
    return out;
  }

  Image* viewport = nullptr;
  ScrollPositionController* controller = nullptr;
  RecyclingScrollView* view = nullptr;
  int made = 0;
  std::vector<int> filled;
  std::vector<float> positions;
  std::vector<int> rests;
  std::vector<int> pressedItems;
};

TEST_F(ScrollView, ShowsTheItemsAroundThePositionWithAFewCells) {
  view->SetItemCount(100);
  EXPECT_FLOAT_EQ(view->effectiveCellInterval(), 0.2f);
  // Places 0.5, 0.7, 0.9 and 1.1 (the margin); nothing before the first item.
  EXPECT_EQ(ShownItems(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3}));
  // Item 0 sits at the middle of the viewport.
  EXPECT_NEAR(view->cells()[0]->transform().position().x, 200.f, 1e-3f);

  controller->SetPosition(10.f);
  EXPECT_EQ(ShownItems(), (std::vector<int>{7, 8, 9, 10, 11, 12, 13}));
  EXPECT_LE(made, 8);
}

TEST_F(ScrollView, ScrollingToAnItemRecyclesCellsAndComesToRestThere) {
  view->SetItemCount(100);
  filled.clear();
  controller->ScrollTo(50, 0.4f);
  tw.AdvanceSeconds(0.2f);
  EXPECT_GT(controller->position(), 25.f);  // eases out: most of the way in half the time
  EXPECT_LT(controller->position(), 50.f);
  EXPECT_TRUE(rests.empty());
  tw.AdvanceSeconds(0.3f);
  EXPECT_FLOAT_EQ(controller->position(), 50.f);
  EXPECT_EQ(rests, std::vector<int>{50});
  EXPECT_EQ(ShownItems(), (std::vector<int>{47, 48, 49, 50, 51, 52, 53}));
  EXPECT_LE(made, 8);
  // Positions were reported on the way, rising to the target.
  ASSERT_GE(positions.size(), 10u);
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  EXPECT_FLOAT_EQ(positions.back(), 50.f);
  // Cells were filled only as new items came in, never twice in a row for one item.
  const std::set<int> unique(filled.begin(), filled.end());
  EXPECT_EQ(unique.size(), filled.size());
  EXPECT_TRUE(unique.count(50));
  tw.StepFrames(10);
  EXPECT_EQ(rests.size(), 1u);  // at rest, nothing more happens
}

TEST_F(ScrollView, PositionsStayWithinTheItemsUnlessLooping) {
  view->SetItemCount(5);
  controller->ScrollTo(9, 0.f);
  EXPECT_FLOAT_EQ(controller->position(), 4.f);
  EXPECT_EQ(rests.back(), 4);
  controller->SetPosition(-3.f);
  EXPECT_FLOAT_EQ(controller->position(), 0.f);

  controller->loop = true;
  controller->SetPosition(-1.f);
  EXPECT_EQ(controller->currentIndex(), 4);
  EXPECT_EQ(ShownItems(), (std::vector<int>{1, 2, 3, 4, 0, 1, 2}));
  view->SetItemCount(0);
  EXPECT_TRUE(ShownItems().empty());
}

TEST_F(ScrollView, ADragScrollsSnapsToAnItemAndPressesNoCell) {
  view->SetItemCount(20);
  // Down on the middle cell, then 150 pixels to the left in small steps: half the viewport, 2.5 items.
  tw.PointerDown({200.f, 150.f});
  tw.StepFrames(1);
  for (int i = 1; i <= 10; ++i) {
    tw.PointerMove({200.f - 15.f * static_cast<float>(i), 150.f});
    tw.StepFrames(1);
  }
  EXPECT_TRUE(controller->dragging());
  EXPECT_NEAR(controller->position(), 2.5f, 0.05f);
  tw.PointerUp({50.f, 150.f});
  tw.AdvanceSeconds(3.f);
  EXPECT_FALSE(controller->isMoving());
  EXPECT_EQ(controller->position(), std::round(controller->position()));
  EXPECT_GE(controller->position(), 3.f);  // coasting carries it on a little
  ASSERT_EQ(rests.size(), 1u);
  EXPECT_EQ(rests[0], static_cast<int>(controller->position()));
  EXPECT_TRUE(pressedItems.empty());

  // A tap on a cell presses it; the carousel does not move.
  const float before = controller->position();
  tw.Tap({200.f, 150.f});
  EXPECT_EQ(pressedItems, std::vector<int>{static_cast<int>(before)});
  EXPECT_EQ(controller->position(), before);
}

// One notch toward the player brings the next item to the middle, easing there rather than jumping;
// quick notches add up from where the move is headed; the ends hold; a wheel beside the view does nothing.
TEST_F(ScrollView, TheMouseWheelOverTheViewEasesOnByWholeItems) {
  view->SetItemCount(10);
  tw.Wheel({200.f, 150.f}, {0.f, -1.f});
  tw.StepFrames(1);
  EXPECT_TRUE(controller->isMoving());
  EXPECT_GT(controller->position(), 0.f);
  EXPECT_LT(controller->position(), 1.f) << "it eases, not jumps";
  tw.Wheel({200.f, 150.f}, {0.f, -1.f});
  tw.StepFrames(1);
  tw.AdvanceSeconds(0.5f);
  EXPECT_FLOAT_EQ(controller->position(), 2.f);
  EXPECT_EQ(rests, std::vector<int>{2});

  tw.Wheel({200.f, 150.f}, {0.f, 1.f});  // away from the player: back one
  tw.AdvanceSeconds(0.5f);
  EXPECT_FLOAT_EQ(controller->position(), 1.f);
  tw.Wheel({200.f, 150.f}, {0.f, 30.f});
  tw.AdvanceSeconds(0.5f);
  EXPECT_FLOAT_EQ(controller->position(), 0.f) << "held at the first item";
  const size_t restsAtEnd = rests.size();
  tw.Wheel({200.f, 150.f}, {0.f, 1.f});
  tw.AdvanceSeconds(0.5f);
  EXPECT_EQ(rests.size(), restsAtEnd) << "nothing moves at an end, so nothing comes to rest again";

  tw.Wheel({200.f, 30.f}, {0.f, -3.f});  // below the view
  tw.AdvanceSeconds(0.5f);
  EXPECT_FLOAT_EQ(controller->position(), 0.f);
  EXPECT_TRUE(pressedItems.empty());
}

TEST_F(ScrollView, CellsOutsideTheViewportAreClippedAndCannotBePressed) {
  view->SetItemCount(20);
  controller->SetPosition(5.f);
  const DrawList& list = Draw();
  for (const DrawQuad& q : list.quads) {
    ASSERT_TRUE(q.clip.has_value());
    EXPECT_EQ(*q.clip, (ScreenRect{50.f, 100.f, 350.f, 200.f}));
  }
  // Item 8 sits at 0.5 + 3 * 0.2 = 1.1 of the span: x = 50 + 330, past the viewport's edge.
  tw.Tap({378.f, 150.f});
  EXPECT_TRUE(pressedItems.empty());
}

TEST_F(ScrollView, ACustomPlacementGetsEachCellsPlaceInTheSpan) {
  std::vector<float> places;
  view->placeCell = [&](GameObject&, float t) { places.push_back(t); };
  view->SetItemCount(3);
  std::sort(places.begin(), places.end());
  ASSERT_EQ(places.size(), 3u);
  EXPECT_NEAR(places[0], 0.5f, 1e-5f);
  EXPECT_NEAR(places[1], 0.7f, 1e-5f);
  EXPECT_NEAR(places[2], 0.9f, 1e-5f);
}

TEST_F(ScrollView, RefreshFillsTheVisibleCellsAgain) {
  view->SetItemCount(10);
  filled.clear();
  view->Refresh();
  std::sort(filled.begin(), filled.end());
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(made, 4);
}

}  // namespace
}  // namespace qv::ui_testing
