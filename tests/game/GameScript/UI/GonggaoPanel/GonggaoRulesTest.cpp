// The notice and mail rules without a window: reading a list reply, the row's texts and height, the
// letter's length.
#include "GameScript/UI/GonggaoPanel/GonggaoRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The texts go in raw, without JSON escaping, so a quote or backslash in them would break the
// record. `hg` is a string so that a case can pass a quoted, fractional or oversized value.
std::string Rec(const std::string& tit, const std::string& desc, const std::string& hg = "100") {
    std::string s = R"({"id":1,"qu":2,"tit":")";
    s += tit;
    s += R"(","desc":")";
    s += desc;
    s += R"(","hg":)";
    s += hg;
    s += "}";
    return s;
}

std::string Br(const std::string& inner) {
    std::string s = "[";
    s += inner;
    s += "]";
    return s;
}

TEST(GonggaoRules, ListRepliesReadWholeOrNotAtAll) {
    struct Case {
        std::string name, reply;
        bool readable;
        std::size_t rows;
    };
    // One record more than the reader keeps: the surplus is dropped and the reply still counts as
    // readable.
    std::string many = "[";
    for (int i = 0; i < 201; ++i) {
        if (i) many += ",";
        many += Rec("t", "d");
    }
    many += "]";
    // A single bad record rejects the whole list, even after good ones. `rows` is compared only
    // for readable replies, so its 0 in the refused cases is just filler.
    const std::vector<Case> cases = {
        {"empty array", "[]", true, 0},
        {"two records", Br(Rec("a", "b") + "," + Rec("c", "d")), true, 2},
        {"201 records keep 200", many, true, 200},
        {"no json", "nohave!", false, 0},
        {"an object", R"({"gg":[]})", false, 0},
        {"a member missing", R"([{"id":1,"qu":2,"tit":"a","hg":3}])", false, 0},
        {"hg as text", Br(Rec("a", "b", "\"5\"")), false, 0},
        {"hg beyond 32 bits", Br(Rec("a", "b", "99999999999")), false, 0},
        {"hg fractional", Br(Rec("a", "b", "1.5")), false, 0},
        {"a title as number", R"([{"id":1,"qu":2,"tit":5,"desc":"b","hg":3}])", false, 0},
        {"a record as array", "[[1,2]]", false, 0},
        {"one bad among good", Br(Rec("a", "b") + ",null"), false, 0},
        {"deep nesting", std::string(500000, '[') + std::string(500000, ']'), false, 0},
    };
    for (const auto& c : cases) {
        // An empty array gives a value with no rows, while a refused reply gives no value at all.
        auto got = gonggao::ReadGgList(c.reply);
        EXPECT_EQ(got.has_value(), c.readable) << c.name;
        if (got) {
            EXPECT_EQ(got->gg.size(), c.rows) << c.name;
        }
    }
    auto two = gonggao::ReadGgList(Br(Rec("甲", "乙", "7") + "," + Rec("丙", "丁")));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->gg[0].tit, "甲");
    EXPECT_EQ(two->gg[0].desc, "乙");
    EXPECT_EQ(two->gg[0].hg, 7);
    EXPECT_EQ(two->gg[1].tit, "丙");
}

TEST(GonggaoRules, TextsAreCutAtACodePoint) {
    std::string longTitle;
    // Each emoji is 2 UTF-16 units and 4 UTF-8 bytes, so the cut at 64 units leaves 32 of them,
    // 128 bytes.
    for (int i = 0; i < 40; ++i) longTitle += "😀";  // 80 units
    auto got = gonggao::ReadGgList(Br(Rec(longTitle, std::string(12000, 'x'))));
    ASSERT_TRUE(got);
    EXPECT_EQ(gonggao::Utf16Units(got->gg[0].tit), 64u);
    EXPECT_EQ(got->gg[0].tit.size(), 32u * 4);
    EXPECT_EQ(got->gg[0].desc.size(), 10000u);
    // A pair never splits: 3 units of room hold one emoji and no half.
    EXPECT_EQ(gonggao::CutUtf16("😀😀", 3), "😀");
    EXPECT_EQ(gonggao::CutUtf16("公告", 1), "公");
    EXPECT_EQ(gonggao::CutUtf16("ab", 5), "ab");
}

TEST(GonggaoRules, RowTexts) {
    EXPECT_EQ(gonggao::DescText("一#二#三"), "一\n二\n三");
    // Every separator becomes its own line break; neighbours are neither merged nor trimmed.
    EXPECT_EQ(gonggao::DescText(std::string(5000, '#')), std::string(5000, '\n'));
    struct Case {
        int32_t hg;
        float height;
    };
    // Heights from 1 to 4096 are kept; zero, negative and larger values fall back to the 160
    // passed in.
    for (auto [hg, height] : std::vector<Case>{
             {200, 200}, {1, 1}, {4096, 4096}, {0, 160}, {-5, 160}, {4097, 160}, {1000000000, 160}})
        EXPECT_EQ(gonggao::RowHeight(hg, 160), height) << hg;
}

TEST(GonggaoRules, LetterLengthInUtf16Units) {
    using gonggao::Letter;
    // 97 letters plus a pair make 99 units, but 98 code points and 101 bytes. Counting bytes would
    // refuse this letter, and counting code points would let through the one with another "a",
    // which has 100 units.
    std::string emoji98 = std::string(97, 'a') + "😀";  // 99 units
    struct Case {
        std::string con;
        Letter want;
    };
    const std::vector<Case> cases = {
        {"", Letter::Empty},
        {"a", Letter::Send},
        {std::string(99, 'a'), Letter::Send},
        {std::string(100, 'a'), Letter::TooLong},
        {emoji98, Letter::Send},
        {emoji98 + "a", Letter::TooLong},
    };
    // A failure prints the length in bytes, so the 99-unit emoji letter shows as 101.
    for (const auto& c : cases) EXPECT_EQ(gonggao::CheckLetter(c.con), c.want) << c.con.size();
}

}  // namespace
