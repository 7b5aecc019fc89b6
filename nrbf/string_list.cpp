/*
 * Keeps the capacity and version as plain numbers beside a vector that manages its own storage, so
 * capacity_ says nothing about what the vector has really allocated. Add and Insert raise
 * capacity_ through EnsureCapacity before the vector grows, which keeps the item count within it.
 * A change ends in one call of Touch, and that call alone moves the version.
 */
#include "nrbf/string_list.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace qv {

StringList::StringList(std::vector<std::string> items)
    : items_(std::move(items)), capacity_(static_cast<int32_t>(items_.size())) {}

StringList StringList::WithCapacity(int32_t capacity) {
  assert(capacity >= 0);
  StringList list;
  list.capacity_ = std::clamp(capacity, 0, kMaxCapacity);
  return list;
}

StringList StringList::FromParts(std::vector<std::string> items, int32_t capacity, int32_t version) {
  assert(capacity >= 0 && items.size() <= static_cast<size_t>(capacity));
  StringList list;
  list.items_ = std::move(items);
  list.capacity_ = capacity;
  list.version_ = version;
  return list;
}

int32_t StringList::IndexOf(std::string_view item) const {
  auto found = std::find(items_.begin(), items_.end(), item);
  return found == items_.end() ? -1 : static_cast<int32_t>(found - items_.begin());
}

void StringList::Add(std::string item) {
  EnsureCapacity(static_cast<int64_t>(items_.size()) + 1);
  items_.push_back(std::move(item));
  Touch();
}

void StringList::Insert(size_t index, std::string item) {
  assert(index <= items_.size());
  // An index equal to the size is allowed and appends. The check repeats the assert because NDEBUG
  // builds drop asserts.
  if (index > items_.size()) return;
  EnsureCapacity(static_cast<int64_t>(items_.size()) + 1);
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  Touch();
}

void StringList::Set(size_t index, std::string item) {
  assert(index < items_.size());
  if (index >= items_.size()) return;
  items_[index] = std::move(item);
  Touch();
}

void StringList::RemoveAt(size_t index) {
  assert(index < items_.size());
  if (index >= items_.size()) return;
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  Touch();
}

bool StringList::Remove(std::string_view item) {
  int32_t index = IndexOf(item);
  if (index < 0) return false;
  // RemoveAt counts the modification; a Touch here would count it twice.
  RemoveAt(static_cast<size_t>(index));
  return true;
}

void StringList::Clear() {
  items_.clear();
  Touch();
}

void StringList::Sort() {
  std::sort(items_.begin(), items_.end());
  Touch();
}

// Adds in unsigned arithmetic because signed overflow is undefined: INT32_MAX becomes INT32_MIN.
void StringList::Touch() {
  // The platform's counter is a plain 32-bit int that wraps.
  version_ = static_cast<int32_t>(static_cast<uint32_t>(version_) + 1u);
}

void StringList::EnsureCapacity(int64_t minimum) {
  if (capacity_ >= minimum) return;
  // Doubles in 64 bits, since a capacity of 2^30 or more would overflow int32_t. A full list of 5
  // that needs 6 gets 10.
  int64_t grown = capacity_ == 0 ? kFirstCapacity : int64_t{capacity_} * 2;
  grown = std::min<int64_t>(grown, kMaxCapacity);
  grown = std::max(grown, minimum);
  capacity_ = static_cast<int32_t>(std::min<int64_t>(grown, INT32_MAX));
}

}  // namespace qv
