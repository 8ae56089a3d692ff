/*
 * Checks the login screen's text rules through static calls on UILoginPanel, so the tests need no
 * scene or save and share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScript/UI/LoginPanel/UILoginPanel.h"

namespace {

TEST(LoginScreenRules, IsIntegerTakesDigitsOnlyAndTheEmptyText) {
    EXPECT_TRUE(UILoginPanel::IsInteger(""));
    EXPECT_TRUE(UILoginPanel::IsInteger("1001"));
    EXPECT_TRUE(UILoginPanel::IsInteger("007"));
    for (const char* bad : {"10a1", "-1", "+1", " 1", "1.0", "１"})
        EXPECT_FALSE(UILoginPanel::IsInteger(bad)) << bad;
}

TEST(LoginScreenRules, IsNumberByPrecisionAndScale) {
    struct Case {
        const char* text;
        int precision, scale;
        bool ok;
    };
    // Precision limits the digits and scale those after the point: at 3,1 "12.5" passes, while
    // "12.55" has two decimals and fails. A precision of 0 refuses even "5".
    const Case cases[] = {
        {"123", 0, 0, false},  {"", 3, 0, false},    {"123", 3, 0, true},    {"1234", 3, 0, false},
        {"12.5", 3, 0, false}, {"12.5", 3, 1, true}, {"12.", 3, 1, true},    {"12.55", 3, 1, false},
        {".5", 3, 1, false},   {"1a", 3, 1, false},  {"1.2.3", 3, 2, false}, {"5", 0, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UILoginPanel::IsNumber(c.text, c.precision, c.scale), c.ok)
            << c.text << " " << c.precision << "," << c.scale;
}

TEST(LoginScreenRules, ZoneListMarksTheLastTwoPartsAsNew) {
    using Parts = std::vector<std::pair<int32_t, bool>>;
    // Flattens the parts to pairs, so one comparison checks zones, order and marks together.
    auto parts = [](const std::string& text) {
        Parts out;
        for (const auto& p : UILoginPanel::QulistParts(text)) out.emplace_back(p.zone, p.isNew);
        return out;
    };
    // Marks go by position: of four parts, the third and fourth get them. The out-of-range
    // 99999999999 below therefore still uses up a mark, though it is dropped from the result.
    EXPECT_EQ(parts("1001;1002;1003;1004"),
              (Parts{{1001, false}, {1002, false}, {1003, true}, {1004, true}}));
    // A final ";" makes an empty last part, which takes one of the two marks.
    EXPECT_EQ(parts("1001;1002;1003;"), (Parts{{1001, false}, {1002, false}, {1003, true}}));
    // Parts that are no zone id are skipped but keep their place.
    EXPECT_EQ(parts("1001;x;1003;99999999999"), (Parts{{1001, false}, {1003, true}}));
    EXPECT_EQ(parts(""), Parts{});
}

}  // namespace
