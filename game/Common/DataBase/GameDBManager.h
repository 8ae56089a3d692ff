#pragma once
// The save database: the copy of the packaged template in the persistent folder, its connection
// (WAL, synchronous=FULL: a row write outside a transaction is durable when it returns) and the load
// of the 18 caches.
//
// Inside a transaction a saved record only waits in the pending list; each pending record is encoded
// and written once, just before the next statement on the connection or the COMMIT, so the effects
// keep their order. A transaction whose writes fail is rolled back as a whole and the caches are
// reloaded from the save, as a resume does.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Common/DataBase/DataBaseAdapter.h"
#include "engine/core/Routine.h"
#include "logger/Format.h"

// What the last GameDBLoad came to; callers refuse to go on unless it is Loaded.
enum class GameDBLoadResult { None, Loading, Loaded, Failed };

class TableData_BaseClass;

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
    // Run after a failed transaction reloaded the caches: records taken from them before are stale,
    // and whatever was worked out from them must be worked out again.
    static inline std::function<void()> OnCachesReloaded;

    // Benchmark switches for the write paths of before: off, every save inside a transaction is its
    // own statement at once; off, BeginTransaction opens none and every write commits on its own.
    bool CoalesceWrites = true;
    bool UseTransactions = true;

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
    // Writes the version file when it is missing (or always, forced); one that holds no
    // "version=<number>" line is logged and written again, a folder in its place is logged and left.
    void WriteFirstVersionFile(bool bForceWrite);
    static bool VersionFileReads(const std::filesystem::path& file);

    bool IsHaveGamedb() const;
    bool SaveFileExists(int32_t saveid) const;
    std::string GetSrcPath() const;
    std::string GetSavePath() const;
    std::string VersionFilePath() const;
    // What is wrong with the save that did not load, in the player's words, read from the file as it
    // lies (nothing is written): a folder in its place, an empty file, not a database, or damaged inside.
    std::string SaveProblemText() const;

    // After a save reset: every later write and delete is refused (logged once) until the save is
    // opened again on the next start.
    void SealWrites() { sealed_ = true; }
    bool WritesSealed() const { return sealed_; }

    void BeginTransaction();
    // Commits the open transaction. False when its writes did not reach the save: it was rolled back
    // and the caches were reloaded.
    bool EndTransaction();
    // A write of the open transaction failed: it will be rolled back when it ends.
    bool TransactionFailed() const { return txFailed_; }
    // The open transaction is to be rolled back when it ends (nothing of it reaches the save).
    void AbandonTransaction(const std::string& why);

    // Record writes, for TableData_BaseClass: whether a save waits in the pending list now, putting it
    // there (a later save of the same row takes the earlier one's place) and dropping a deleted row.
    bool DefersWrites() const { return bStart && CoalesceWrites; }
    void MarkPending(TableData_BaseClass& record);
    void ForgetPending(std::string_view tableName, int32_t key);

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

  protected:
    void BeforeDisconnect() override;

  private:
    struct RowKey {
        std::string_view table;
        int32_t key;
        bool operator==(const RowKey&) const = default;
    };
    struct RowKeyHash {
        size_t operator()(const RowKey& k) const {
            return std::hash<std::string_view>{}(k.table) ^
                   (static_cast<size_t>(k.key) * 0x9E3779B97F4A7C15ull);
        }
    };

    GameDBManager() = default;
    // Before any statement inside a transaction: writes the pending records.
    void BeforeStatement();
    void FlushPending();
    void FailTransaction(const std::string& why);
    void ReloadAfterFailure();
    void ClearPending();

    bool txFailed_ = false;
    bool sealed_ = false;
    bool sealLogged_ = false;
    bool flushing_ = false;
    std::vector<std::shared_ptr<TableData_BaseClass>> pending_;  // first-marked order; empty slots dropped
    std::unordered_map<RowKey, size_t, RowKeyHash> pendingAt_;
};
