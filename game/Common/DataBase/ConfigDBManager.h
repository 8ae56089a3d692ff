#pragma once
// The read-only configuration database: the loader that turns the packaged container into
// config.db3 in the persistent folder, and the one connection the configuration lookups read through.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Common/DataBase/DataBaseAdapter.h"
#include "engine/core/Routine.h"

class ConfigDBManager : public DataBaseAdapter {
  public:
    static ConfigDBManager& Instance();

    // False while the loader runs; true when it reached its end (also after a failed fetch).
    bool IsInited = false;

    static constexpr std::string_view databaseRelUrl = "/ConfigData/config.db3";
    static constexpr std::string_view DESdataRelUrl = "/ConfigData/config.dat";
    // The packaged container, and the database the loader makes in the persistent folder.
    static std::string GetSrcPath();
    static std::string GetSavePath();

    // Fetches the packaged container, copies it to the persistent folder, decrypts it into config.db3
    // (through a temporary file) and opens the connection. A damaged container ends the routine with
    // its error and opens nothing; the next start rebuilds from the packaged container.
    engine::Routine LoadDataAysnc();

    // Opens the database read-only, once; later calls keep the first connection.
    void InitConn(const std::string& sqliteFile) override;
    DataReader ExecuteCMD(std::string_view strSql, const std::vector<SqlValue>& params = {}) override;
    void ExecuteNoQueryCMD(std::string_view strSql, const std::vector<SqlValue>& params = {}) override;

    // Reads six tables at once (goods, land-plot industries, buildings, daily tasks, guide steps,
    // achievements); an error is logged and ends the reading. The connection stays open.
    void InitLoad();
    // The login screen's developer log line, which shows nothing.
    void ShowLog(const std::string& meg);
    // Shows a text as that log line (set by the login screen).
    std::function<void(const std::string&)> OnLogText;

  private:
    ConfigDBManager() = default;
};
