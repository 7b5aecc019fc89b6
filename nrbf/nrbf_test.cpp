/*
 * Checks the NRBF writer and reader against each other and against streams laid out by hand. Round
 * trips feed values to WriteObject and expect ReadObject to give them back, down to float bits,
 * list capacity and version. Hand-built streams start from one valid stream that must equal the
 * writer's output byte for byte; accept and refuse cases then alter its parts and pass the result
 * to the reader. The last tests derive damaged input mechanically, by cutting streams at each
 * length and by changing single bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "nrbf/class_layout.h"
#include "nrbf/reader.h"
#include "nrbf/records.h"
#include "nrbf/writer.h"

namespace qv::nrbf {
namespace {

// A small class with one member of every kind.
constexpr std::array<MemberLayout, 5> kProbeMembers = {{
    {"titles", MemberKind::kStringList},
    {"count", MemberKind::kInt32},
    {"name", MemberKind::kString},
    {"ratio", MemberKind::kSingle},
    {"flag", MemberKind::kBoolean},
}};
constexpr ClassLayout kProbe{"Probe", "Probe.Lib, Version=1.0.0.0", kProbeMembers};

using Bytes = std::vector<uint8_t>;

std::vector<MemberValue> ReadOk(const Bytes& bytes, const ClassLayout& layout = kProbe) {
  Result<std::vector<MemberValue>> values = ReadObject(bytes, layout);
  EXPECT_TRUE(values.Ok()) << values.Message();
  return values.Ok() ? *values : std::vector<MemberValue>{};
}

// The round trip compares floats through their bits: == would reject a NaN that came back intact
// and accept 0.0 in place of -0.0.
uint32_t Bits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

TEST(NrbfRoundTripTest, WriterAndReaderAgreeOnEveryKind) {
  StringList titles;
  const std::string longTitle(300, 'x');  // needs a two-byte length
  for (std::string_view title : {"Archery", "Colour Match", "Archery", "", "Ünïcödé ✓"}) titles.Add(std::string(title));
  titles.Add(longTitle);
  titles.RemoveAt(1);
  struct Case {
    int32_t count;
    std::string name;
    float ratio;
    bool flag;
  };
  // The rows pair the int32 limits with floats that a numeric conversion could alter: negative
  // zero, infinity, NaN and the smallest denormal. The 200-character name is past 127, so its
  // length takes two bytes, while the empty name takes a single zero byte.
  const Case cases[] = {
      {0, "", 0.0f, false},
      {std::numeric_limits<int32_t>::min(), "Archery", -0.0f, true},
      {std::numeric_limits<int32_t>::max(), std::string(200, 'n'), std::numeric_limits<float>::infinity(), false},
      {-1, "-8584032231008920548", std::numeric_limits<float>::quiet_NaN(), true},
      {7, "x", std::numeric_limits<float>::denorm_min(), false},
  };
  for (const Case& c : cases) {
    const std::array<MemberRef, 5> values = {&titles, c.count, std::string_view(c.name), c.ratio, c.flag};
    std::vector<MemberValue> back = ReadOk(WriteObject(kProbe, values));
    ASSERT_EQ(back.size(), 5u);
    EXPECT_EQ(std::get<StringList>(back[0]), titles);
    EXPECT_EQ(std::get<int32_t>(back[1]), c.count);
    EXPECT_EQ(std::get<std::string>(back[2]), c.name);
    EXPECT_EQ(Bits(std::get<float>(back[3])), Bits(c.ratio));
    EXPECT_EQ(std::get<bool>(back[4]), c.flag);
  }
}

TEST(NrbfRoundTripTest, ListKeepsCapacityAndVersionAcrossNullRunsOfEveryForm) {
  // Free slots take no record, ObjectNull, the run with a one-byte count up to 255, then the four-byte.
  struct Case {
    int32_t capacity;
    Bytes tail;  // what stands between the last string and the end record
  };
  // Three strings are added, so the free slots are the capacity minus 3 and the tail has to
  // describe exactly that many nulls. Capacity 258 leaves 255, the most one byte can count; 259
  // leaves 256, which is 00 01 00 00 with the low byte first; 100000 leaves 99997, or 0x1869D,
  // hence 9D 86 01 00.
  const Case cases[] = {
      {3, {}},
      {4, {0x0A}},
      {5, {0x0D, 0x02}},
      {258, {0x0D, 0xFF}},
      {259, {0x0E, 0x00, 0x01, 0x00, 0x00}},
      {100000, {0x0E, 0x9D, 0x86, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    StringList titles = StringList::WithCapacity(c.capacity);
    for (const char* title : {"Duel", "Pong", "Snake"}) titles.Add(title);
    const std::array<MemberRef, 5> values = {&titles, 1, std::string_view("n"), 1.5f, true};
    const Bytes bytes = WriteObject(kProbe, values);
    Bytes expectedEnd = {'S', 'n', 'a', 'k', 'e'};
    expectedEnd.insert(expectedEnd.end(), c.tail.begin(), c.tail.end());
    expectedEnd.push_back(0x0B);
    ASSERT_GE(bytes.size(), expectedEnd.size());
    // The comparison is anchored at the end of the output. Including "Snake" shows that nothing
    // stands between the last string and the null run, which matters for capacity 3, where the
    // tail is empty and the end byte 0x0B follows directly.
    EXPECT_TRUE(std::equal(expectedEnd.begin(), expectedEnd.end(), bytes.end() - static_cast<std::ptrdiff_t>(expectedEnd.size())))
        << c.capacity;
    const StringList back = std::get<StringList>(ReadOk(bytes)[0]);
    EXPECT_EQ(back.Items(), titles.Items());
    EXPECT_EQ(back.Capacity(), c.capacity);
    EXPECT_EQ(back.Version(), 3);
  }
}

TEST(NrbfRoundTripTest, OneListObjectInTwoMembersIsWrittenOnceAndReadTwice) {
  constexpr std::array<MemberLayout, 2> kTwo = {{{"a", MemberKind::kStringList}, {"b", MemberKind::kStringList}}};
  const ClassLayout kPair{"Pair", "L", kTwo};
  StringList shared(std::vector<std::string>{"x"});
  StringList other(std::vector<std::string>{"x", "y"});
  // Passing the same address twice gives two references to one list record, so the output must be
  // shorter than with two lists.
  const Bytes same = WriteObject(kPair, {{&shared, &shared}});
  const Bytes distinct = WriteObject(kPair, {{&shared, &other}});
  EXPECT_LT(same.size(), distinct.size());
  // Both members name the same id, and the reader resolves each on its own, so two equal but
  // separate lists come back.
  std::vector<MemberValue> back = ReadOk(same, kPair);
  EXPECT_EQ(std::get<StringList>(back[0]), shared);
  EXPECT_EQ(std::get<StringList>(back[1]), shared);
  back = ReadOk(distinct, kPair);
  EXPECT_EQ(std::get<StringList>(back[1]), other);
}

// Streams of the probe class built part by part, each part open to change, so that a case can break
// exactly one thing.
struct Item {
  // The first five kinds write whole records, starting with their record byte. The last four write
  // bare fields: four bytes, one byte, a length-prefixed text, or bytes as they stand.
  enum Kind { kString, kRef, kNull, kNull256, kNullMany, kI32, kU8, kText, kRaw } kind;
  int64_t number = 0;  // the string's id, the referenced id, the run length or the value
  std::string text;
};
Item Str(int32_t id, std::string text) { return {Item::kString, id, std::move(text)}; }
Item Ref(int32_t id) { return {Item::kRef, id, ""}; }
Item Null() { return {Item::kNull, 0, ""}; }
Item Nulls256(int count) { return {Item::kNull256, count, ""}; }
Item NullsMany(int32_t count) { return {Item::kNullMany, count, ""}; }
Item I32(int32_t value) { return {Item::kI32, value, ""}; }
Item U8(int value) { return {Item::kU8, value, ""}; }
Item Text(std::string text) { return {Item::kText, 0, std::move(text)}; }
// No length is put in front, so a case can write a length prefix that contradicts the text, or a
// record of its own.
Item Raw(std::string bytes) { return {Item::kRaw, 0, std::move(bytes)}; }

// The parts are held in stream order, and the default values make one valid stream. Ids tie it
// together: 1 is the root, 2 the library, 3 the list, 4 the name, 5 the array, 6 and 7 the two
// titles. A case that changes an id may have to change each place that uses it, or the reader
// stops at the mismatch instead of at the rule under test.
struct Stream {
  std::vector<Item> header = {U8(0), I32(1), I32(-1), I32(1), I32(0)};
  std::vector<Item> library = {U8(12), I32(2), Text("Probe.Lib, Version=1.0.0.0")};
  std::vector<Item> classHead = {U8(5), I32(1), Text("Probe"), I32(5)};
  std::vector<Item> names = {Text("titles"), Text("count"), Text("name"), Text("ratio"), Text("flag")};
  // Type codes follow the names: 3 for the list, 1 for the string, 0 for primitives. `infos` then
  // has an entry for each member except the string, which needs no further data, so it is one
  // shorter than `types`.
  std::vector<Item> types = {U8(3), U8(0), U8(1), U8(0), U8(0)};
  std::vector<Item> infos = {Text(std::string(kStringListTypeName)), U8(8), U8(11), U8(1)};
  std::vector<Item> classLibrary = {I32(2)};
  // 0x3FC00000 holds the bits of 1.5f, written as an integer because the stream stores the float
  // as four raw bytes.
  std::vector<Item> values = {Ref(3), I32(42), Str(4, "name"), I32(0x3FC00000), U8(1)};
  std::vector<Item> listHead = {U8(4), I32(3), Text(std::string(kStringListTypeName)), I32(3)};
  std::vector<Item> listNames = {Text("_items"), Text("_size"), Text("_version")};
  std::vector<Item> listTypes = {U8(6), U8(0), U8(0), U8(8), U8(8)};
  // The size of 2 counts the strings in use, while the array below has length 4; the run of two
  // nulls fills the difference.
  std::vector<Item> listValues = {Ref(5), I32(2), I32(2)};
  std::vector<Item> arrayHead = {U8(17), I32(5), I32(4)};
  std::vector<Item> items = {Str(6, "Duel"), Str(7, "Pong"), Nulls256(2)};
  std::vector<Item> end = {U8(11)};

  Bytes Build() const {
    Bytes out;
    auto i32 = [&out](int64_t v) {
      // Low byte first. Shifting an unsigned copy makes negative numbers come out in two's
      // complement: -1 gives FF FF FF FF.
      for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * k)));
    };
    auto text = [&out](const std::string& s) {
      auto n = static_cast<uint32_t>(s.size());
      // Seven bits per byte, lowest group first, with the top bit set while more follow. The cast
      // to uint8_t drops the bits above the current group. A length of 1048576 becomes 80 80 40:
      // two empty groups, then 64 << 14.
      while (n >= 0x80) {
        out.push_back(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
      }
      out.push_back(static_cast<uint8_t>(n));
      out.insert(out.end(), s.begin(), s.end());
    };
    for (const auto* part : {&header, &library, &classHead, &names, &types, &infos, &classLibrary, &values,
                             &listHead, &listNames, &listTypes, &listValues, &arrayHead, &items, &end}) {
      for (const Item& it : *part) {
        switch (it.kind) {
          case Item::kString: out.push_back(6), i32(it.number), text(it.text); break;
          case Item::kRef: out.push_back(9), i32(it.number); break;
          case Item::kNull: out.push_back(10); break;
          case Item::kNull256: out.push_back(13), out.push_back(static_cast<uint8_t>(it.number)); break;
          case Item::kNullMany: out.push_back(14), i32(it.number); break;
          case Item::kI32: i32(it.number); break;
          case Item::kU8: out.push_back(static_cast<uint8_t>(it.number)); break;
          case Item::kText: text(it.text); break;
          case Item::kRaw: out.insert(out.end(), it.text.begin(), it.text.end()); break;
        }
      }
    }
    return out;
  }
};

StringList StandardTitles() { return StringList::FromParts({"Duel", "Pong"}, 4, 2); }

// Ties the hand-built baseline to real output. Without this equality, a refuse case could pass
// because the baseline itself was malformed, not because of its change.
TEST(NrbfReaderTest, HandBuiltStreamIsWhatTheWriterWrites) {
  const StringList titles = StandardTitles();
  const Bytes written = WriteObject(kProbe, {{&titles, 42, std::string_view("name"), 1.5f, true}});
  EXPECT_EQ(Stream().Build(), written);
  EXPECT_EQ(std::get<StringList>(ReadOk(written)[0]), titles);
}

// One deviation from the default stream. `apply` is a plain function pointer, so the case lambdas
// cannot capture anything, and `what` labels a failing case in the test log.
struct Change {
  const char* what;
  void (*apply)(Stream&);
};

TEST(NrbfReaderTest, AcceptsWhatPeersMayWriteDifferently) {
  // Library text is read but not compared; only its id matters. In the case with a string past the
  // size, slot 2 holds "Old" and slot 3 a null, and the list still comes back with two items
  // because the size is 2. The single-null case covers the same two free slots with one ObjectNull
  // and a run of 1.
  const Change cases[] = {
      {"any library text", [](Stream& s) { s.library[2] = Text("Another, Version=9.9.9.9, Culture=neutral"); }},
      {"another list type text", [](Stream& s) {
         const std::string other = "System.Collections.Generic.List`1[[System.String, System.Private.CoreLib]]";
         s.infos[0] = Text(other);
         s.listHead[2] = Text(other);
       }},
      {"members in another order, matched by name", [](Stream& s) {
         // All four parts have to move together, since the reader matches types, infos and values
         // to names by position. The infos skip the string member, so they run flag, count, ratio,
         // titles.
         s.names = {Text("flag"), Text("count"), Text("name"), Text("ratio"), Text("titles")};
         s.types = {U8(0), U8(0), U8(1), U8(0), U8(3)};
         s.infos = {U8(1), U8(8), U8(11), Text(std::string(kStringListTypeName))};
         s.values = {U8(1), I32(42), Str(4, "name"), I32(0x3FC00000), Ref(3)};
       }},
      {"list members in another order", [](Stream& s) {
         s.listNames = {Text("_version"), Text("_items"), Text("_size")};
         s.listTypes = {U8(0), U8(6), U8(0), U8(8), U8(8)};
         s.listValues = {I32(2), Ref(5), I32(2)};
       }},
      {"an item referring to an earlier string", [](Stream& s) { s.values[2] = Str(4, "Pong"), s.items[1] = Ref(4); }},
      {"single nulls and the long run form", [](Stream& s) { s.items = {s.items[0], s.items[1], Null(), NullsMany(1)}; }},
      {"strings past the size are ignored", [](Stream& s) { s.items[2] = Str(8, "Old"), s.items.push_back(Null()); }},
      {"a long 7-bit length that is not the shortest form", [](Stream& s) {
         // 0x84 is 4 with the continuation bit set and 0x00 adds an empty second group, so the
         // length is still 4, as in "Lib!". The explicit size of 2 keeps the zero byte in the
         // std::string.
         s.library[2] = Raw(std::string("\x84\x00", 2) + "Lib!");
       }},
  };
  for (const Change& c : cases) {
    Stream s;
    c.apply(s);
    Result<std::vector<MemberValue>> values = ReadObject(s.Build(), kProbe);
    ASSERT_TRUE(values.Ok()) << c.what << ": " << values.Message();
    // Index 0 is `titles` in the layout whatever its place in the stream, so the reordered case
    // also shows that values return in layout order.
    EXPECT_EQ(std::get<StringList>((*values)[0]).Items(), StandardTitles().Items()) << c.what;
    EXPECT_EQ(std::get<int32_t>((*values)[1]), 42) << c.what;
    EXPECT_TRUE(std::get<bool>((*values)[4])) << c.what;
  }
}

TEST(NrbfReaderTest, RefusesEveryMalformedStream) {
  // Where two fields have to agree, a case may change both, so that it gets past the comparison
  // and reaches the intended rule: library id 0 is also put in the class record, and class id 0 or
  // -1 also in the header.
  const Change cases[] = {
      // header and library
      {"another first record", [](Stream& s) { s.header[0] = U8(1); }},
      {"format version 2.0", [](Stream& s) { s.header[3] = I32(2); }},
      {"no library record", [](Stream& s) { s.library.clear(); }},
      {"a second library record", [](Stream& s) { s.library.push_back(U8(12)), s.library.push_back(I32(7)), s.library.push_back(Text("x")); }},
      {"library id 0", [](Stream& s) { s.library[1] = I32(0), s.classLibrary[0] = I32(0); }},
      {"library text longer than the stream", [](Stream& s) { s.library[2] = Raw("\xFF\xFF\xFF\xFF\x07"); }},
      {"7-bit length past 32 bits", [](Stream& s) { s.library[2] = Raw("\xFF\xFF\xFF\xFF\x7F"); }},
      {"7-bit length of six groups", [](Stream& s) { s.library[2] = Raw("\x80\x80\x80\x80\x80\x00"); }},
      // class record
      {"class with id only", [](Stream& s) { s.classHead[0] = U8(1); }},
      {"class without member types", [](Stream& s) { s.classHead[0] = U8(3); }},
      {"system class for the root", [](Stream& s) { s.classHead[0] = U8(4); }},
      {"class id other than the root id", [](Stream& s) { s.classHead[1] = I32(9); }},
      {"class id 0", [](Stream& s) { s.header[1] = I32(0), s.classHead[1] = I32(0); }},
      {"negative class id", [](Stream& s) { s.header[1] = I32(-1), s.classHead[1] = I32(-1); }},
      {"another class name", [](Stream& s) { s.classHead[2] = Text("Probe2"); }},
      {"a member short", [](Stream& s) { s.classHead[3] = I32(4); }},
      {"a member more", [](Stream& s) { s.classHead[3] = I32(6); }},
      {"negative member count", [](Stream& s) { s.classHead[3] = I32(-1); }},
      {"huge member count", [](Stream& s) { s.classHead[3] = I32(0x7FFFFFFF); }},
      {"unknown member name", [](Stream& s) { s.names[1] = Text("counts"); }},
      {"member named twice", [](Stream& s) { s.names[1] = Text("name"); }},
      {"list member typed as object", [](Stream& s) { s.types[0] = U8(2); }},
      {"list member typed as a user class", [](Stream& s) { s.types[0] = U8(4); }},
      {"int member typed as string", [](Stream& s) { s.types[1] = U8(1); }},
      {"string member typed as primitive", [](Stream& s) { s.types[2] = U8(0); }},
      {"member type code out of range", [](Stream& s) { s.types[3] = U8(200); }},
      {"int member as Int64", [](Stream& s) { s.infos[1] = U8(9); }},
      {"float member as Double", [](Stream& s) { s.infos[2] = U8(6); }},
      {"bool member as Byte", [](Stream& s) { s.infos[3] = U8(2); }},
      {"list of another element type", [](Stream& s) {
         s.infos[0] = Text("System.Collections.Generic.List`1[[System.Int32, mscorlib]]");
       }},
      {"class naming an unknown library", [](Stream& s) { s.classLibrary[0] = I32(3); }},
      // member values
      {"bool byte 2", [](Stream& s) { s.values[4] = U8(2); }},
      {"list member null", [](Stream& s) { s.values[0] = Null(); }},
      {"list member inline string", [](Stream& s) { s.values[0] = Str(3, "x"); }},
      {"list member refers to the root", [](Stream& s) { s.values[0] = Ref(1); }},
      {"list member refers to id 0", [](Stream& s) { s.values[0] = Ref(0); }},
      {"string member null", [](Stream& s) { s.values[2] = Null(); }},
      {"string member refers to nothing", [](Stream& s) { s.values[2] = Ref(99); }},
      {"string member refers to the root", [](Stream& s) { s.values[2] = Ref(1); }},
      {"string member refers to a later string", [](Stream& s) { s.values[2] = Ref(6); }},
      {"string member as a run of nulls", [](Stream& s) { s.values[2] = Nulls256(1); }},
      {"string id of the root", [](Stream& s) { s.values[2] = Str(1, "name"); }},
      {"string id promised to the list", [](Stream& s) { s.values[2] = Str(3, "name"); }},
      {"string id 0", [](Stream& s) { s.values[2] = Str(0, "name"); }},
      {"invalid UTF-8", [](Stream& s) { s.values[2] = Str(4, "\xC3\x28"); }},
      {"overlong UTF-8", [](Stream& s) { s.values[2] = Str(4, "\xC0\x80"); }},
      {"UTF-8 surrogate", [](Stream& s) { s.values[2] = Str(4, "\xED\xA0\x80"); }},
      {"UTF-8 past U+10FFFF", [](Stream& s) { s.values[2] = Str(4, "\xF4\x90\x80\x80"); }},
      {"UTF-8 cut short", [](Stream& s) { s.values[2] = Str(4, "ab\xE2\x82"); }},
      // list record
      {"list as a user class", [](Stream& s) { s.listHead[0] = U8(5); }},
      {"list as class with id", [](Stream& s) { s.listHead[0] = U8(1); }},
      {"list object nobody refers to", [](Stream& s) { s.listHead[1] = I32(8); }},
      {"list of objects", [](Stream& s) {
         // The class record still announces a list of strings here; only the list record
         // disagrees, so its own type check has to catch it.
         s.listHead[2] = Text("System.Collections.Generic.List`1[[System.Object, mscorlib]]");
       }},
      {"list with two members", [](Stream& s) { s.listHead[3] = I32(2); }},
      {"list with four members", [](Stream& s) { s.listHead[3] = I32(4); }},
      {"list with a misnamed member", [](Stream& s) { s.listNames[0] = Text("_item"); }},
      {"list with a member named twice", [](Stream& s) { s.listNames[2] = Text("_size"); }},
      {"list items as object array", [](Stream& s) { s.listTypes[0] = U8(5); }},
      {"list size as string", [](Stream& s) { s.listTypes[1] = U8(1); }},
      {"list size as Int64", [](Stream& s) { s.listTypes[3] = U8(9); }},
      {"list items null", [](Stream& s) { s.listValues[0] = Null(); }},
      {"list items refer to the list", [](Stream& s) { s.listValues[0] = Ref(3); }},
      {"list items refer to the root", [](Stream& s) { s.listValues[0] = Ref(1); }},
      {"list items refer to a string", [](Stream& s) { s.listValues[0] = Ref(4); }},
      {"negative list size", [](Stream& s) { s.listValues[1] = I32(-1); }},
      {"list size past the array", [](Stream& s) { s.listValues[1] = I32(5); }},
      {"list never appears", [](Stream& s) { s.listHead.clear(), s.listNames.clear(), s.listTypes.clear(), s.listValues.clear(), s.arrayHead.clear(), s.items.clear(); }},
      // array record
      {"array of primitives", [](Stream& s) { s.arrayHead[0] = U8(15); }},
      {"array of objects", [](Stream& s) { s.arrayHead[0] = U8(16); }},
      {"general array", [](Stream& s) { s.arrayHead[0] = U8(7); }},
      {"array nobody refers to", [](Stream& s) { s.arrayHead[1] = I32(8); }},
      {"array id of the list", [](Stream& s) { s.listValues[0] = Ref(3), s.arrayHead[1] = I32(3); }},
      {"negative array length", [](Stream& s) { s.arrayHead[2] = I32(-4); }},
      {"huge array length", [](Stream& s) { s.arrayHead[2] = I32(0x7FFFFFFF); }},
      {"array never appears", [](Stream& s) { s.arrayHead.clear(), s.items.clear(); }},
      {"run of zero nulls", [](Stream& s) { s.items[2] = Nulls256(0), s.items.push_back(Nulls256(2)); }},
      {"run of nulls past the end", [](Stream& s) { s.items[2] = Nulls256(3); }},
      {"long run of nulls past the end", [](Stream& s) { s.items[2] = NullsMany(0x7FFFFFFF); }},
      {"negative run of nulls", [](Stream& s) { s.items[2] = NullsMany(-2); }},
      {"null within the size", [](Stream& s) { s.items = {Null(), Str(7, "Pong"), Nulls256(2)}; }},
      // A few bytes that declare 2^31-1 items: refused before anything of that size is reserved.
      {"size of a huge array of nulls",
       [](Stream& s) {
         // Length and size are raised together, because a size above the array's length would be
         // refused for that reason alone.
         s.arrayHead[2] = I32(0x7FFFFFFF), s.listValues[1] = I32(0x7FFFFFFF);
         // Two strings plus 2147483645 nulls fill 2147483647 slots exactly, so the run passes the
         // fit check and the refusal comes from slot 2 being null within the size.
         s.items = {Str(6, "Duel"), Str(7, "Pong"), NullsMany(0x7FFFFFFD)};
       }},
      {"item refers to nothing", [](Stream& s) { s.items[1] = Ref(70); }},
      {"item refers to the list", [](Stream& s) { s.items[1] = Ref(3); }},
      {"item refers to its array", [](Stream& s) { s.items[1] = Ref(5); }},
      {"item id taken twice", [](Stream& s) { s.items[1] = Str(6, "Pong"); }},
      {"item id of the name", [](Stream& s) { s.items[1] = Str(4, "Pong"); }},
      {"item as a typed primitive", [](Stream& s) { s.items[1] = Raw("\x08\x08\x01\x00\x00\x00"); }},
      {"item as a library", [](Stream& s) { s.items[1] = Raw(std::string("\x0C\x09\x00\x00\x00\x00", 6)); }},
      {"array shorter than its items", [](Stream& s) { s.arrayHead[2] = I32(2); }},
      // after the objects
      {"string record at the top", [](Stream& s) { s.end.insert(s.end.begin(), Str(9, "x")); }},
      {"class with id at the top", [](Stream& s) { s.end.insert(s.end.begin(), Raw("\x01\x09\x00\x00\x00\x01\x00\x00\x00")); }},
      {"list record twice", [](Stream& s) { s.end = s.listHead, s.end.push_back(U8(11)); }},
      {"no end record", [](Stream& s) { s.end.clear(); }},
      {"bytes after the end record", [](Stream& s) { s.end.push_back(U8(0)); }},
  };
  for (const Change& c : cases) {
    Stream s;
    c.apply(s);
    Result<std::vector<MemberValue>> values = ReadObject(s.Build(), kProbe);
    EXPECT_FALSE(values.Ok()) << c.what;
    if (!values.Ok()) {
      EXPECT_EQ(values.Message().rfind("at byte ", 0), 0u) << c.what << ": " << values.Message();
    }
  }
}

TEST(NrbfReaderTest, RefusesTextsThatReferencesWouldBlowUp) {
  // 17 references to a 1 MiB string cost 85 bytes of stream but 17 MiB of text.
  constexpr int kCopies = 17;
  Stream s;
  // The name holds the big string inline under id 4, and the array items then refer to it. Name
  // and items each count toward the reader's text budget, so 18 MiB would be needed in total.
  s.values[2] = Str(4, std::string(size_t{1} << 20, 'x'));
  s.arrayHead[2] = I32(kCopies);
  // Size and length are both 17 and `items` is replaced whole, so no null run is left over and the
  // text budget is the first rule broken.
  s.listValues[1] = I32(kCopies);
  s.items.assign(kCopies, Ref(4));
  Result<std::vector<MemberValue>> values = ReadObject(s.Build(), kProbe);
  ASSERT_FALSE(values.Ok());
  EXPECT_NE(values.Message().find("MiB"), std::string::npos) << values.Message();
}

Bytes LargerStream() {
  StringList titles;
  // Numbers wrap at 20, so titles 20 to 29 repeat the first ten. Removing index 3 leaves 29 items,
  // with "Title 3" still present from the second round.
  for (int i = 0; i < 30; ++i) titles.Add("Title " + std::to_string(i % 20));
  titles.RemoveAt(3);
  return WriteObject(kProbe, {{&titles, -5, std::string_view("-8584032231008920548"), 1200.5f, false}});
}

TEST(NrbfReaderTest, EveryTruncationIsAnError) {
  for (const Bytes& whole : {Stream().Build(), LargerStream()}) {
    // `length` stops one short of the whole, which is valid. The longest cut lacks just the end
    // record, so this also covers input whose objects are all complete.
    for (size_t length = 0; length < whole.size(); ++length) {
      const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
      EXPECT_FALSE(ReadObject(cut, kProbe).Ok()) << "cut at " << length;
    }
  }
}

TEST(NrbfReaderTest, EveryOneByteChangeIsReadOrRefusedAndWhatIsReadWritesBackTheSame) {
  for (const Bytes& whole : {Stream().Build(), LargerStream()}) {
    for (size_t at = 0; at < whole.size(); ++at) {
      const uint8_t old = whole[at];
      // Zero, all ones, all but the top bit, a flipped low bit and a flipped high bit. In "Duel",
      // 'D' ^ 0x01 is 'E' and still reads, while 'D' ^ 0x80 is 0xC4, which opens a two-byte
      // character that 'u' cannot finish, so it is refused.
      for (uint8_t value : {uint8_t{0}, uint8_t{0xFF}, uint8_t{0x7F}, uint8_t(old ^ 0x01), uint8_t(old ^ 0x80)}) {
        if (value == old) continue;
        Bytes changed = whole;
        changed[at] = value;
        Result<std::vector<MemberValue>> values = ReadObject(changed, kProbe);
        if (!values.Ok()) continue;
        const StringList& titles = std::get<StringList>((*values)[0]);
        // The refs point into `values`, which therefore has to stay alive until WriteObject has
        // returned.
        const std::array<MemberRef, 5> refs = {&titles, std::get<int32_t>((*values)[1]),
                                               std::string_view(std::get<std::string>((*values)[2])),
                                               std::get<float>((*values)[3]), std::get<bool>((*values)[4])};
        Result<std::vector<MemberValue>> again = ReadObject(WriteObject(kProbe, refs), kProbe);
        ASSERT_TRUE(again.Ok()) << again.Message();
        EXPECT_EQ(std::get<StringList>((*again)[0]), titles) << "byte " << at << " = " << int{value};
      }
    }
  }
}

}  // namespace
}  // namespace qv::nrbf
