// Builds the configuration database from data/config/*.sql and writes the packaged container.
//
//   pack_config <sql folder> <database to build> <container to write>
//
// The password is the build's: the CMake option RIVERTOWN_CONFIG_PASSWORD, through the header CMake
// generates from it (so it is in no command line, and a change rebuilds this tool and repacks). The
// environment variable and settings.json override the password the game opens with, never this one.
// It is never printed.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "ConfigBuildSettings.h"
#include "GameEngine/Utils/DESFileClass.h"
#include "engine/core/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

void BuildDatabase(const fs::path& sqlDir, const fs::path& dbPath) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(sqlDir))
        if (e.is_regular_file() && e.path().extension() == ".sql") files.push_back(e.path());
    std::sort(files.begin(), files.end());

    fs::create_directories(dbPath.parent_path());
    fs::remove(dbPath);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](const std::string& what) {
        std::string msg = what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        fs::remove(dbPath);
        throw std::runtime_error(msg);
    };
    if (rc != SQLITE_OK) fail("cannot create " + dbPath.string());
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) fail("begin");
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) fail("cannot read " + f.string());
        if (sqlite3_exec(db, text.str().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(f.string());
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail("commit");
    if (sqlite3_close(db) != SQLITE_OK) throw std::runtime_error("cannot close " + dbPath.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: pack_config <sql folder> <database to build> <container to write>\n";
        return 2;
    }
    try {
        const fs::path sqlDir = argv[1], dbPath = argv[2], out = argv[3];
        BuildDatabase(sqlDir, dbPath);
        fs::create_directories(out.parent_path());
        const fs::path tmp = out.string() + ".tmp";
        DESFileClass::EncryptFile(dbPath.string(), tmp.string(), RIVERTOWN_CONFIG_PASSWORD_DEFAULT);
        engine::ReplaceFileAtomically(tmp, out);
    } catch (const std::exception& e) {
        std::cerr << "pack_config: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
