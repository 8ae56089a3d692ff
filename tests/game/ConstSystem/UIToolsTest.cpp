/*
 * Checks the text helpers of the UI, the lookup of nodes by path and the parsing of numbers and
 * vectors. Colour marks are turned into tags by plain replacement, while goods texts need the
 * configuration database open, as the names come from there. Node lookups run on a small tree, and
 * their failures are read from the harness's console. Number parsers throw on bad text, but the
 * vector and quaternion readers log it and return a default.
 */
#include <gtest/gtest.h>

#include "ConstSystem/UITools.h"
#include "GameEngine/Utils/MathUtils.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "tests/support/game/ShellFixture.h"
#include "engine/ui/Graphic.h"
#include "tests/support/Harness.h"

TEST(UITools, FontColorCodes) {
    struct Case {
        const char* code;
        const char* text;
        const char* number;
    };
    // Codes are case-sensitive, and an unknown or empty one leaves the text bare. The overload for
    // numbers knows r, g and y but not rh and gh, so -5 stays plain for those two.
    const Case cases[] = {
        {"r", "<color=#aa0000>钱</color>", "<color=#aa0000>-5</color>"},
        {"rh", "<color=#ff0000>钱</color>", "-5"},
        {"g", "<color=#007700>钱</color>", "<color=#007700>-5</color>"},
        {"gh", "<color=#00ff00>钱</color>", "-5"},
        {"y", "<color=#eeee00>钱</color>", "<color=#eeee00>-5</color>"},
        {"R", "钱", "-5"},
        {"", "钱", "-5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UITools::FontColor("钱", c.code), c.text) << c.code;
        EXPECT_EQ(UITools::FontColor(-5, c.code), c.number) << c.code;
    }
}

TEST(UITools, StringReplaceTakesOneKindOfOpeningMark) {
    // Only one kind of opening mark is replaced in a text, but each "]" becomes a closing tag. In
    // the second case the r mark is taken, so "[g" stays as text while its "]" still turns into a
    // tag. A bare "[" counts as red, and marks without a partner are not completed.
    const std::pair<const char*, const char*> cases[] = {
        {"获得[g100]银两", "获得<color=#007700>100</color>银两"},
        {"[r红][g绿]", "<color=#aa0000>红</color>[g绿</color>"},
        {"[普通]", "<color=#aa0000>普通</color>"},
        {"缺少结尾[r", "缺少结尾<color=#aa0000>"},
        {"多余]", "多余</color>"},
        {"plain", "plain"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(UITools::StringReplace(in), out) << in;
}

TEST(UITools, StringGoodMzNumSkipsEmptyAndZeroItems) {
    testsupport::TestHarness h;
    shell_test::OpenConfig();  // the names come from the goods table
    // The empty item, goods id 0 and the count of 0 drop out, which leaves 1131 five times and
    // 1161 twice.
    EXPECT_EQ(UITools::StringGoodMzNum("1131,5;;0,3;1161,0;1161,2;"), "大米×5茶叶×2");
    EXPECT_EQ(UITools::StringGoodMzNum(""), "");
    EXPECT_EQ(UITools::StringGoodMzNum("x,1;1131,1"), "大米×1");
    EXPECT_EQ(UITools::StringGoodMzNum("1131,3,9;"), "大米×3");  // only the first two parts are read
    EXPECT_EQ(UITools::StringGoodMzNum("7,2;"), "×2");           // a goods id without a row has no name
    // The manager is shared by the whole run, so the connection is not left open for the next
    // test.
    ConfigDBManager::Instance().Disconnect();
}

TEST(UITools, PathLookupsLogTheGameErrorTexts) {
    testsupport::TestHarness h;
    auto* root = engine::GameObject::Create("Panel");
    auto* bg = engine::GameObject::Create<engine::RectTransform>("bg", root);
    engine::GameObject::Create<engine::RectTransform>("closeBtn", bg)->AddComponent<engine::Image>();
    // The path starts below the root, whose own name is not part of it.
    EXPECT_EQ(UITools::GetGameObject("bg/closeBtn", root)->name(), "closeBtn");
    EXPECT_NE(UITools::GetUIComponent<engine::Image>("bg/closeBtn", root), nullptr);
    EXPECT_EQ(UITools::GetChildObject("closeBtn", root), nullptr);  // direct children only
    EXPECT_EQ(UITools::GetGameObject("bg/title", root), nullptr);
    EXPECT_TRUE(h.ConsoleContains("Cascade Name  \"bg/title\"  is  an  invalid node path."));
    // The node exists but has no Text, so the result is null and the log names both the type and
    // the node.
    EXPECT_EQ(UITools::GetUIComponent<engine::Text>("bg/closeBtn", root), nullptr);
    EXPECT_TRUE(h.ConsoleContains("engine::Text"));
    EXPECT_TRUE(h.ConsoleContains("closeBtn"));
}

TEST(MathUtils, ParsesAndLogsMalformedVectors) {
    testsupport::TestHarness h;
    EXPECT_FLOAT_EQ(MathUtils::ParseFloat("1.5f"), 1.5f);
    EXPECT_FLOAT_EQ(MathUtils::ParseFloat(" -2 "), -2.0f);
    EXPECT_THROW(MathUtils::ParseFloat("abc"), std::invalid_argument);
    EXPECT_EQ(MathUtils::ParseInt("42"), 42);
    // An integer must take up the whole text, and one that doesn't fit 32 bits gives a different
    // exception from one that is malformed.
    EXPECT_THROW(MathUtils::ParseInt("4.2"), std::invalid_argument);
    EXPECT_THROW(MathUtils::ParseInt("99999999999"), std::out_of_range);
    // The brackets are taken off first, and the full-width comma, "#" and "|" separate parts just
    // as a comma does.
    EXPECT_EQ(MathUtils::ToVector3("[1,2.5f，3]"), engine::Vector3(1, 2.5f, 3));
    EXPECT_EQ(MathUtils::ToVector3("{1#2|3}"), engine::Vector3(1, 2, 3));
    EXPECT_EQ(MathUtils::ToVector3("[1,2]"), engine::Vector3::zero());
    // The logged text has already lost its brackets. Two parts are too few for a vector, so the
    // result is zero.
    EXPECT_TRUE(h.ConsoleContains(">>>>Vector string 1,2 is invalid!"));
    EXPECT_EQ(MathUtils::ToQuaternion("0,0,0,1"), engine::Quaternion(0, 0, 0, 1));
    EXPECT_EQ(MathUtils::ToQuaternion("{1,2,3}"), engine::Quaternion::identity());
    EXPECT_TRUE(h.ConsoleContains(">>>>Quaternion string 1,2,3 is invalid!"));
    // Height is ignored: 3 and 4 along the ground give 5, whereas counting the height difference
    // of 12 would give 13.
    EXPECT_FLOAT_EQ(MathUtils::FlatDistance({0, 5, 0}, {3, -7, 4}), 5);
    EXPECT_FLOAT_EQ(MathUtils::DegreesToRadians(180), 3.14159265f);
}
