/*
 * Checks that a record's columns register themselves with it in declaration order, can be found by
 * name and report only real changes of value. Sample adds a text policy and a list of change
 * reports, and Wide repeats the checks with 40 columns.
 */
#include "Common/DataBase/RecordColumns.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

namespace {

// A record whose policy reverses texts in memory and counts changes.
class Sample : public ColumnRecord {
  public:
    Column<int32_t> id{this, "id", 0x13572468u};
    Column<int16_t> small{this, "small", 0xBEEFu};
    Column<std::string> name{this, "name"};
    Column<float> ratio{this, "ratio"};
    std::vector<std::string> changes;

    // Reverses bytes, not characters. Doing it twice restores the text, so multi-byte names read
    // back intact although their held form is not valid text.
    std::string MaskText(std::string_view plain) const override { return {plain.rbegin(), plain.rend()}; }
    std::string UnmaskText(std::string_view held) const override { return {held.rbegin(), held.rend()}; }

  protected:
    void OnColumnChanged(ColumnBase& c) override { changes.emplace_back(c.Name()); }
};

TEST(RecordColumns, KeepsDeclarationOrderAndFindsByExactName) {
    Sample s;
    std::vector<std::string_view> names;
    for (auto* c : s.Columns()) names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string_view>{"id", "small", "name", "ratio"}));
    EXPECT_EQ(s.FindColumn("name"), &s.name);
    EXPECT_EQ(s.FindColumn("NAME"), nullptr);
    EXPECT_EQ(s.FindColumn("name")->Type(), ColumnType::String);
}

TEST(RecordColumns, FreshValuesAndChangeRule) {
    Sample s;
    EXPECT_EQ(s.id, 0);
    EXPECT_EQ(s.small, 0);
    EXPECT_EQ(s.name, "");
    s.id = 0;  // same value: no change
    s.name = "";
    EXPECT_TRUE(s.changes.empty());

    s.id = -7;
    s.small = -2;
    s.name = "水车";
    s.ratio = 0.5f;
    // Reads -7 and stores 3, which is a second change of id and appears last in the list.
    s.id += 10;
    EXPECT_EQ(s.id, 3);
    EXPECT_EQ(s.small, -2);
    EXPECT_EQ(s.name.Get(), "水车");
    EXPECT_EQ(s.changes, (std::vector<std::string>{"id", "small", "name", "ratio", "id"}));

    Sample t;
    // Had the field itself been copied, t could have lost its own registration; it still has four
    // columns.
    t.name = s.name;  // assigns the value, not the field
    EXPECT_EQ(t.name, s.name);
    EXPECT_EQ(t.Columns().size(), 4u);
    EXPECT_EQ(s.FindColumn("id")->As<int32_t>().Get(), 3);
}

// Wider than the list holds inside itself: the columns move to its heap array, in order.
const std::array<std::string, 40>& WideNames() {
    // Static, so the c_str pointers given to the columns stay valid. Index 7 gives "c07", index 33
    // "c33".
    static const std::array<std::string, 40> names = [] {
        std::array<std::string, 40> n;
        for (size_t i = 0; i < n.size(); ++i)
            n[i] = {'c', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
        return n;
    }();
    return names;
}
template <size_t... I>
class WideOf : public ColumnRecord {
  public:
    // Braces evaluate the pack from left to right and build each column in its place, so the
    // registered addresses are those of the array elements.
    std::array<Column<int32_t>, sizeof...(I)> cols{
        {Column<int32_t>{this, WideNames()[I].c_str(), static_cast<uint32_t>(I * 0x01010101u)}...}};
    int changed = 0;

  protected:
    void OnColumnChanged(ColumnBase&) override { ++changed; }
};
// Only named inside decltype to turn the index sequence into a type, so it needs no body.
template <size_t... I>
auto MakeWide(std::index_sequence<I...>) -> WideOf<I...>;
using Wide = decltype(MakeWide(std::make_index_sequence<40>{}));

TEST(RecordColumns, AWideRecordKeepsEveryColumnInOrder) {
    auto w = std::make_unique<Wide>();
    ASSERT_EQ(w->Columns().size(), 40u);
    size_t i = 0;
    for (ColumnBase* c : w->Columns()) {
        EXPECT_EQ(c, &w->cols[i]);
        EXPECT_EQ(c->Name(), WideNames()[i]);
        // Stores -20 to 19 by position, which gives c33 the value 33 - 20 = 13.
        c->As<int32_t>() = static_cast<int32_t>(i) - 20;
        ++i;
    }
    EXPECT_EQ(w->changed, 39);  // column 20 already read 0
    EXPECT_EQ(w->Columns().back(), &w->cols[39]);
    EXPECT_EQ(w->FindColumn("c33")->As<int32_t>().Get(), 13);
    EXPECT_EQ(w->cols[0], -20);
}

}  // namespace
