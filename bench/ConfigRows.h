#pragma once
// The game's configuration rows as a plain database in `dir`, opened on the configuration manager:
// what the benchmarks of a running town start from (the packaged container is measured on its own).
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Common/DataBase/ConfigDBManager.h"

namespace bench {

inline void OpenConfigRows(const std::filesystem::path& dir) {
    std::string sql;
    for (const char* t : {"chengjiu", "comp", "goods", "guide", "jianzhu", "jingshang", "laoli", "renwu",
                          "renwuzhu", "tiandi"}) {
        std::ifstream in(
            std::filesystem::path(RIVERTOWN_SOURCE_DIR) / "data/config" / (std::string("base_") + t + ".sql"),
            std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        sql += ss.str();
    }
    const std::string config = (dir / "config.db3").string();
    sqlite3* db = nullptr;
    sqlite3_open(config.c_str(), &db);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ConfigDBManager::Instance().InitConn(config);
}

}  // namespace bench
