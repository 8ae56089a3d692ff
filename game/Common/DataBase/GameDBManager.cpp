#include "Common/DataBase/GameDBManager.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <utility>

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
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((L::_dataDic = std::move(std::get<I>(loaded))), ...);
    }
    (std::index_sequence_for<L...>{});
}

std::string PersistentFolder() {
    return engine::Application::persistentDataPath();
}

}  // namespace

GameDBManager& GameDBManager::Instance() {
    static GameDBManager* instance = new GameDBManager();  // lives for the whole run
    return *instance;
}

engine::Routine GameDBManager::GameDBLoad(bool /*verup*/) {
    IsInited = false;
    LastLoadResult = GameDBLoadResult::Loading;
    LastLoadError.clear();
    const std::string savePath = GetSavePath();
    try {
        if (fs::exists(savePath)) {
            InitConn(savePath);
        } else {
            fs::create_directories(savePath.substr(0, savePath.rfind('/')));
            engine::RequestPtr fetch = engine::Resources::FetchAsync(databaseRelUrl.substr(1));
            co_await fetch;
            if (!fetch->ok()) {
                Console::Write(Console::Level::Error, "save template: " + fetch->error());
            } else if (!fs::exists(savePath)) {  // another load may have made it meanwhile
                // A log left by a killed run of a save since deleted would be replayed onto the copy.
                for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(savePath + suffix);
                engine::WriteFileAtomically(savePath, fetch->bytes());
                WriteFirstVersionFile(false);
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
        LastLoadResult = GameDBLoadResult::Failed;
        co_return;
    }
    LastLoadResult = GameDBLoadResult::Loaded;
    if (OnLoaded) OnLoaded();
}

void GameDBManager::InitConn(const std::string& database) {
    OpenConnection(database, SQLITE_OPEN_READWRITE, {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"});
}

DataReader GameDBManager::ExecuteCMD(std::string_view strSql, const std::vector<SqlValue>& params) {
    return Query(strSql, params);
}

void GameDBManager::ExecuteNoQueryCMD(std::string_view strSql, const std::vector<SqlValue>& params) {
    Execute(strSql, params);
}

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

void GameDBManager::WriteFirstVersionFile(bool bForceWrite) {
    const fs::path file = VersionFilePath();
    fs::create_directories(file.parent_path());
    if (fs::exists(file) && !bForceWrite) return;
    engine::WriteFileAtomically(file, logfmt::Format("version={0}", DefaultNewVersion));
}

std::string GameDBManager::GetSrcPath() const {
    return engine::Application::streamingAssetsPath() + std::string(databaseRelUrl);
}

std::string GameDBManager::GetSavePath() const {
    return PersistentFolder() + logfmt::Format(DBSaveUrl, TempQuid);
}

bool GameDBManager::IsHaveGamedb() const {
    return fs::exists(GetSavePath());
}

bool GameDBManager::SaveFileExists(int32_t saveid) const {
    return fs::exists(PersistentFolder() + logfmt::Format(DBSaveUrl, saveid));
}

void GameDBManager::BeginTransaction() {
    if (bStart) return;
    try {
        ExecuteNoQueryCMD("BEGIN");
        bStart = true;
    } catch (const std::exception& e) {
        Logger::LogError(std::string("begin transaction failed ") + e.what());
    }
}

void GameDBManager::EndTransaction() {
    if (!bStart) return;
    try {
        bStart = false;
        ExecuteNoQueryCMD("COMMIT");
    } catch (const std::exception& e) {
        Logger::LogError(std::string("end transaction failed ") + e.what());
    }
}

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
    if (DBVersion >= verid) return false;
    if (OnVersionText) OnVersionText("更新中...");
    return true;
}

void GameDBManager::WriteVersionInfo(int32_t verid) {
    try {
        const std::string file = VersionFilePath();
        if (fs::exists(file)) engine::WriteFileAtomically(file, logfmt::Format("version={0}", verid));
        Logger::Log("> 版本写入:" + std::to_string(verid));
        DBVersion = verid;
        if (OnVersionText) OnVersionText(logfmt::FloatText(verid * 0.01));
    } catch (const std::exception& e) {
        Console::Write(Console::Level::Error, std::string("> 版本写入失败") + e.what());
    }
}

void GameDBManager::UpgradeDBTables() {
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
        ExecuteCMD_WithLog("DROP TABLE tmp_table_jianzhu");
        WriteVersionInfo(107);
    } catch (const std::exception& e) {
        Console::Write(Console::Level::Error, std::string("数据表修改  Updb107=") + e.what());
    }
}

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
