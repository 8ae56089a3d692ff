/*
 * Checks how server settings are collected from command-line options, environment variables and a
 * JSON file, and which of them take effect. Read only returns the merged values, while Apply
 * changes the state seen through CostData, HasBase and HasSalts; Load is run once from sources to
 * log. Each test starts with the variables unset and a temporary path of its own, and console
 * lines are captured to count warnings and search for leaked values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Common/DataBase/ConfigContainerSettings.h"
#include "ConstSystem/CostData.h"
#include "GameScript/ServerSettings.h"
#include "logger/Console.h"

namespace {

class ServerSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        oldSink_ = Console::SetSink([this](Console::Level, std::string_view s) { console.emplace_back(s); });
        // A variable already set on the machine would outrank the file and change the expected
        // values.
        for (const char* e : kEnv) unsetenv(e);
        file = std::filesystem::temp_directory_path() /
               ("rt-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    }
    void TearDown() override {
        for (const char* e : kEnv) unsetenv(e);
        // Also works when no file was written, and on the empty folder the last broken-file case
        // leaves behind.
        std::filesystem::remove(file);
        ServerSettings::Apply({});
        Console::SetSink(oldSink_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // reader opens it.
    void Write(const std::string& text) { std::ofstream(file) << text; }

    // A variable set by a test has to be listed here, or it stays set for the tests after it.
    static constexpr const char* kEnv[] = {"RIVERTOWN_SERVER_BASE", "RIVERTOWN_SERVER_SALT1",
                                           "RIVERTOWN_SERVER_SALT2", "RIVERTOWN_SERVER_SALT3",
                                           "RIVERTOWN_KEY_GAMEMM"};
    std::filesystem::path file;
    std::vector<std::string> console;
    Console::Sink oldSink_;
};

TEST_F(ServerSettingsTest, OptionsBeatTheEnvironmentWhichBeatsTheFile) {
    Write(R"({"serverBase":"https://file.example","serverSalt1":"f1","serverSalt2":"f2","serverSalt3":"f3",)"
          R"("keyGamemm":"fk","configPassword":"other"})");
    auto v = ServerSettings::Read(file, {});
    EXPECT_EQ(v.base, "https://file.example");
    EXPECT_EQ(v.salt1, "f1");
    EXPECT_EQ(v.salt2, "f2");
    EXPECT_EQ(v.salt3, "f3");
    EXPECT_EQ(v.keyGamemm, "fk");

    setenv("RIVERTOWN_SERVER_SALT1", "e1", 1);
    setenv("RIVERTOWN_SERVER_BASE", "https://env.example", 1);
    setenv("RIVERTOWN_KEY_GAMEMM", "", 1);  // empty: not set
    // Covers both spellings, a separate value and one after "=", along with an option that is not
    // a server setting. The base is present in all three sources and the option wins; salt1 is in
    // two and the environment wins.
    v = ServerSettings::Read(file, {"--data-dir", "/x", "--server-base", "https://opt.example",
                                    "--server-salt3=o3", "--server-salt2"});
    EXPECT_EQ(v.base, "https://opt.example");
    EXPECT_EQ(v.salt1, "e1");
    EXPECT_EQ(v.salt2, "f2");  // an option without its value is ignored
    EXPECT_EQ(v.salt3, "o3");
    EXPECT_EQ(v.keyGamemm, "fk");
}

TEST_F(ServerSettingsTest, MissingOrBrokenFilesGiveNothing) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file, or a folder
        bool folder;
        bool warned;
    };
    // An array is valid JSON but not an object, so it warns like broken text. An object with
    // wrongly typed values gives no warning; those values just count as absent.
    const Case cases[] = {
        {"no file", nullptr, false, false},
        {"not json", "{serverBase:", false, true},
        {"an array", R"(["https://a"])", false, true},
        {"wrong type", R"({"serverBase":5,"serverSalt1":["x"],"configPassword":7})", false, false},
        {"a folder", nullptr, true, true},
    };
    const std::string defaultPassword = ConfigContainerSettings::Password("");
    for (const auto& c : cases) {
        // Clears the previous case's file, which would otherwise be read by the next case or block
        // creating the folder.
        std::filesystem::remove(file);
        if (c.text) Write(c.text);
        if (c.folder) std::filesystem::create_directory(file);
        console.clear();
        // Both readers of the settings file: the server settings and the container's password.
        auto v = ServerSettings::Read(file, {});
        EXPECT_EQ(v.base, "") << c.name;
        EXPECT_EQ(v.salt1, "") << c.name;
        EXPECT_EQ(ConfigContainerSettings::Password(file), defaultPassword) << c.name;
        // Each of the two readers logs one line for a bad file, hence two.
        EXPECT_EQ(console.size(), c.warned ? 2u : 0u) << c.name;
    }
    EXPECT_EQ(ServerSettings::Read("", {}).base, "");
}

TEST_F(ServerSettingsTest, TheBaseAddressMustBeHttpsOrLoopback) {
    struct Case {
        std::string base;
        std::string applied;
    };
    // The trailing slash is dropped from an accepted address. Plain http passes only for the
    // loopback host, and a name without a scheme is refused.
    const std::vector<Case> cases = {
        {"https://game.example/", "https://game.example"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://game.example", ""},
        {"game.example", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        ServerSettings::Apply({c.base, "a", "b", "c", ""});
        EXPECT_EQ(CostData::ServerBase(), c.applied) << c.base;
        EXPECT_EQ(ServerSettings::HasBase(), !c.applied.empty()) << c.base;
    }
}

TEST_F(ServerSettingsTest, SaltsAreNeededAllThree) {
    // The base is empty both times, so the answer depends on the salts alone.
    ServerSettings::Apply({"", "s1", "s2", "", ""});
    EXPECT_FALSE(ServerSettings::HasSalts());
    ServerSettings::Apply({"", "s1", "s2", "s3", ""});
    EXPECT_TRUE(ServerSettings::HasSalts());
}

TEST_F(ServerSettingsTest, NoValueEverReachesTheLog) {
    // The values are spread over file, environment and options to cover every source. The plain
    // http host is chosen to be refused, which guarantees at least one log line to search.
    Write(R"({"serverBase":"http://secret-host.example","serverSalt1":"SALTONE123"})");
    setenv("RIVERTOWN_SERVER_SALT2", "SALTTWO12", 1);
    ServerSettings::Load(file, {"--key-gamemm", "KEYGAMEMMX"});
    ASSERT_FALSE(console.empty());  // the refused address is reported
    for (const auto& line : console) {
        for (const char* secret : {"secret-host", "SALTONE123", "SALTTWO12", "KEYGAMEMMX"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

}  // namespace
