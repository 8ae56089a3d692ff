/*
 * Pins down how text from outside becomes numbers, which inputs are refused and in what way, and
 * that an atomic file write replaces the old contents and cleans up after itself. The number tests
 * use tables or single calls with no shared state; the file test works in a folder of its own and
 * removes it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include "engine/core/AtomicFile.h"
#include "engine/core/Parse.h"

namespace {

TEST(Parse, IntegersByTheGameRules) {
    struct Case {
        const char* text;
        std::optional<int64_t> want;
    };
    // Outer whitespace and one leading sign are allowed and the rest must be decimal digits. The
    // last two rows sit on either side of the int64_t limit: the maximum parses, one more gives
    // nothing.
    const Case cases[] = {
        {"1700000000", 1700000000},
        {"-5", -5},
        {"+7", 7},
        {"  12 ", 12},
        {"\t3\r\n", 3},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1.5", std::nullopt},
        {"12x", std::nullopt},
        {"x12", std::nullopt},
        {"1 2", std::nullopt},
        {"error=bad row", std::nullopt},
        {"0x10", std::nullopt},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::TryParseInt<int64_t>(c.text), c.want) << '"' << c.text << '"';
}

TEST(Parse, RangeFollowsTheTargetType) {
    EXPECT_EQ(engine::TryParseInt<int32_t>("2147483647"), INT32_MAX);
    EXPECT_EQ(engine::TryParseInt<int32_t>("2147483648"), std::nullopt);
    EXPECT_EQ(engine::TryParseInt<uint8_t>("255"), 255);
    // A negative number is refused for an unsigned type and does not wrap round to 255.
    EXPECT_EQ(engine::TryParseInt<uint8_t>("-1"), std::nullopt);
    // The exception type tells a well-formed number that does not fit from text that is no number.
    EXPECT_THROW(engine::ParseInt<int32_t>("2147483648"), std::out_of_range);
    EXPECT_THROW(engine::ParseInt<int32_t>("abc"), std::invalid_argument);
    EXPECT_EQ(engine::ParseIntOr<int32_t>("error=x", 9), 9);
}

TEST(Parse, Floats) {
    EXPECT_EQ(engine::TryParseFloat("0.7"), 0.7f);
    EXPECT_EQ(engine::TryParseFloat(" -2.5e1 "), -25.0f);
    EXPECT_EQ(engine::TryParseFloat("+1"), 1.0f);
    EXPECT_EQ(engine::TryParseFloat("1,5"), std::nullopt);
    EXPECT_EQ(engine::TryParseFloat(""), std::nullopt);
    // Well formed, but far above the largest float, about 3.4e38.
    EXPECT_THROW(engine::ParseFloat("1e99"), std::out_of_range);
}

TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporary) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("atomic_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path f = dir / "a.txt";
    engine::WriteFileAtomically(f, "old");
    engine::WriteFileAtomically(f, "new contents");
    std::ifstream in(f);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "new contents");
    EXPECT_FALSE(fs::exists(engine::TempPathFor(f)));
    // A folder that does not exist: an error naming the file, nothing written.
    EXPECT_THROW(engine::WriteFileAtomically(dir / "missing" / "b.txt", "x"), std::runtime_error);
    fs::remove_all(dir);
}

}  // namespace
