// The house's rules without its window: the arrows' steps, what a view of a level is, and the review.
#include "GameScript/UI/HomePanel/HomeRules.h"

#include <gtest/gtest.h>

namespace {

using HomeRules::View;

// Both ends hold the view in range: at 1 the left arrow still gives 1, and at 9 the right arrow
// still gives 9.
TEST(HomeRules, TheArrowsBrowseOneToNine) {
    struct Case {
        int lvTemp, left, right;
    };
    for (const Case& c : {Case{1, 1, 2}, Case{2, 1, 3}, Case{7, 6, 8}, Case{8, 7, 9}, Case{9, 8, 9}}) {
        EXPECT_EQ(HomeRules::ViewLeft(c.lvTemp), c.left) << c.lvTemp;
        EXPECT_EQ(HomeRules::ViewRight(c.lvTemp), c.right) << c.lvTemp;
    }
}

TEST(HomeRules, AViewedLevelAgainstTheHouse) {
    struct Case {
        int current, val;
        View view;
    };
    // The distance from the house decides the view: a house at 2 sees 3 as Next, but 5, three
    // levels on, as Ahead.
    for (const Case& c : {Case{2, 1, View::Old}, Case{2, 2, View::Current}, Case{2, 3, View::Next},
                          Case{2, 5, View::Ahead}, Case{9, 9, View::Current}, Case{8, 9, View::Next}})
        EXPECT_EQ(HomeRules::ViewOf(c.current, c.val), c.view) << c.current << " viewing " << c.val;
}

TEST(HomeRules, TheNeedsAndTheReview) {
    // Amounts held come first, then the needs. Meeting both exactly is enough, while being one
    // short in either, 7999 of 8000 or 499 of 500, refuses.
    EXPECT_TRUE(HomeRules::CanUpgrade(8000, 500, 8000, 500));
    EXPECT_FALSE(HomeRules::CanUpgrade(7999, 500, 8000, 500));
    EXPECT_FALSE(HomeRules::CanUpgrade(8000, 499, 8000, 500));
    for (int lv = 2; lv <= 9; ++lv) EXPECT_EQ(HomeRules::OffersReview(lv), lv == 3 || lv == 5) << lv;
}

}  // namespace
