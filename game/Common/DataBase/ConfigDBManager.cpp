#include "Common/DataBase/ConfigDBManager.h"

#include <sqlite3.h>

#include "Common/DataBase/ConfigData/BaseChengjiu/BaseChengjiuList.h"
#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/ConfigData/BaseGuide/BaseGuideList.h"
#include "Common/DataBase/ConfigData/BaseJianzhu/BaseJianzhuList.h"
#include "Common/DataBase/ConfigData/BaseRenwu/BaseRenwuList.h"
#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiList.h"
#include "logger/Logger.h"

ConfigDBManager& ConfigDBManager::Instance() {
    static ConfigDBManager* instance = new ConfigDBManager();  // lives for the whole run
    return *instance;
}

void ConfigDBManager::InitConn(const std::string& sqliteFile) {
    OpenConnection(sqliteFile, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, {});
}

DataReader ConfigDBManager::ExecuteCMD(std::string_view strSql, const std::vector<SqlValue>& params) {
    return Query(strSql, params);
}

void ConfigDBManager::ExecuteNoQueryCMD(std::string_view strSql, const std::vector<SqlValue>& params) {
    Execute(strSql, params);
}

void ConfigDBManager::InitLoad() {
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

void ConfigDBManager::ShowLog(const std::string& /*meg*/) {}
