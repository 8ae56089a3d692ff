/*
 * Builds the configuration database at start-up and gives the record lists their connection to it.
 * LoadDataAysnc fetches the container, stores a copy, decrypts it and opens the result; InitLoad
 * then fills the lists and needs that open connection. IsInited says that the loader reached its
 * end, not that a connection exists, because a failed fetch sets it as well.
 */
#include "Common/DataBase/ConfigDBManager.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "Common/DataBase/ConfigData/BaseChengjiu/BaseChengjiuList.h"
#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/ConfigData/BaseGuide/BaseGuideList.h"
#include "Common/DataBase/ConfigData/BaseJianzhu/BaseJianzhuList.h"
#include "Common/DataBase/ConfigData/BaseRenwu/BaseRenwuList.h"
#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiList.h"
#include "Common/DataBase/ConfigContainerSettings.h"
#include "GameEngine/Utils/DESFileClass.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "logger/Logger.h"
#include "engine/core/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSaveFolder = "/DataSaveFile";

std::string FetchedCopyPath() {
    return engine::Application::persistentDataPath() + std::string(kSaveFolder) +
           std::string(ConfigDBManager::DESdataRelUrl);
}

void WriteCopy(const std::string& path, const std::string& bytes) {
    engine::WriteFileAtomically(path, bytes);
}

// Decrypts into a temporary file renamed into place, so a failure leaves no half-written database.
void DecryptInto(const std::string& container, const std::string& target) {
    // The temporary file sits beside the target, on the same file system, so it can be renamed
    // into place.
    const std::string tmp = target + ".tmp";
    try {
        DESFileClass::DecryptFile(
            container, tmp,
            ConfigContainerSettings::Password(engine::Application::persistentDataPath() + "/settings.json"));
    } catch (...) {
        // The error_code form of remove does not throw on a file error, so the decryption error is
        // the one that reaches the caller.
        std::error_code ec;
        fs::remove(tmp, ec);
        throw;
    }
    engine::ReplaceFileAtomically(tmp, target);
}

}  // namespace

ConfigDBManager& ConfigDBManager::Instance() {
    static ConfigDBManager* instance = new ConfigDBManager();  // lives for the whole run
    return *instance;
}

std::string ConfigDBManager::GetSrcPath() {
    return engine::Resources::assetFolder() + std::string(DESdataRelUrl);
}

std::string ConfigDBManager::GetSavePath() {
    return engine::Application::persistentDataPath() + std::string(kSaveFolder) + std::string(databaseRelUrl);
}

engine::Routine ConfigDBManager::LoadDataAysnc() {
    IsInited = false;
    const std::string target = GetSavePath();
    // The database of an earlier run goes first, so a failed fetch or decryption cannot leave old
    // data to be opened. Removing a file that does not exist is no error, which covers the first
    // run.
    fs::remove(target);
    // The container copy goes into this same folder, so the folder must exist before WriteCopy
    // runs.
    fs::create_directories(fs::path(target).parent_path());

    // substr(1) drops the leading slash and asks for "ConfigData/config.dat".
    engine::RequestPtr fetch = engine::Resources::FetchAsync(DESdataRelUrl.substr(1));
    co_await fetch;
    if (fetch->ok()) {
        const std::string copy = FetchedCopyPath();
        WriteCopy(copy, fetch->bytes());
        // If this throws, the lines below are skipped: no connection is opened and IsInited stays
        // false.
        DecryptInto(copy, target);
        InitConn(target);
    } else {
        Logger::LogWarn("> 配置文件读取失败:" + fetch->error());
    }
    fetch.reset();
    IsInited = true;
}

void ConfigDBManager::InitConn(const std::string& sqliteFile) {
    // Read-only mode makes SQLite refuse writes and report a missing file instead of creating one.
    // The full mutex lets several threads share the connection.
    OpenConnection(sqliteFile, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, {});
}

DataReader ConfigDBManager::ExecuteCMD(std::string_view strSql, const std::vector<SqlValue>& params) {
    return Query(strSql, params);
}

void ConfigDBManager::ExecuteNoQueryCMD(std::string_view strSql, const std::vector<SqlValue>& params) {
    Execute(strSql, params);
}

void ConfigDBManager::InitLoad() {
    // One try covers all six tables, so the first failure skips the rest. If base_renwu fails,
    // BaseGuideList and BaseChengjiuList are not read here and load at their first lookup instead.
    try {
        BaseGoodsList::InitDictionary();
        BaseTiandiList::InitDictionary();
        BaseJianzhuList::InitDictionary();
        BaseRenwuList::InitDictionary();
        BaseGuideList::InitDictionary();
        BaseChengjiuList::InitDictionary();
    } catch (const std::exception& e) {
        Logger::LogError("> 配置表读取失败", e);
    }
}

void ConfigDBManager::ShowLog(const std::string& meg) {
    // Calling an empty std::function throws, so the text is dropped while no login screen has set
    // a handler.
    if (OnLogText) OnLogText(meg);
}
