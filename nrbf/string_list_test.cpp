/*
 * Pins down the capacity and version a StringList reports after each way of building and changing
 * it, next to the items themselves. The expected numbers are exact, so a different growth rule or
 * an extra or lost Touch fails here even when the items come out right. Lookup by value and the
 * wrap of the version are covered last.
 */
#include "nrbf/string_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace qv {
namespace {

TEST(StringListTest, BackingArrayGrowsToFourThenDoubles) {
  struct Step {
    int adds;
    int32_t capacity;
  };
  // The pairs sit on both sides of each growth: the 5th add finds 4 slots full and doubles to 8,
  // the 9th gives 16, the 17th 32 and the 33rd 64.
  const Step steps[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 32}, {30, 32}, {33, 64}};
  for (const Step& step : steps) {
    StringList list;
    for (int i = 0; i < step.adds; ++i) list.Add("t" + std::to_string(i));
    EXPECT_EQ(list.Capacity(), step.capacity) << step.adds << " adds";
    EXPECT_EQ(list.Version(), step.adds) << step.adds << " adds";
    EXPECT_EQ(list.Count(), step.adds);
  }
}

TEST(StringListTest, ListFromCollectionIsExactlyAsLargeAndUntouched) {
  StringList list(std::vector<std::string>{"a", "b", "c"});
  EXPECT_EQ(list.Capacity(), 3);
  EXPECT_EQ(list.Version(), 0);
  list.Add("d");
  // The full array of 3 doubles to 6; the first capacity of 4 applies only when growing from 0.
  EXPECT_EQ(list.Capacity(), 6);
  EXPECT_EQ(list.Version(), 1);
  EXPECT_EQ(StringList(std::vector<std::string>{}).Capacity(), 0);
}

TEST(StringListTest, GivenCapacityDoublesWhenFull) {
  StringList list = StringList::WithCapacity(5);
  for (int i = 0; i < 6; ++i) list.Add("x");
  // Five adds fit the given array; the sixth doubles 5 to 10.
  EXPECT_EQ(list.Capacity(), 10);
  EXPECT_EQ(StringList::WithCapacity(0).Capacity(), 0);
}

TEST(StringListTest, EveryChangeCountsOneModificationAndShrinkingKeepsTheArray) {
  StringList list;
  for (const char* title : {"Duel", "Archery", "Fishing", "Crossing", "PaperBoy"}) list.Add(title);
  ASSERT_EQ(list.Version(), 5);
  list.Insert(0, "Pong");
  EXPECT_EQ(list.Version(), 6);
  list.Set(1, "Snake");
  EXPECT_EQ(list.Version(), 7);
  // The list is now Pong, Snake, Archery, Fishing, Crossing, PaperBoy, so this drops Archery.
  list.RemoveAt(2);
  EXPECT_EQ(list.Version(), 8);
  EXPECT_TRUE(list.Remove("Fishing"));
  EXPECT_EQ(list.Version(), 9);
  EXPECT_FALSE(list.Remove("Fishing"));
  EXPECT_EQ(list.Version(), 9) << "a remove that finds nothing changes nothing";
  list.Sort();
  EXPECT_EQ(list.Version(), 10);
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"Crossing", "PaperBoy", "Pong", "Snake"}));
  // The fifth add raised the capacity from 4 to 8, and the sixth item still fitted.
  EXPECT_EQ(list.Capacity(), 8);
  list.Clear();
  EXPECT_EQ(list.Version(), 11);
  EXPECT_EQ(list.Capacity(), 8) << "clearing keeps the backing array";
  list.Clear();
  list.Sort();
  EXPECT_EQ(list.Version(), 13) << "clearing or sorting an empty list still counts";
}

TEST(StringListTest, ModificationCountWrapsLikeA32BitInt) {
  // FromParts sets the version directly, so one Add is enough to reach the wrap.
  StringList list = StringList::FromParts({"a"}, 4, INT_MAX);
  list.Add("b");
  EXPECT_EQ(list.Version(), INT_MIN);
}

TEST(StringListTest, FindsTitlesByValue) {
  StringList list(std::vector<std::string>{"Duel", "Pong", "Duel"});
  EXPECT_EQ(list.IndexOf("Duel"), 0);
  EXPECT_EQ(list.IndexOf("Pong"), 1);
  EXPECT_EQ(list.IndexOf("Snake"), -1);
  EXPECT_TRUE(list.Contains("Pong"));
  EXPECT_TRUE(list.Remove("Duel"));
  // Only the first Duel goes; the later duplicate stays.
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"Pong", "Duel"}));
}

}  // namespace
}  // namespace qv
