// The programs themselves, run as the build and a player run them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <tuple>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ConfigBuildSettings.h"
#include "GameEngine/Utils/DESFileClass.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status;
    std::string output;  // stdout and stderr
};

Outcome Shell(const std::string& command) {
    Outcome r{-1, {}};
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    r.status = pclose(p);
    return r;
}

// A stray word or a misspelt option is reported without the text that may belong to a secret.
TEST(AppOptions, AnUnexpectedArgumentIsNamedByItsPlaceOnly) {
    const std::array<std::tuple<const char*, const char*, const char*>, 5> cases{{
        {"--server-salt1 A Bsecret", "unexpected argument 3", "Bsecret"},
        {"--server-salt1=A Bsecret", "unexpected argument 2", "Bsecret"},
        {"--headless --frames 1 Bsecret tail", "unexpected argument 4", "Bsecret"},
        {"--server-salt2 A -Bsecret", "unexpected argument 3", "Bsecret"},
        {"--server-saltl=secret", "unknown option --server-saltl", "secret"},
    }};
    for (auto [args, want, hidden] : cases) {
        Outcome r = Shell(std::string(RIVERTOWN_APP_EXE) + " " + args);
        EXPECT_NE(r.status, 0) << args;
        EXPECT_NE(r.output.find(want), std::string::npos) << args << "\n" << r.output;
        EXPECT_EQ(r.output.find(hidden), std::string::npos) << args << "\n" << r.output;
    }
}

// A settings.json that is a folder is a warning, not the end of the game.
TEST(AppOptions, ASettingsFolderIsWarnedAboutAndTheGameRuns) {
    testsupport::TestHarness h;
    const fs::path data = h.dataDir() / "player";
    fs::create_directories(data / "settings.json");
    Outcome r = Shell(std::string(RIVERTOWN_APP_EXE) + " --headless --frames 3 --data-dir " + data.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("settings.json cannot be read"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::is_directory(data / "settings.json"));
}

// The container is packed with the build's password, whatever the environment holds at build time
// (the variable overrides only what the game opens it with).
TEST(PackConfig, PacksWithTheBuildPasswordWhateverTheEnvironmentSays) {
    testsupport::TestHarness h;
    const fs::path sql = h.dataDir() / "sql", db = h.dataDir() / "out/config.db3",
                   out = h.dataDir() / "out/config.dat", plain = h.dataDir() / "plain.db3";
    fs::create_directories(sql);
    std::ofstream(sql / "t.sql") << "CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (42);";
    const std::string other = std::string(RIVERTOWN_CONFIG_PASSWORD_DEFAULT) + "-not-the-builds";
    const char* before = std::getenv("RIVERTOWN_CONFIG_PASSWORD");
    const std::string saved = before ? before : "";
    setenv("RIVERTOWN_CONFIG_PASSWORD", other.c_str(), 1);
    Outcome r = Shell(std::string(RIVERTOWN_PACK_CONFIG_EXE) + " '" + sql.string() + "' '" + db.string() +
                      "' '" + out.string() + "'");
    if (before)
        setenv("RIVERTOWN_CONFIG_PASSWORD", saved.c_str(), 1);
    else
        unsetenv("RIVERTOWN_CONFIG_PASSWORD");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find(RIVERTOWN_CONFIG_PASSWORD_DEFAULT), std::string::npos);  // never printed

    EXPECT_THROW(DESFileClass::DecryptFile(out.string(), plain.string(), other), std::exception);
    ASSERT_NO_THROW(
        DESFileClass::DecryptFile(out.string(), plain.string(), RIVERTOWN_CONFIG_PASSWORD_DEFAULT));
    sqlite3* conn = nullptr;
    ASSERT_EQ(sqlite3_open_v2(plain.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(conn, "SELECT x FROM t", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 42);
    sqlite3_finalize(st);
    sqlite3_close(conn);
}

}  // namespace
