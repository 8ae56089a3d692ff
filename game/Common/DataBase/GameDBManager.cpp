/*
 * Manages the player's save: it creates the file from a template when there is none, opens it,
 * fills the table caches and runs the transactions. While a transaction is open, changed records
 * can wait in pending_ and are written in one batch before the next statement or the commit. A
 * write error only marks the transaction as failed; EndTransaction then rolls it back and reloads
 * the caches, so that memory and file agree again. The rest keeps a small version file beside the
 * save and upgrades the tables by it. bStart, txFailed_ and flushing_ are the state these parts
 * share.
 */
#include "Common/DataBase/GameDBManager.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <utility>

#include "Common/DataBase/GameData/TableData_BaseClass.h"
#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuList.h"
#include "Common/DataBase/GameData/TableDaikuan/TableDaikuanList.h"
#include "Common/DataBase/GameData/TableGuide/TableGuideList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TableJiaoyi/TableJiaoyiList.h"
#include "Common/DataBase/GameData/TableJingshang/TableJingshangList.h"
#include "Common/DataBase/GameData/TableJuese/TableJueseList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "Common/DataBase/GameData/TableQdmonth/TableQdmonthList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TableRenwuzhu/TableRenwuzhuList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "logger/Console.h"
#include "logger/Logger.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Parse.h"

namespace fs = std::filesystem;

namespace {

// Reads every cache's table into a new dictionary first and installs them only when all loaded.
template <class... L>
void LoadAllOrNothing() {
    // A braced list runs its initialisers in order, which is the load order.
    std::tuple<decltype(L::LoadDictionary())...> loaded{L::LoadDictionary()...};
    // Nothing is installed until the tuple above is complete. If one table throws while loading,
    // the caches keep the dictionaries they had, with no mix of old and new tables.
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((L::_dataDic = std::move(std::get<I>(loaded))), ...);
    }
    (std::index_sequence_for<L...>{});
}

std::string PersistentFolder() {
    return engine::Application::persistentDataPath();
}

// SQLite takes an empty file for an empty database, and the WAL pragma would then write one into it:
// a save that does not start like a database is refused before it is opened, and left as it is.
void CheckIsDatabase(const std::string& path) {
    std::error_code ec;
    // Tested first, since on some systems a folder can be opened as a stream and would then look
    // like an empty file.
    if (fs::is_directory(path, ec))
        throw DataBaseError("the save \"" + path + "\" is damaged: it is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // missing or unreadable: the open names it
    // The length is given because the header's sixteenth byte is a zero, at which a view made from
    // the bare literal would stop.
    constexpr std::string_view header{"SQLite format 3\0", 16};
    char head[16] = {};
    in.read(head, sizeof head);
    const auto got = static_cast<size_t>(in.gcount());
    if (got == 0) throw DataBaseError("the save \"" + path + "\" is damaged: the file is empty");
    // A file shorter than the header fails as well: 10 bytes read give a view of length 10, which
    // cannot equal one of 16.
    if (std::string_view(head, got) != header)
        throw DataBaseError("the save \"" + path + "\" is damaged: it is not a database");
}

}  // namespace

GameDBManager& GameDBManager::Instance() {
    // Allocated and not deleted, so no destructor closes the database during static destruction,
    // when other objects may already be gone.
    static GameDBManager* instance = new GameDBManager();  // lives for the whole run
    return *instance;
}

// A coroutine that may pause while the template is fetched. Its outcome is left in LastLoadResult
// and LastLoadError, and OnLoaded is called only after all the caches were filled.
engine::Routine GameDBManager::GameDBLoad(bool /*verup*/) {
    IsInited = false;
    LastLoadResult = GameDBLoadResult::Loading;
    LastLoadError.clear();
    const std::string savePath = GetSavePath();
    std::string fetchError;  // the first cause, kept over what follows from it
    try {
        if (fs::exists(savePath)) {
            // InitConn does nothing if a connection is already open, so loading again keeps it and
            // only refills the caches.
            InitConn(savePath);
            try {
                WriteFirstVersionFile(false);  // a save left without one by a kill at its first start
            } catch (const std::exception& e) {
                // A version file that cannot be written is only logged here, because the save
                // itself has been opened and can still be loaded.
                Logger::LogWarn(std::string("version file: ") + e.what());
            }
        } else {
            fs::create_directories(savePath.substr(0, savePath.rfind('/')));
            engine::RequestPtr fetch = engine::Resources::FetchAsync(databaseRelUrl.substr(1));
            co_await fetch;
            if (!fetch->ok()) {
                // There is no return here. Without a connection Init_Encrypt fails further down,
                // and this earlier cause then replaces its error.
                fetchError = "save template: " + fetch->error();
                Console::Write(Console::Level::Error, fetchError);
            } else if (!fs::exists(savePath)) {  // another load may have made it meanwhile
                // A log left by a killed run of a save since deleted would be replayed onto the copy.
                for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(savePath + suffix);
                // The version file first: once the save is in place a kill must not leave it without one.
                WriteFirstVersionFile(false);
                // Written as a whole or not at all, so a kill during the copy cannot leave half a
                // save that the next start would take for an existing one.
                engine::WriteFileAtomically(savePath, fetch->bytes());
                const auto start = std::chrono::steady_clock::now();
                InitConn(savePath);
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                Logger::Log(">>>>>>>db init time " + logfmt::FloatText(seconds));
            } else {
                InitConn(savePath);
            }
        }
    } catch (const std::exception& e) {
        LastLoadError = e.what();
        LastLoadResult = GameDBLoadResult::Failed;
        Console::Write(Console::Level::Error, e.what());
        co_return;
    }
    IsInited = true;
    if (!Init_Encrypt()) {
        if (!fetchError.empty()) LastLoadError = fetchError;
        LastLoadResult = GameDBLoadResult::Failed;
        co_return;
    }
    LastLoadResult = GameDBLoadResult::Loaded;
    if (OnLoaded) OnLoaded();
}

// The header is checked only when a connection is about to be opened. SQLITE_OPEN_READWRITE is
// passed without the create flag, so a missing file is an error and not a new empty database.
void GameDBManager::InitConn(const std::string& database) {
    if (_dbConn) return;
    CheckIsDatabase(database);
    // A save opened afresh (a new run) is writable again.
    sealed_ = false;
    sealLogged_ = false;
    OpenConnection(database, SQLITE_OPEN_READWRITE, {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"});
}

DataReader GameDBManager::ExecuteCMD(std::string_view strSql, const std::vector<SqlValue>& params) {
    // Rows still waiting are written first, so that a query inside a transaction sees the changes
    // made before it.
    BeforeStatement();
    return Query(strSql, params);
}

void GameDBManager::ExecuteNoQueryCMD(std::string_view strSql, const std::vector<SqlValue>& params) {
    // Once sealed, writes are dropped without an exception and the caller is not told; only the
    // first one is logged. BEGIN is let through so that BeginTransaction and EndTransaction still
    // pair up.
    if (sealed_ && strSql != "BEGIN") {  // an empty transaction writes nothing
        if (!sealLogged_) Logger::LogError("> 存档已重置，重启前不再写入");
        sealLogged_ = true;
        return;
    }
    BeforeStatement();
    try {
        Execute(strSql, params);
    } catch (const DataBaseWriteError& e) {
        // A failed write dooms the whole open transaction, even if the caller swallows the
        // exception. Outside a transaction there is nothing to roll back, so the error is just
        // passed on.
        if (bStart) FailTransaction(e.what());
        throw;
    }
}

// ---- transactions ----

void GameDBManager::MarkPending(TableData_BaseClass& record) {
    // The same record saved again (the player row, many times a month) is found without a lookup.
    const size_t slot = record._pendingSlot;
    // _pendingSlot may be left over from an earlier batch, so it counts only if that slot exists
    // and holds this very object.
    if (slot < pending_.size() && pending_[slot].get() == &record) return;
    const RowKey key{record.GetTableName(), record.PKey};
    if (auto it = pendingAt_.find(key); it != pendingAt_.end()) {
        // Another object with the same table and key takes over the slot. The row is written once,
        // with the newer object's values, at the place in the order where it was first marked.
        pending_[it->second] = record.shared_from_this();
        record._pendingSlot = it->second;
        return;
    }
    pendingAt_.emplace(key, pending_.size());
    record._pendingSlot = pending_.size();
    // shared_from_this needs the record to be owned by a shared_ptr already, and it keeps the
    // record alive until the batch is written or dropped.
    pending_.push_back(record.shared_from_this());
}

void GameDBManager::ForgetPending(std::string_view tableName, int32_t key) {
    auto it = pendingAt_.find(RowKey{tableName, key});
    if (it == pendingAt_.end()) return;
    // The slot is emptied, not erased, so the indices in pendingAt_ stay right. With rows A, B, C
    // in slots 0, 1, 2, forgetting B leaves C at 2, and marking B again puts it in slot 3.
    pending_[it->second].reset();
    pendingAt_.erase(it);
}

void GameDBManager::ClearPending() {
    pending_.clear();
    pendingAt_.clear();
}

void GameDBManager::BeforeStatement() {
    // flushing_ lets statements issued while the batch is written pass straight through; without
    // it each of them would start the flush again.
    if (!bStart || flushing_ || !_dbConn) return;
    if (sqlite3_get_autocommit(_dbConn)) {
        // SQLite rolled the transaction back by itself after an error; what the scope still writes
        // goes to a new one, rolled back with it.
        FailTransaction("the transaction was rolled back after an error");
        // Calls Execute directly, as ExecuteNoQueryCMD would come back into this function. Without
        // the new BEGIN, later writes of the same scope would be committed one by one.
        Execute("BEGIN", {});
    }
    FlushPending();
}

void GameDBManager::FlushPending() {
    if (pending_.empty()) return;
    if (txFailed_) {
        ClearPending();  // rolled back in any case
        return;
    }
    // The batch is taken out before anything is written, so a record marked during the loop goes
    // into a fresh list and does not disturb the iteration.
    std::vector<std::shared_ptr<TableData_BaseClass>> batch = std::move(pending_);
    ClearPending();
    flushing_ = true;
    try {
        for (const auto& record : batch)
            if (record) record->WriteDeferredRow();
    } catch (const std::exception& e) {
        flushing_ = false;
        FailTransaction(e.what());
        // The exception goes on to the statement that triggered the flush, so that one is not run.
        throw;
    }
    flushing_ = false;
}

// Only marks the failure and drops the waiting rows; the rollback itself is left to
// EndTransaction. The first cause alone is logged, as later errors tend to follow from it.
void GameDBManager::FailTransaction(const std::string& why) {
    if (txFailed_) return;
    txFailed_ = true;
    ClearPending();
    Logger::LogError("save write failed, the transaction will be rolled back: " + why);
}

// Lets a caller give up an open transaction although no write failed. EndTransaction then takes
// the same path as after an error, rollback and reload included.
void GameDBManager::AbandonTransaction(const std::string& why) {
    if (!bStart || txFailed_) return;
    txFailed_ = true;
    ClearPending();
    Logger::LogError("the transaction is abandoned and will be rolled back: " + why);
}

// The cached records still hold the values of the writes that were rolled back, so they are read
// again from the file. An exception from the hook is logged and stopped here, so that
// EndTransaction can still return its result.
void GameDBManager::ReloadAfterFailure() {
    if (!Init_Encrypt()) {
        LastLoadResult = GameDBLoadResult::Failed;
        return;
    }
    Logger::LogWarn("the save caches were reloaded after a failed transaction");
    if (!OnCachesReloaded) return;
    try {
        OnCachesReloaded();
    } catch (const std::exception& e) {
        Logger::LogError(std::string("after the caches were reloaded: ") + e.what());
    }
}

void GameDBManager::BeforeDisconnect() {
    // Closing the connection rolls an open transaction back: nothing of it is written.
    ClearPending();
    // If this stayed set, BeginTransaction on the next connection would return at once and the
    // writes there would run without a transaction.
    bStart = false;
    txFailed_ = false;
}

// Returns false instead of throwing, with the cause in LastLoadError. The caches are unchanged in
// that case.
bool GameDBManager::Init_Encrypt() {
    try {
        LoadAllOrNothing<TableShengchanList, TableCangkuList, TablePlayList, TableJiaoyiList, TableLaoliList,
                         TableUserinfoList, TableZhangmuList, TableJianzhuList, TableDaikuanList,
                         TableTimesaveList, TableRenwuList, TableGuideList, TableChengjiuList,
                         TableQdmonthList, TableJingshangList, TableJueseList, TableBasedataList,
                         TableRenwuzhuList>();
        return true;
    } catch (const std::exception& e) {
        LastLoadError = e.what();
        Console::Write(Console::Level::Error, e.what());
        return false;
    }
}

bool GameDBManager::Init_NoEncrypt() {
    // The list type is only a template argument and cannot be deduced from a call, which is why
    // the calls below spell out operator().
    auto convert = []<class L>() {
        L::InitDictionary_NoEncrypt();
        L::AllDataUpdateEncryptField();
    };
    convert.operator()<TableShengchanList>();
    convert.operator()<TableCangkuList>();
    convert.operator()<TablePlayList>();
    convert.operator()<TableJiaoyiList>();
    convert.operator()<TableLaoliList>();
    convert.operator()<TableUserinfoList>();
    convert.operator()<TableZhangmuList>();
    convert.operator()<TableQdmonthList>();
    convert.operator()<TableJingshangList>();
    convert.operator()<TableJueseList>();
    convert.operator()<TableBasedataList>();
    TableRenwuzhuList::AllDataUpdateEncryptField();
    return true;
}

std::string GameDBManager::VersionFilePath() const {
    return PersistentFolder() + "/StreamingAssets/GameData" + cfgFileName;
}

// Keeps a version file that can be read, whatever number it holds, and replaces one that cannot.
// With bForceWrite the content of an existing file is not looked at.
void GameDBManager::WriteFirstVersionFile(bool bForceWrite) {
    const fs::path file = VersionFilePath();
    fs::create_directories(file.parent_path());
    if (fs::exists(file) && !bForceWrite) {
        std::error_code ec;
        if (fs::is_directory(file, ec)) {
            // Nothing of the player's is deleted to make room for it.
            Logger::LogWarn("> 版本文件的位置上是一个文件夹，无法写入版本：" + file.string());
            return;
        }
        if (VersionFileReads(file)) return;
        Logger::LogWarn("> 版本文件内容无效，重新写入：" + file.string());
    }
    engine::WriteFileAtomically(file, logfmt::Format("version={0}", DefaultNewVersion));
}

// Looks at the first line only. "version=125" is accepted, with or without a carriage return at
// its end, while "version=abc" is not.
bool GameDBManager::VersionFileReads(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.starts_with("version=")) return false;
    // "version=" has 8 characters, so the number starts at index 8.
    return engine::TryParseInt<int32_t>(line.substr(8)).has_value();
}

std::string GameDBManager::GetSrcPath() const {
    return engine::Application::streamingAssetsPath() + std::string(databaseRelUrl);
}

std::string GameDBManager::GetSavePath() const {
    return PersistentFolder() + logfmt::Format(DBSaveUrl, TempQuid);
}

// Finds the message for the player by testing the file from the outside in: present, a file,
// readable, not empty, right header. What passes all of these must be damaged further inside,
// which is the last text.
std::string GameDBManager::SaveProblemText() const {
    const std::string path = GetSavePath();
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) return "存档文件不见了";
    if (st.type() == fs::file_type::directory) return "存档的位置上是一个文件夹，不是存档文件";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "存档文件无法读取";
    char head[16] = {};
    in.read(head, sizeof head);
    const auto got = static_cast<size_t>(in.gcount());
    if (got == 0) return "存档文件是空的";
    // The same 16 bytes, zero byte included, that CheckIsDatabase demands before opening.
    if (std::string_view(head, got) != std::string_view("SQLite format 3\0", 16))
        return "存档文件已损坏，不是存档数据库";
    return "存档文件里的数据已损坏";
}

bool GameDBManager::IsHaveGamedb() const {
    return fs::exists(GetSavePath());
}

bool GameDBManager::SaveFileExists(int32_t saveid) const {
    return fs::exists(PersistentFolder() + logfmt::Format(DBSaveUrl, saveid));
}

void GameDBManager::BeginTransaction() {
    // Calls are not counted: a second begin inside an open transaction does nothing, and the first
    // EndTransaction ends it for both.
    if (bStart || !UseTransactions) return;
    try {
        ExecuteNoQueryCMD("BEGIN");
        // Set after BEGIN has succeeded. If it fails, bStart stays false, each later write commits
        // by itself and EndTransaction has nothing to do and returns true.
        bStart = true;
        txFailed_ = false;
    } catch (const std::exception& e) {
        Logger::LogError(std::string("begin transaction failed ") + e.what());
    }
}

// Returns false when nothing of the transaction was kept. After a successful reload the caches
// hold new record objects, so the caller should look its records up again instead of using ones it
// fetched before.
bool GameDBManager::EndTransaction() {
    if (!bStart) return true;
    if (!txFailed_) {
        try {
            if (!_dbConn) throw DataBaseError("no open database connection");
            // Autocommit being on means SQLite has already ended the transaction. A flush now
            // would commit the waiting rows one by one, so this is tested before it.
            if (sqlite3_get_autocommit(_dbConn))
                throw DataBaseError("the transaction was rolled back after an error");
            FlushPending();
            // Runs past ExecuteNoQueryCMD, which would drop the COMMIT on a sealed save and leave
            // the transaction open.
            Execute("COMMIT", {});
        } catch (const std::exception& e) {
            // If FailTransaction has already logged the cause, for example during the flush, it is
            // not logged a second time.
            if (!txFailed_) Logger::LogError(std::string("end transaction failed ") + e.what());
            txFailed_ = true;
        }
    }
    // Cleared before the rollback and the reload, so that the reload's queries are not treated as
    // part of a transaction.
    bStart = false;
    if (!txFailed_) return true;
    txFailed_ = false;
    ClearPending();
    // A failed COMMIT can leave the transaction open, in which case it needs a ROLLBACK; one that
    // SQLite ended by itself would answer ROLLBACK with an error.
    if (_dbConn && !sqlite3_get_autocommit(_dbConn)) {
        char* err = nullptr;
        if (sqlite3_exec(_dbConn, "ROLLBACK", nullptr, nullptr, &err) != SQLITE_OK)
            Logger::LogError(std::string("rollback failed ") + (err ? err : ""));
        sqlite3_free(err);
    }
    ReloadAfterFailure();
    return false;
}

// Preparing alone changes nothing, so the reader is stepped to the end to make the command take
// effect. The exception is thrown again so that an upgrade stops before it records its version.
void GameDBManager::ExecuteCMD_WithLog(const std::string& cmd) {
    try {
        DataReader reader = ExecuteCMD(cmd);
        while (reader.Read()) {
        }
    } catch (const std::exception& e) {
        Console::Write(Console::Level::Error,
                       logfmt::Format("Failed to upgrade database , command:\n{0}", cmd + " " + e.what()));
        throw;
    }
}

// A missing or unreadable file leaves DBVersion at the value it had; the failure is at most
// logged.
void GameDBManager::VersionLv() {
    try {
        std::ifstream in(VersionFilePath());
        if (!in) return;
        std::string line;
        std::getline(in, line);
        auto eq = line.find('=');
        if (eq == std::string::npos) throw std::runtime_error("no version in \"" + line + "\"");
        DBVersion = engine::ParseInt<int32_t>(line.substr(eq + 1));
    } catch (const std::exception& e) {
        Console::Write(Console::Level::Error, std::string("> 读取版本号失败") + e.what());
    }
}

bool GameDBManager::IsVersionUpdate(int32_t verid) {
    // With DBVersion at 109, step 125 is due; at 125 or above it is skipped.
    if (DBVersion >= verid) return false;
    if (OnVersionText) OnVersionText("更新中...");
    return true;
}

void GameDBManager::WriteVersionInfo(int32_t verid) {
    try {
        const std::string file = VersionFilePath();
        // A version file is only updated here, not created; WriteFirstVersionFile does that.
        if (fs::exists(file)) engine::WriteFileAtomically(file, logfmt::Format("version={0}", verid));
        Logger::Log("> 版本写入:" + std::to_string(verid));
        // Reached only if the file write did not throw, so DBVersion does not run ahead of the
        // file after a failed write.
        DBVersion = verid;
        // Version 125 is passed on for display as 1.25.
        if (OnVersionText) OnVersionText(logfmt::FloatText(verid * 0.01));
    } catch (const std::exception& e) {
        Console::Write(Console::Level::Error, std::string("> 版本写入失败") + e.what());
    }
}

void GameDBManager::UpgradeDBTables() {
    // Has to come first, since IsVersionUpdate compares with the DBVersion it reads.
    VersionLv();
    if (IsVersionUpdate(125)) Updb125_DB_Correct();
}

void GameDBManager::Updb106_DB_Correct() {
    try {
        ExecuteCMD_WithLog(
            "CREATE TABLE table_jingshang (ID int(11) NOT NULL, posid int(11) DEFAULT NULL, rennum int(11) "
            "DEFAULT "
            "NULL, need text, startime text, sellgood text, isbuy int(11) DEFAULT NULL, jlgood text, jlother "
            "text, "
            "md5 text, PRIMARY KEY (ID))");
        WriteVersionInfo(106);
    } catch (const std::exception& e) {
        Console::Write(Console::Level::Error, std::string("some thing wrong  Updb103=") + e.what());
    }
}

// Rebuilds the table so that lv and num stand before md5, where adding columns would put them at
// the end. Existing rows get 0 in both.
void GameDBManager::Updb107_DB_Correct() {
    try {
        ExecuteCMD_WithLog("ALTER TABLE table_jianzhu RENAME TO tmp_table_jianzhu");
        ExecuteCMD_WithLog(
            "CREATE TABLE table_jianzhu (id int(11) NOT NULL, jzid int(11) DEFAULT NULL, jztime text, lv "
            "int(11) "
            "DEFAULT NULL, num int(11) DEFAULT NULL, md5 text, PRIMARY KEY (id))");
        ExecuteCMD_WithLog(
            "INSERT INTO table_jianzhu (id, jzid, jztime, lv, num, md5) SELECT id, jzid, jztime, 0, 0, md5 "
            "FROM "
            "tmp_table_jianzhu");
        // The old table goes last: if the copy fails, its exception skips this line and the rows
        // are still in tmp_table_jianzhu.
        ExecuteCMD_WithLog("DROP TABLE tmp_table_jianzhu");
        WriteVersionInfo(107);
    } catch (const std::exception& e) {
        Console::Write(Console::Level::Error, std::string("数据表修改  Updb107=") + e.what());
    }
}

// Records no version of its own; Updb109a writes 109 after its table has been created.
void GameDBManager::Updb109_DB_Correct() {
    try {
        ExecuteCMD_WithLog(
            "CREATE TABLE table_juese (ID int(11) NOT NULL, goodid int(11) DEFAULT NULL, type int(11) "
            "DEFAULT NULL, "
            "lv int(11) DEFAULT NULL, pinzhi int(11) DEFAULT NULL, md5 text, PRIMARY KEY (ID))");
    } catch (const std::exception& e) {
        Console::Write(Console::Level::Error, std::string("> 数据表新增 table_juese:") + e.what());
    }
}

void GameDBManager::Updb109a_DB_Correct() {
    try {
        ExecuteCMD_WithLog(
            "CREATE TABLE table_basedata (ID int(11) NOT NULL, intval int(11) DEFAULT NULL, strval text, md5 "
            "text, "
            "PRIMARY KEY (ID))");
        WriteVersionInfo(109);
    } catch (const std::exception& e) {
        Console::Write(Console::Level::Error, std::string("> 数据表新增 table_basedata:") + e.what());
    }
}

// Declaring the id as int(11) gives the column integer affinity, so keys are stored as integers
// and ColumnInteger takes them without parsing. The primary key is what lets a "replace into" find
// the row to replace.
void GameDBManager::Updb125_DB_Correct() {
    try {
        ExecuteCMD_WithLog(
            "CREATE TABLE table_renwuzhu (id int(11) NOT NULL, rwid int(11) DEFAULT NULL, ing int(11) "
            "DEFAULT NULL, "
            "state int(11) DEFAULT NULL, startime text, md5 text, PRIMARY KEY (id))");
        WriteVersionInfo(125);
    } catch (const std::exception& e) {
        Console::Write(Console::Level::Error, std::string("> 数据表新增 table_renwuzhu:") + e.what());
    }
}
