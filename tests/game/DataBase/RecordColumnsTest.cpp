#include "Common/DataBase/RecordColumns.h"

#include <gtest/gtest.h>

namespace {

// A record whose policy reverses texts in memory and counts changes.
class Sample : public ColumnRecord {
  public:
    Column<int32_t> id{this, "id", 0x13572468u};
    Column<int16_t> small{this, "small", 0xBEEFu};
    Column<std::string> name{this, "name"};
    Column<float> ratio{this, "ratio"};
    std::vector<std::string> changes;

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
    s.id += 10;
    EXPECT_EQ(s.id, 3);
    EXPECT_EQ(s.small, -2);
    EXPECT_EQ(s.name.Get(), "水车");
    EXPECT_EQ(s.changes, (std::vector<std::string>{"id", "small", "name", "ratio", "id"}));

    Sample t;
    t.name = s.name;  // assigns the value, not the field
    EXPECT_EQ(t.name, s.name);
    EXPECT_EQ(t.Columns().size(), 4u);
    EXPECT_EQ(s.FindColumn("id")->As<int32_t>().Get(), 3);
}

}  // namespace
