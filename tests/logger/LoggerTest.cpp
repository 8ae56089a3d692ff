/*
 * Checks the logger from both ends: what reaches the console and what reaches the installed
 * record, with each level switched on or off. The fixture replaces both process-wide outputs with
 * vectors and puts them back afterwards. Separate tests cover the log file written by the game
 * logger and the placeholder formatting.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "logger/Console.h"
#include "logger/Logger.h"

namespace {

struct Captured {
    Console::Level level;
    std::string line;
};

// Tags each message with the method it came through, so one vector shows both level and order. The
// vector is borrowed and must outlive the record.
class CapturingRecord : public IRecord {
  public:
    explicit CapturingRecord(std::vector<std::string>* out) : out_(out) {}
    void Log(std::string_view m) override { out_->push_back("I:" + std::string(m)); }
    void LogError(std::string_view m) override { out_->push_back("E:" + std::string(m)); }
    void LogWarn(std::string_view m) override { out_->push_back("W:" + std::string(m)); }

  private:
    std::vector<std::string>* out_;
};

class LoggerTest : public ::testing::Test {
  protected:
    // The previous console sink is kept so that TearDown can restore it.
    void SetUp() override {
        old_ = Console::SetSink([this](Console::Level l, std::string_view s) {
            console.push_back({l, std::string(s)});
        });
        Logger::SetRecord(std::make_unique<CapturingRecord>(&sink));
    }
    // The sink and the record both point into this fixture, so they are removed before its members
    // are destroyed. The switches are static and would otherwise stay off for later tests.
    void TearDown() override {
        Console::SetSink(old_);
        Logger::SetRecord(nullptr);
        Logger::enableLog = Logger::enableWarnLog = Logger::enableErrorLog = true;
    }
    std::vector<Captured> console;
    std::vector<std::string> sink;
    Console::Sink old_;
};

// With information off, two of the four messages remain, and the record loses the silenced ones as
// well as the console. Warnings and errors appear without a time in front.
TEST_F(LoggerTest, InfoSwitchSilencesOnlyInformation) {
    Logger::enableLog = false;
    Logger::Log("a");
    Logger::LogFormat("b {0}", 1);
    Logger::LogWarn("w");
    Logger::LogError("e");
    ASSERT_EQ(console.size(), 2u);
    EXPECT_EQ(console[0].level, Console::Level::Warning);
    EXPECT_EQ(console[0].line, "w");
    EXPECT_EQ(console[1].line, "e");
    EXPECT_EQ(sink, (std::vector<std::string>{"W:w", "E:e"}));
}

TEST_F(LoggerTest, InfoLineCarriesTimeAndSinkGetsBareMessage) {
    Logger::LogFormat("> 载入{0}完成 {1}", "存档", 18);
    ASSERT_EQ(console.size(), 1u);
    // "HH:mm:ss " then the message
    ASSERT_GE(console[0].line.size(), 9u);
    EXPECT_EQ(console[0].line[2], ':');
    // "HH:mm:ss " takes nine characters, so the message starts at index 9. The record gets the
    // message without the time.
    EXPECT_EQ(console[0].line.substr(9), "> 载入存档完成 18");
    EXPECT_EQ(sink, (std::vector<std::string>{"I:> 载入存档完成 18"}));
}

// The message, the exception's text and the details block are joined into one entry with line
// breaks, so one failure counts once in each output.
TEST_F(LoggerTest, ErrorWithExceptionIsOneEntry) {
    Logger::LogError("读档失败", std::runtime_error("no such table"));
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0].line, "读档失败\n错误类型：no such table\n详细信息：\n");
    EXPECT_EQ(sink.size(), 1u);
}

// The overload that takes an exception obeys the same error switch as the formatted one.
TEST_F(LoggerTest, DisabledLevelsDoNotFormat) {
    Logger::enableWarnLog = false;
    Logger::enableErrorLog = false;
    Logger::LogWarnFormat("{0}", 1);
    Logger::LogErrorFormat("{0}", 1);
    Logger::LogError("x", std::runtime_error("y"));
    EXPECT_TRUE(console.empty());
    EXPECT_TRUE(sink.empty());
}

TEST(GameLoggerTest, RecordingAppendsPrefixedLinesAcrossRuns) {
    // The process id keeps parallel runs apart. The folder is emptied first because the log is
    // appended to, and leftover lines would break the full match below.
    const auto dir = std::filesystem::temp_directory_path() / ("rivertown-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Engine::GameLogger::SetLogFolder(dir.string());
    Engine::GameLogger(false).Log("not recorded");
    // Each pass creates and destroys its own logger, so the second has to append to the file the
    // first one left.
    for (const char* run : {"一", "二"}) {
        Engine::GameLogger logger(true);
        logger.Log(std::string("run ") + run);
        logger.LogWarn("w");
        logger.LogError("e");
    }
    Engine::GameLogger::SetLogFolder("");
    // Binary mode keeps the carriage returns that the pattern expects.
    std::ifstream in(dir / "morvex_Log.log", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string stamp = R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\])";
    const std::string line =
        "\\[INFO：" + stamp + "run (一|二)\r\n\\[WARN：" + stamp + "w\r\n\\[ERROR：" + stamp + "e\r\n";
    // regex_match must cover the whole text: two runs of three lines and nothing else. The message
    // from the logger with recording off would make it fail.
    EXPECT_TRUE(std::regex_match(text.str(), std::regex(line + line))) << text.str();
    std::filesystem::remove_all(dir);
}

// The arguments are 1, 2.5, "ab" and 1234567 at indexes 0 to 3. Doubled braces give literal ones,
// a positive width aligns right and a negative one left, and N0 rounds 2.5 to 3. Index 5 has no
// argument, so its placeholder stays as written.
TEST(FormatTest, CompositeForms) {
    struct Case {
        std::string format;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"{0}+{1}={2}", "1+2.5=ab"},
        {"{{{0}}}", "{1}"},
        {"[{0,4}][{0,-4}]", "[   1][1   ]"},
        {"{0:D3}", "001"},
        {"{1:F1}", "2.5"},
        {"{1:N0}", "3"},
        {"{3:N0}", "1,234,567"},
        {"{0:X2}", "01"},
        // Malformed or missing: the text as it stands, no throw.
        {"{5}", "{5}"},
        {"{0", "{0"},
        {"a}b", "a}b"},
        {"{x}", "{x}"},
        {"{0:Q}", "{0:Q}"},
        {"{-1}", "{-1}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(logfmt::Format(c.format, 1, 2.5, "ab", 1234567), c.expected) << c.format;
    }
}

}  // namespace
