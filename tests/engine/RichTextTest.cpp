/*
 * Drives the text functions from the outside: Tokenize cuts a string into runs with an optional
 * colour, and LayoutText turns the same markup into lines of spans. The tokenizer tests come
 * first, then layout, then bulk and Unicode input. Markup that isn't well formed has to come back
 * as visible text, so many expectations equal their input. Widths are exact because font sizes of
 * 10 and 20 give round numbers, such as 10 px per Chinese character at size 10.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::text;

namespace {
// Dereferenced without a check while the program starts, so both literals have to be valid
// colours.
const Color kRed = *ColorFromHex("#aa0000");
const Color kGreen = *ColorFromHex("#007700");
}  // namespace

TEST(RichText, TokenizeTable) {
    struct Case {
        const char* in;
        std::vector<text::Run> out;
    };
    // Adjacent text of one colour is expected as a single run, and an empty input gives no runs at
    // all rather than one empty run. In the nested case the inner closing tag brings back the
    // outer red for "z".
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
    // With false as the second argument even a well-formed pair stays text.
    EXPECT_EQ(Tokenize("<color=#aa0000>x</color>", false),
              (std::vector<text::Run>{{"<color=#aa0000>x</color>", std::nullopt}}));
}

TEST(RichText, NeutralisedOutsideTextShowsItsTags) {
    std::string name = Neutralise("<color=#ff0000>王</color>");
    // The name goes inside a real tag pair, the way a label would embed it. If its own tags still
    // worked, the run would be red and hold just 王.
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
    // A wrap of 0 means no wrapping. A final newline still opens an empty last line, the space at
    // a wrap point belongs to neither line, and tags take no width: in the last case 一二三 fills 30
    // px although two of the characters are coloured.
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
            // A line may fill the wrap width exactly, as five characters do at 50. With wrapping
            // off there is no bound to check.
            if (c.wrap > 0) {
                EXPECT_LE(line.width, c.wrap) << c.in;
            }
            // Spans lie side by side without gaps: each x is the sum of the widths before it, and
            // the line's width is the sum of them all.
            float sum = 0;
            for (const Span& s : line.spans) {
                EXPECT_FLOAT_EQ(s.x, sum);
                sum += s.width;
            }
            EXPECT_FLOAT_EQ(sum, line.width);
        }
        // Empty lines count too, so "a\n" is two line heights tall.
        EXPECT_FLOAT_EQ(l.height, l.lineHeight * static_cast<float>(got.size()));
    }
}

TEST(RichText, ColoursSurviveWrapping) {
    Style st;
    st.fontSize = 10;
    st.wrapWidth = 30;
    // The wrap falls inside the uncoloured run 三四五六, which is cut after its first character. Line
    // one therefore holds two spans, the green 一二 at 0 and 三 at 2 x 10 = 20.
    Layout l = LayoutText("<color=#007700>一二</color>三四五六", st);
    ASSERT_EQ(l.lines.size(), 2u);
    ASSERT_EQ(l.lines[0].spans.size(), 2u);
    EXPECT_EQ(l.lines[0].spans[0].color, kGreen);
    EXPECT_EQ(l.lines[0].spans[1].text, "三");
    EXPECT_FALSE(l.lines[0].spans[1].color.has_value());
    EXPECT_FLOAT_EQ(l.lines[0].spans[1].x, 20);
}

// Many "<" or "<color=" with no ">" are plain text (and take time in their length only).
TEST(RichText, UnclosedBracketsAreText) {
    const std::string lts(20000, '<');
    // Compared inside EXPECT_TRUE so that a failure doesn't print 20000 characters twice.
    EXPECT_TRUE(PlainText(lts) == lts);
    std::string opens;
    // 2000 openings of 7 characters each. The last one joins the colour that follows and becomes a
    // tag, so the visible text is 1999 openings and the "x".
    for (int i = 0; i < 2000; ++i) opens += "<color=";
    // only the last one makes a tag
    EXPECT_TRUE(PlainText(opens + "#aa0000>x</color>") == opens.substr(7) + "x");
    EXPECT_EQ(Tokenize(lts + "<color=#aa0000>x</color>"),
              (std::vector<text::Run>{{lts, std::nullopt}, {"x", kRed}}));
    // a ">" just beyond the longest colour ends no tag
    EXPECT_EQ(PlainText("<color=#aa0000ff>a</color>"), "a");
    // Nine digits instead of eight. As nothing was opened, the closing tag is shown as well.
    EXPECT_EQ(PlainText("<color=#aa0000ff0>a</color>"), "<color=#aa0000ff0>a</color>");
}

// No code point stops or upsets layout: each between two letters, and all of them side by side.
TEST(RichText, EveryCodePointLaysOut) {
    // 0x110000 code points make 68 batches of 0x4000. A failure names the first code point of its
    // batch.
    constexpr char32_t kBatch = 0x4000;
    for (char32_t from = 0; from <= 0x10FFFF; from += kBatch) {
        std::string between, side;
        for (char32_t cp = from; cp < from + kBatch && cp <= 0x10FFFF; ++cp) {
            // Surrogates have no UTF-8 form.
            if (cp >= 0xD800 && cp <= 0xDFFF) continue;
            between += 'a';
            AppendUtf8(between, cp);
            between += 'b';
            AppendUtf8(side, cp);
        }
        Style plain;
        plain.fontSize = 10;
        // Tags are off so that "<" and ">" are compared as plain characters.
        plain.richText = false;
        std::string drawn;
        for (const Line& line : LayoutText(between, plain).lines) drawn += line.Text();
        std::string expected;
        // Line breaks split lines and aren't part of any line's text, so they are left out here.
        // Going byte by byte is enough, because the bytes of a longer UTF-8 sequence are all 0x80
        // or above and can't equal either one.
        for (char c : between)
            if (c != '\n' && c != '\r') expected += c;
        ASSERT_EQ(drawn, expected) << "from U+" << std::hex << static_cast<uint32_t>(from);
        Style wrapped;
        wrapped.fontSize = 10;
        wrapped.wrapWidth = 100;
        // The extra 0.01 allows for rounding when many float widths are added up.
        for (const std::string* s : {&between, &side})
            for (const Line& line : LayoutText(*s, wrapped).lines)
                ASSERT_LE(line.width, 100.01f) << "from U+" << std::hex << static_cast<uint32_t>(from);
    }
}

TEST(RichText, FlagsAndNoncharactersLayOutAndAFlagIsNotSplit) {
    const std::string cn = "\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3";  // the flag of China: two indicators
    const std::string us = "\xF0\x9F\x87\xBA\xF0\x9F\x87\xB8";
    const std::string lone = "\xF0\x9F\x87\xAF";
    // The first literal is split before the "b", which would otherwise be read as another hex
    // digit of the escape.
    const char* nonchars[] = {
        "a\xEF\xBF\xBF"
        "b",
        "\xEF\xBF\xBF", "\xEF\xBF\xBE", "\xEF\xB7\x90", "\xF4\x8F\xBF\xBF"};
    Style st;
    st.fontSize = 10;
    // Whole flags, flags next to letters, and odd counts where one indicator is left without a
    // partner. Using at(0) makes a layout without lines fail with an exception instead of reading
    // past the end.
    for (const std::string& s : {cn, "a" + cn + "b", cn + us + lone, lone, lone + lone + lone})
        EXPECT_EQ(LayoutText(s, st).lines.at(0).Text(), s);
    for (const char* s : nonchars) EXPECT_EQ(LayoutText(s, st).lines.at(0).Text(), s);
    // An indicator is 5 px here: the flag would cross 25 px, so it moves down whole.
    st.wrapWidth = 25;
    // 一二 takes 20 px and one indicator would just fit at 25, so a break made per code point would
    // cut the flag in half here.
    Layout l = LayoutText("一二" + cn + "三", st);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].Text(), "一二");
    EXPECT_EQ(l.lines[1].Text(), cn + "三");
    st.wrapWidth = 20;
    // Six indicators in a row pair up from the start: two flags of 10 px fill the 20 px, and the
    // break comes between pairs.
    l = LayoutText(cn + us + cn, st);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].Text(), cn + us);
    EXPECT_EQ(l.lines[1].Text(), cn);
}
