// The console log file as the app writes it (every line stamped with the date and the time once), and
// the test harness's echo of the lines it records.
#include "engine/app/ConsoleLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "logger/Logger.h"
#include "tests/support/Harness.h"

namespace {

TEST(ConsoleLogFile, EachLineCarriesTheDateAndTimeOnce) {
    // The process id keeps runs at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rivertown-consolelog-" + std::to_string(::getpid()));
    // Clears what an aborted run may have left. It also means that Install has to create both
    // folder levels itself.
    std::filesystem::remove_all(dir);
    const std::string file = (dir / "logs" / "console.log").string();
    ASSERT_TRUE(engine::ConsoleLog::Install(file));
    Logger::Log("> 从记录器来");
    engine::Debug::Log("从引擎来");
    Logger::LogWarn("> 警告");
    Logger::LogError("> 错误");
    // Ends the logging before the file is read back.
    engine::ConsoleLog::Uninstall();

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const std::string time = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d )";
    // Plain lines carry no level mark, warnings and errors do. The brackets are escaped because
    // these are patterns.
    const std::pair<std::string, std::string> expected[] = {
        {"", "> 从记录器来"}, {"", "从引擎来"}, {R"(\[warn\] )", "> 警告"}, {R"(\[error\] )", "> 错误"}};
    // Has to stop the test on a mismatch, since the loop below indexes expected by the number of
    // lines read.
    ASSERT_EQ(lines.size(), std::size(expected));
    // regex_match needs the whole line to fit, so a second stamp or mark fails it.
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(std::regex_match(lines[i], std::regex(time + expected[i].first + expected[i].second)))
            << lines[i];
    std::filesystem::remove_all(dir);
}

TEST(ConsoleLogFile, TheHarnessEchoesEachLineOnceAndKeepsIt) {
    ::setenv("RIVERTOWN_TEST_ECHO", "1", 1);
    {
        testsupport::TestHarness h;
        // Starts after the harness is built, so any output of its start isn't captured.
        testing::internal::CaptureStderr();
        Logger::LogWarn("> 回声");
        const std::string echoed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(echoed, "[warn] > 回声\n");
        int kept = 0;
        // Adds one for each match, so a line recorded twice gives 2 and fails.
        for (const auto& line : h.console()) kept += line.text == "> 回声";
        EXPECT_EQ(kept, 1);
    }
    ::unsetenv("RIVERTOWN_TEST_ECHO");
}

}  // namespace
