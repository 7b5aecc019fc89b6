// The platform's generic list of strings as its binary formatter sees it: the items, the length of the
// backing array (capacity) and the modification count. Both counters move exactly as that list's do,
// because both are written into every save file and peers compare the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class StringList {
 public:
  /// The platform refuses arrays longer than this; growth stops here.
  static constexpr int32_t kMaxCapacity = 0x7FEFFFFF;
  /// The capacity of the first backing array an empty list grows to.
  static constexpr int32_t kFirstCapacity = 4;

  /// A new empty list: capacity 0, version 0.
  StringList() = default;
  /// A list made from a collection (the platform's constructor taking a collection of known count):
  /// capacity equals the count and the version stays 0.
  explicit StringList(std::vector<std::string> items);
  /// A new empty list with a backing array of the given length.
  static StringList WithCapacity(int32_t capacity);
  /// A list exactly as a stream holds it; the caller has checked size <= capacity.
  static StringList FromParts(std::vector<std::string> items, int32_t capacity, int32_t version);

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  int32_t Capacity() const { return capacity_; }
  int32_t Version() const { return version_; }
  const std::vector<std::string>& Items() const { return items_; }
  const std::string& operator[](size_t index) const { return items_[index]; }
  std::vector<std::string>::const_iterator begin() const { return items_.begin(); }
  std::vector<std::string>::const_iterator end() const { return items_.end(); }

  bool Contains(std::string_view item) const { return IndexOf(item) >= 0; }
  /// The first index holding item, or -1.
  int32_t IndexOf(std::string_view item) const;

  // Every change below counts one modification, as the platform's list does; an index out of range
  // is a bug (asserts) and changes nothing.
  void Add(std::string item);
  void Insert(size_t index, std::string item);
  void Set(size_t index, std::string item);
  void RemoveAt(size_t index);
  /// Removes the first equal item; counts a modification only when one was found.
  bool Remove(std::string_view item);
  /// Empties the list and keeps its backing array.
  void Clear();
  /// Sorts by ordinal order of the UTF-8 bytes, which for the catalogue titles is the platform's
  /// default string order too.
  void Sort();

  bool operator==(const StringList&) const = default;

 private:
  void Touch();
  void EnsureCapacity(int64_t minimum);

  std::vector<std::string> items_;
  int32_t capacity_ = 0;
  int32_t version_ = 0;
};

}  // namespace qv
