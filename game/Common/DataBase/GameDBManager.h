#pragma once
// The save database: the copy of the packaged template in the persistent folder, its connection
// (WAL, synchronous=FULL: a row write is durable when it returns) and the load of the 18 caches.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Common/DataBase/DataBaseAdapter.h"
#include "engine/core/Routine.h"
#include "logger/Format.h"

// What the last GameDBLoad came to; callers refuse to go on unless it is Loaded.
enum class GameDBLoadResult { None, Loading, Loaded, Failed };

class GameDBManager : public DataBaseAdapter {
  public:
    static constexpr int32_t DefaultNewVersion = 101;
    static constexpr std::string_view databaseRelUrl = "/GameData/gamedb_v101.db3";
    static constexpr std::string_view DBSaveUrl = "/DataSaveFile/GameData/gamedb{0}.db3";

    static GameDBManager& Instance();

    int32_t DBVersion = 101;
    bool IsInited = false;
    int32_t TempQuid = 1001;
    std::string cfgFileName = "/AppInfo.tmp";
    bool bStart = false;

    GameDBLoadResult LastLoadResult = GameDBLoadResult::None;
    std::string LastLoadError;

    // Run after every load that read all 18 tables (the game manager's post-load step).
    std::function<void()> OnLoaded;
    // Shows a text as the login screen's version text (set by the login screen).
    std::function<void(const std::string&)> OnVersionText;

    // Makes sure the save exists (a copy of the packaged template on first start, the only wait),
    // opens it, loads the 18 caches and then runs OnLoaded. `verup` is not used. The outcome is in
    // LastLoadResult; when the save exists the whole load is over when StartCoroutine returns.
    engine::Routine GameDBLoad(bool verup);

    void InitConn(const std::string& database) override;
    DataReader ExecuteCMD(std::string_view strSql, const std::vector<SqlValue>& params = {}) override;
    void ExecuteNoQueryCMD(std::string_view strSql, const std::vector<SqlValue>& params = {}) override;

    // Loads the 18 caches in their fixed order, all or nothing: on any error every cache keeps what
    // it held, the error goes to the console, and the result is false.
    bool Init_Encrypt();
    // Turns rows that carry plain columns into scrambled rows.
    bool Init_NoEncrypt();
    void WriteFirstVersionFile(bool bForceWrite);

    bool IsHaveGamedb() const;
    bool SaveFileExists(int32_t saveid) const;
    std::string GetSrcPath() const;
    std::string GetSavePath() const;
    std::string VersionFilePath() const;

    void BeginTransaction();
    void EndTransaction();

    template <typename... Args>
    void ExecuteCMD_Format(std::string_view content, const Args&... args) {
        ExecuteCMD_WithLog(logfmt::Format(content, args...));
    }
    void ExecuteCMD_WithLog(const std::string& cmd);

    // Schema versions.
    void UpgradeDBTables();
    void VersionLv();
    bool IsVersionUpdate(int32_t verid);
    void WriteVersionInfo(int32_t verid);
    void Updb106_DB_Correct();
    void Updb107_DB_Correct();
    void Updb109_DB_Correct();
    void Updb109a_DB_Correct();
    void Updb125_DB_Correct();

    // Writes a whole file through a temporary file renamed into place.

  private:
    GameDBManager() = default;
};
