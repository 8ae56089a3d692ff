// The ranking rules without a window: list and equipment replies, the net-worth text, the own place and
// what a slot text shows.
#include "GameScript/UI/PaihangPanel/PaihangRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds one list record as JSON text. qian and userid go in without quotes, so a case can pass a
// number too big for its field, or a quoted text such as "\"5\"" to get the wrong type. The name
// is not escaped: a quote or backslash in it would break the record.
std::string Row(const std::string& name, const std::string& qian = "5", const std::string& userid = "7") {
    std::string s = R"({"id":1,"qu":1017,"userid":)";
    s += userid;
    s += R"(,"username":")";
    s += name;
    s += R"(","qian":)";
    s += qian;
    s += R"(,"info":1,"shengwang":3})";
    return s;
}
std::string Br(const std::string& inner) {
    std::string s = "[";
    s += inner;
    s += "]";
    return s;
}

TEST(PaihangRules, ListReplies) {
    struct Case {
        std::string name, reply;
        bool readable;
        size_t rows;
    };
    // One record over the 200 that are kept. Each record but the first gets a comma before it, so
    // the joined text stays a valid array.
    std::string many;
    for (int i = 0; i < 201; ++i) {
        if (i) many += ",";
        many += Row("a");
    }
    // rows is compared only when the reply is readable, so the 0 in the refused cases is never
    // checked. One bad record refuses the whole reply, whereas too many records only shorten it.
    const std::vector<Case> cases = {
        {"empty", "[]", true, 0},
        {"three", Br(Row("a") + "," + Row("b") + "," + Row("c")), true, 3},
        {"201 keep 200", Br(many), true, 200},
        {"qian in 64 bits", Br(Row("a", "99999999999")), true, 1},
        {"userid beyond 32 bits", Br(Row("a", "5", "99999999999")), false, 0},
        {"qian as text", Br(Row("a", "\"5\"")), false, 0},
        {"member missing", R"([{"id":1,"qu":1}])", false, 0},
        {"not json", "noinfo", false, 0},
        {"deep nesting", std::string(500000, '[') + std::string(500000, ']'), false, 0},
    };
    for (const auto& c : cases) {
        auto got = paihang::ReadList(c.reply);
        EXPECT_EQ(got.has_value(), c.readable) << c.name;
        if (got) {
            EXPECT_EQ(got->array.size(), c.rows) << c.name;
        }
    }
    auto three = paihang::ReadList(Br(Row("甲") + "," + Row("乙")));
    // Stops the test here if the reply was refused, since the lines below look inside the
    // optional.
    ASSERT_TRUE(three);
    EXPECT_EQ(three->array[0].username, "甲");
    EXPECT_EQ(three->array[1].username, "乙");
    EXPECT_EQ(three->array[0].qu, 1017);
    // Names cut at 32 units.
    auto longName = paihang::ReadList(Br(Row(std::string(40, 'n'))));
    ASSERT_TRUE(longName);
    EXPECT_EQ(longName->array[0].username, std::string(32, 'n'));
}

TEST(PaihangRules, EquipmentReplies) {
    // A full equipment record has all nine slots, each a text of two numbers with a comma between.
    // The single-slot record further down is refused because the other eight are missing.
    const std::string rec =
        R"({"maozi":"41001,0","huzi":"0,0","yaodai":"0,0","wuqi":"0,0","jiezhi":"0,0","xianglian":"0,0",)"
        R"("yupei":"0,0","yifu":"0,0","head":"0,0"})";
    auto two = paihang::ReadZb(Br(rec + "," + rec));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->array.size(), 2u);
    EXPECT_EQ(two->array[0].maozi, "41001,0");
    EXPECT_FALSE(paihang::ReadZb(R"([{"maozi":"0,0"}])"));
    EXPECT_FALSE(paihang::ReadZb("noinfo"));
}

TEST(PaihangRules, Texts) {
    // Up to 1000000 the number is shown in full; from 1000001 on it is divided by 10000 and the
    // rest dropped, not rounded: 99999999999 gives 9999999, though 9999999.9999 is nearer to the
    // next. Negative numbers stay as they are.
    EXPECT_EQ(paihang::QianText(1000000), "1000000");
    EXPECT_EQ(paihang::QianText(1000001), "100万");
    EXPECT_EQ(paihang::QianText(-5), "-5");
    EXPECT_EQ(paihang::QianText(99999999999), "9999999万");
    struct Place {
        std::string reply;
        std::optional<int32_t> want;
    };
    // Only plain digits straight after "pm=" count, and the number must be 1 or more. A plus sign
    // or a trailing letter refuses the whole reply.
    for (const auto& [reply, want] : std::vector<Place>{{"pm=50", 50},
                                                        {"pm=51", 51},
                                                        {"pm=1", 1},
                                                        {"pm=", std::nullopt},
                                                        {"pm=0", std::nullopt},
                                                        {"pm=-3", std::nullopt},
                                                        {"pm=5x", std::nullopt},
                                                        {"pm=+5", std::nullopt},
                                                        {"px=5", std::nullopt},
                                                        {"5", std::nullopt}})
        EXPECT_EQ(paihang::MyPlace(reply), want) << reply;
    using paihang::Slot;
    struct SlotCase {
        std::string val;
        Slot::Kind kind;
        int32_t goodid;
    };
    // An empty text and an unusable one differ: "" leaves the slot as it was, while "0,0", words,
    // negative ids and ids beyond 32 bits empty it. goodid is 0 for everything but an icon.
    for (const auto& c : std::vector<SlotCase>{{"", Slot::Unchanged, 0},
                                               {"0,0", Slot::Empty, 0},
                                               {"41001,0", Slot::Icon, 41001},
                                               {"../x,0", Slot::Empty, 0},
                                               {"abc,0", Slot::Empty, 0},
                                               {"-5,0", Slot::Empty, 0},
                                               {"99999999999,0", Slot::Empty, 0}}) {
        Slot s = paihang::SlotOf(c.val);
        EXPECT_EQ(s.kind, c.kind) << c.val;
        EXPECT_EQ(s.goodid, c.goodid) << c.val;
    }
}

}  // namespace
