#pragma once
// A temporary folder with a fresh save built from the template's schema, opened on the save manager.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Common/DataBase/GameDBManager.h"

namespace savedb_test {

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::string TemplateSql() {
    return ReadText(std::string(RIVERTOWN_SOURCE_DIR) + "/data/save/gamedb_v101.sql");
}

// Creates `path` from SQL text with the C API (no manager involved), or runs the text on it. A test's
// seed needs no durability: no fsync, a new file's journal in memory, and one transaction, so a
// configuration of a thousand rows costs no thousand disk flushes. Only this connection is set so; the
// game's own connections keep their journal and sync modes.
inline void MakeDb(const std::string& path, const std::string& sql) {
    const bool fresh = !std::filesystem::exists(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string text = std::string(fresh ? "PRAGMA journal_mode=MEMORY;" : "") +
                             "PRAGMA synchronous=OFF; BEGIN;\n" + sql + "\n;COMMIT;";
    char* err = nullptr;
    int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, &err);
    std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);  // a failed statement leaves the transaction open: closing rolls it back
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Runs SQL on the open save and returns the first column of every row joined by "|" (NULL as "NULL").
inline std::string Rows(std::string_view sql) {
    std::string out;
    DataReader r = GameDBManager::Instance().ExecuteCMD(sql);
    while (r.Read()) {
        if (!out.empty()) out += "|";
        out += r.IsDBNull(0) ? "NULL" : r.GetString(0);
    }
    return out;
}

class TempDir {
  public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rivertown-db-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

class SaveDb : public ::testing::Test {
  protected:
    void SetUp() override {
        GameDBManager::Instance().Disconnect();
        savePath = (dir.path / "save.db3").string();
        MakeDb(savePath, TemplateSql());
        GameDBManager::Instance().InitConn(savePath);
        ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
    }
    void TearDown() override { GameDBManager::Instance().Disconnect(); }

    TempDir dir;
    std::string savePath;
};

}  // namespace savedb_test
