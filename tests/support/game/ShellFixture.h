#pragma once
// A headless engine on hand-driven clocks with a fresh save (built from the template's schema) open on the
// save manager, and a plot manager for the land tax.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/ConfigData/BaseChengjiu/BaseChengjiuList.h"
#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/ConfigData/BaseJianzhu/BaseJianzhuList.h"
#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliList.h"
#include "Common/DataBase/ConfigData/BaseRenwu/BaseRenwuList.h"
#include "Common/DataBase/ConfigData/BaseRenwuzhu/BaseRenwuzhuList.h"
#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiList.h"
#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableDaikuan/TableDaikuanList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "GameEngine/GameManage.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "tests/support/game/SaveDbFixture.h"
#include "tests/support/Harness.h"

namespace shell_test {

// The game's own configuration rows, as a plain database made once per test program.
inline const std::string& ConfigDbPath() {
    static const std::string path = [] {
        static savedb_test::TempDir dir;
        std::string sql;
        for (const char* t : {"chengjiu", "comp", "goods", "guide", "jianzhu", "jingshang", "laoli", "renwu",
                              "renwuzhu", "tiandi"}) {
            sql +=
                savedb_test::ReadText(std::string(RIVERTOWN_SOURCE_DIR) + "/data/config/base_" + t + ".sql");
        }
        std::string p = (dir.path / "config.db3").string();
        savedb_test::MakeDb(p, sql);
        return p;
    }();
    return path;
}

inline void OpenConfig() {
    ConfigDBManager::Instance().Disconnect();
    BaseChengjiuList::_dataDic.reset();
    BaseGoodsList::_dataDic.reset();
    BaseJianzhuList::_dataDic.reset();
    BaseLaoliList::_dataDic.reset();
    BaseRenwuList::_dataDic.reset();
    BaseRenwuzhuList::_dataDic.reset();
    BaseTiandiList::_dataDic.reset();
    ConfigDBManager::Instance().InitConn(ConfigDbPath());
}

class ShellFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        OpenConfig();
        GameDBManager::Instance().Disconnect();
        // The save where the game keeps it, so that a reload (resume) finds it.
        savePath = GameDBManager::Instance().GetSavePath();
        std::filesystem::create_directories(std::filesystem::path(savePath).parent_path());
        savedb_test::MakeDb(savePath, savedb_test::TemplateSql());
        GameDBManager::Instance().InitConn(savePath);
        ASSERT_TRUE(GameDBManager::Instance().Init_Encrypt());
        ShengchanManage::Instance = &town;
    }
    void TearDown() override {
        ShengchanManage::Instance = nullptr;
        GameDBManager::Instance().Disconnect();
        ConfigDBManager::Instance().Disconnect();
    }

    int64_t Now() const { return engine::Time::UnixNow(); }
    // Puts the game's start so far back that today is game day `day`, and loads the player.
    void StartGameAtDay(int32_t day, int32_t secondsIntoDay = 0) {
        auto play = PlayerManage::GetPlayDb();
        play->shijian = static_cast<int32_t>(Now() - int64_t{day} * 240 - secondsIntoDay);
        play->SaveData();
        PlayerManage::InitData();
    }
    void SetStamp(int32_t id, const std::string& value) {
        auto row = PlayerManage::GetTimesave(id);
        row->timevalue = value;
        row->SaveData();
    }
    // Plot 1 owned with millet fields (land tax 24 a year) and money to pay it; the tax charged so far is
    // then the reputation gained (1 per year paid).
    void TaxablePlot(int32_t money = 10000) {
        auto plot = std::make_shared<TableShengchanData>();
        plot->id = 1;
        plot->tdlock = 2;
        plot->type = 102;
        plot->SaveData();
        auto play = PlayerManage::GetPlayDb();
        play->qian = money;
        play->SaveData();
        PlayerManage::InitData();
    }
    // Passes game days on the device clock (the app closed: no frames).
    void PassDays(double days) { h.AdvanceDevice(days * 240); }
    // An open loan of the kind on offer, nothing repaid yet.
    void OpenLoan() {
        auto loan = std::make_shared<TableDaikuanData>();
        loan->id = TableDaikuanList::MaxKey().value_or(0) + 1;
        loan->qian = 6000;
        loan->lixi = 10;
        loan->mnum = 60;
        loan->SaveData();
    }
    // Ledger lines of month-end instalments, paid or owed.
    static int InstalmentLines() {
        int n = 0;
        for (const auto& line : TableZhangmuList::GetAllItems())
            if (std::string(line->cont) == "借贷还款:") ++n;
        return n;
    }

    static void ClearLedger() {
        for (const auto& line : TableZhangmuList::GetAllItems()) line->DeleteData();
    }
    // The months whose wages were booked, oldest line first.
    static std::vector<int32_t> Wages() {
        std::vector<int32_t> months;
        for (const auto& line : TableZhangmuList::GetAllItems()) {
            for (int32_t m = 1; m <= 12; ++m)
                if (std::string(line->cont) == "工钱：前" + GameManage::NumChange(m) + "月")
                    months.push_back(m);
        }
        return months;
    }
    // A field hand hired and put on plot 1, so that the catch-up settles labour; his wage is 40.
    static void HireAtWork() {
        if (!LaoliManage::IsZhao(901)) LaoliManage::RenAdd(901);
        LaoliManage::RenWork(901, 1);
    }

    testsupport::TestHarness h;
    std::string savePath;
    ShengchanManage town;
};

}  // namespace shell_test
