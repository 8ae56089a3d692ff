#include "engine/render/RichText.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::text;

namespace {
const Color kRed = *ColorFromHex("#aa0000");
const Color kGreen = *ColorFromHex("#007700");
}  // namespace

TEST(RichText, TokenizeTable) {
    struct Case {
        const char* in;
        std::vector<text::Run> out;
    };
    const Case cases[] = {
        {"plain", {{"plain", std::nullopt}}},
        {"a<color=#aa0000>红</color>b", {{"a", std::nullopt}, {"红", kRed}, {"b", std::nullopt}}},
        {"<color=#aa0000>x<color=#007700>y</color>z</color>", {{"x", kRed}, {"y", kGreen}, {"z", kRed}}},
        // unclosed, unknown, malformed and stray: shown as written
        {"<color=#aa0000>open", {{"<color=#aa0000>open", std::nullopt}}},
        {"<b>bold</b>", {{"<b>bold</b>", std::nullopt}}},
        {"<color=#zz0000>x</color>", {{"<color=#zz0000>x</color>", std::nullopt}}},
        {"1 < 2", {{"1 < 2", std::nullopt}}},
        {"x</color>", {{"x</color>", std::nullopt}}},
        {"<color=#aa0000>a</color></color>", {{"a", kRed}, {"</color>", std::nullopt}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Tokenize(c.in), c.out) << c.in;
    EXPECT_EQ(Tokenize("<color=#aa0000>x</color>", false),
              (std::vector<text::Run>{{"<color=#aa0000>x</color>", std::nullopt}}));
}

TEST(RichText, NeutralisedOutsideTextShowsItsTags) {
    std::string name = Neutralise("<color=#ff0000>王</color>");
    std::string label = "<color=#007700>" + name + "</color>";
    auto runs = Tokenize(label);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<color=#ff0000>王</color>");
    EXPECT_EQ(runs[0].color, kGreen);
    // and it measures as the visible text does
    Style st;
    st.fontSize = 20;
    EXPECT_FLOAT_EQ(LayoutText(label, st).width, LayoutText("<color=#ff0000>王</color>", {20, false}).width);
}

// Measuring and drawing share one layout: line texts and widths for a table of inputs.
TEST(RichText, LayoutTable) {
    struct Case {
        const char* in;
        float wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"plain", 0, {"plain"}},
        {"一\n二", 0, {"一", "二"}},
        {"a\n", 0, {"a", ""}},
        {"<color=#aa0000>仓库\n已满</color>", 0, {"仓库", "已满"}},
        {"<color=#aa0000>unclosed", 0, {"<color=#aa0000>unclosed"}},
        // 10 px per Chinese character: five fit in 50
        {"仓库已满请增加容量", 50, {"仓库已满请", "增加容量"}},
        // the comma would start the second line: the character before it moves down with it
        {"仓库已满请，增加", 50, {"仓库已满", "请，增加"}},
        {"一二三四。", 40, {"一二三", "四。"}},
        {"hello world foo", 40, {"hello", "world", "foo"}},
        {"<color=#007700>一二</color>三四五六", 30, {"一二三", "四五六"}},
    };
    for (const Case& c : cases) {
        Style st;
        st.fontSize = 10;
        st.wrapWidth = c.wrap;
        Layout l = LayoutText(c.in, st);
        std::vector<std::string> got;
        for (const Line& line : l.lines) got.push_back(line.Text());
        EXPECT_EQ(got, c.lines) << c.in;
        for (const Line& line : l.lines) {
            if (c.wrap > 0) {
                EXPECT_LE(line.width, c.wrap) << c.in;
            }
            float sum = 0;
            for (const Span& s : line.spans) {
                EXPECT_FLOAT_EQ(s.x, sum);
                sum += s.width;
            }
            EXPECT_FLOAT_EQ(sum, line.width);
        }
        EXPECT_FLOAT_EQ(l.height, l.lineHeight * static_cast<float>(got.size()));
    }
}

TEST(RichText, ColoursSurviveWrapping) {
    Style st;
    st.fontSize = 10;
    st.wrapWidth = 30;
    Layout l = LayoutText("<color=#007700>一二</color>三四五六", st);
    ASSERT_EQ(l.lines.size(), 2u);
    ASSERT_EQ(l.lines[0].spans.size(), 2u);
    EXPECT_EQ(l.lines[0].spans[0].color, kGreen);
    EXPECT_EQ(l.lines[0].spans[1].text, "三");
    EXPECT_FALSE(l.lines[0].spans[1].color.has_value());
    EXPECT_FLOAT_EQ(l.lines[0].spans[1].x, 20);
}
