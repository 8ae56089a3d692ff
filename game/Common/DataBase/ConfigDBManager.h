#pragma once
// The read-only configuration database: the loader that turns the packaged container into
// config.db3 in the persistent folder, and the one connection the configuration lookups read through.
#include <string>
#include <string_view>
#include <vector>

#include "Common/DataBase/DataBaseAdapter.h"

class ConfigDBManager : public DataBaseAdapter {
  public:
    static ConfigDBManager& Instance();

    // False while the loader runs; true when it reached its end (also after a failed fetch).
    bool IsInited = false;

    static constexpr std::string_view databaseRelUrl = "/ConfigData/config.db3";
    static constexpr std::string_view DESdataRelUrl = "/ConfigData/config.dat";

    // Opens the database read-only, once; later calls keep the first connection.
    void InitConn(const std::string& sqliteFile) override;
    DataReader ExecuteCMD(std::string_view strSql, const std::vector<SqlValue>& params = {}) override;
    void ExecuteNoQueryCMD(std::string_view strSql, const std::vector<SqlValue>& params = {}) override;

    // Reads six tables at once (goods, land-plot industries, buildings, daily tasks, guide steps,
    // achievements); an error is logged and ends the reading. The connection stays open.
    void InitLoad();
    // The login screen's developer log line, which shows nothing.
    void ShowLog(const std::string& meg);

  private:
    ConfigDBManager() = default;
};
