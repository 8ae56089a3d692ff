// The character's rules without a window: slot names and board children, layers, clothes labels, the
// reading of an equipment record's texts, and the texts of the style purchase and the backpack.
#include "GameScript/UI/JuesePanel/JueseRules.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(JueseRules, SlotsByBoardChildAndName) {
    struct Case {
        std::string_view child;
        int32_t slot;
        std::string_view name;
    };
    const Case cases[] = {{"zbMaozi", 1, "maozi"}, {"zbHuzi", 2, "huzi"},     {"zbYaodai", 3, "yaodai"},
                          {"zbWuqi", 4, "wuqi"},   {"zbJiezhi", 5, "jiezhi"}, {"zbXianglian", 6, "xianglian"},
                          {"zbYupei", 7, "yupei"}, {"zbYifu", 8, "yifu"},     {"zbHead", 9, "head"}};
    for (const Case& c : cases) {
        EXPECT_EQ(JueseRules::ChangeType(c.child), c.slot) << c.child;
        EXPECT_EQ(JueseRules::ZbName(c.slot), c.name) << c.slot;
    }
    // Matching is exact, so a change of case or a trailing space already misses. A miss yields
    // slot 1, the same answer as zbMaozi, so the result alone can't tell a hat from an unknown
    // child.
    for (std::string_view other : {"", "zbmaozi", "bg", "zbHead "})
        EXPECT_EQ(JueseRules::ChangeType(other), 1);
    EXPECT_EQ(JueseRules::ZbName(0), "nul");
    EXPECT_EQ(JueseRules::ZbName(10), "nul");
    // The slot is the ten-thousands digit of the goods id: 11006 gives 1 and 91007 gives 9, while
    // the four-digit 1311 gives 0, no slot.
    EXPECT_EQ(JueseRules::SlotOfGood(11006), 1);
    EXPECT_EQ(JueseRules::SlotOfGood(91007), 9);
    EXPECT_EQ(JueseRules::SlotOfGood(1311), 0);
}

TEST(JueseRules, LayersBacksAndClothesLabels) {
    const int32_t layers[10] = {0, 5, 9, 6, 10, 2, 8, 5, 0, 4};  // by slot; the clothes have none
    for (int32_t slot = 0; slot <= 9; ++slot) EXPECT_EQ(JueseRules::ZbLayer(slot), layers[slot]) << slot;
    EXPECT_EQ(JueseRules::ZbLayer(11), 0);
    // Comparing two bools also makes the test fail if another beard in the range gains a back
    // part.
    for (int32_t beard = 21001; beard <= 21012; ++beard)
        EXPECT_EQ(JueseRules::HasBack(beard), beard == 21007 || beard == 21012) << beard;
    // With nothing worn the label falls back to 81001, so the body still has a sprite to show.
    EXPECT_EQ(JueseRules::YifuLabel(0), "81001");
    EXPECT_EQ(JueseRules::YifuLabel(81003), "81003");
}

TEST(JueseRules, ARecordTextIsReadUpToItsFirstCommaAndAnythingElseIsEmpty) {
    struct Case {
        std::string_view text;
        int32_t id, lv;
    };
    // The two halves are read independently: "abc,1" loses its id but keeps level 1. Outer spaces
    // are dropped, yet "12a" is refused whole rather than read as 12, and a negative or a number
    // too big for int32_t gives 0. In "11001,2,7" the level is 0 because "2,7" is not a number.
    const Case cases[] = {{"0,0", 0, 0},       {"41001,0", 41001, 0},   {"11006,3", 11006, 3},
                          {"21007", 21007, 0}, {" 51002 ,2", 51002, 2}, {"", 0, 0},
                          {",", 0, 0},         {"abc,1", 0, 1},         {"12a,0", 0, 0},
                          {"-5,0", 0, 0},      {"99999999999,0", 0, 0}, {"11001,2,7", 11001, 0},
                          {"../x,0", 0, 0},    {"11001,x", 11001, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(JueseRules::ChangeZbid(c.text), c.id) << c.text;
        EXPECT_EQ(JueseRules::ChangeZblv(c.text), c.lv) << c.text;
    }
}

TEST(JueseRules, StyleAndBackpackTexts) {
    // Kind 1 means silver; 0 here and 2 below both read as money.
    EXPECT_EQ(JueseRules::FeBuyDesc(1, 40), "是否花 40两 银子更换造型");
    EXPECT_EQ(JueseRules::FeBuyDesc(0, 2000), "是否花 2000 金钱更换造型");
    EXPECT_EQ(JueseRules::FeShortText(1, 40), "更换需要花费<color=#aa0000>40</color>银子");
    EXPECT_EQ(JueseRules::FeShortText(2, 2000), "更换需要花费<color=#aa0000>2000</color>金钱");
    EXPECT_EQ(JueseRules::BeibaoText(4, 20), "背包容量：4/20");
    // The argument is the number of items in the bag, and 4 is the last count that still gets the
    // add cell.
    EXPECT_TRUE(JueseRules::ShowsAddCell(0));
    EXPECT_TRUE(JueseRules::ShowsAddCell(4));
    EXPECT_FALSE(JueseRules::ShowsAddCell(5));
}

}  // namespace
