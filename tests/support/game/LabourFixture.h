#pragma once
// A save with a town to work: plots, warehouse goods and labourers set up by hand, and the main scene
// with the game manager for the catch-up, the town, and the canvases with the alert layer and the guide
// (which is off unless a test turns it on).
#include <memory>
#include <string>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "GameEngine/GameComponents.h"
#include "GameEngine/GameManage.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/CallLog.h"
#include "Common/DataBase/GameData/TableGuide/TableGuideData.h"
#include "tests/support/game/ShellFixture.h"
#include "tests/support/game/WindowDriver.h"
#include "tests/support/game/WindowFixture.h"

namespace shell_test {

class LabourFixture : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        platform::Reset();
        // The main scene: the game manager (which opens the alert layer and the guide as it starts), the
        // canvases and the town, whose plots the labour window rebuilds.
        h.backend().SetScreenSize(720, 1280);
        RegisterGameComponents();
        ASSERT_TRUE(engine::LoadScene("Scene/MainScene"));
        h.RunFrames(2);
        window_test::CloseLoginScreen(h);  // these tests start past the login screen
        gm = GameManage::Instance;
        ASSERT_TRUE(UIAlertPanel::Instance);
        ASSERT_TRUE(ShengchanManage::Instance);
        GuideDone(true);
    }
    void TearDown() override {
        PlayerManage::GuideIs = false;
        platform::Reset();
        ShellFixture::TearDown();
    }

    // Goods put into the warehouse (or the backpack) through the store, locked if asked.
    static void Stock(int32_t goodid, int32_t count, bool locked = false) {
        UICangkuManage::GoodAdd(goodid, count, false);
        if (locked) UICangkuManage::GoodLock(goodid);
    }
    // The good gone from the configuration, as for the goods of an older save (the store would take no
    // new row of it).
    static void ForgetGood(int32_t goodid) {
        BaseGoodsList::GetItemById(goodid);  // loads the table
        BaseGoodsList::_dataDic->Remove(goodid);
    }
    static int32_t Held(int32_t goodid) { return UICangkuManage::GoodNum(goodid); }
    // An owned plot with an industry (0 none), idle.
    static void Plot(int32_t id, int32_t industry) {
        auto row = std::make_shared<TableShengchanData>();
        row->id = id;
        row->tdlock = 2;
        row->type = industry;
        row->SaveData();
    }
    static void Hire(int32_t renid, int32_t work) {
        LaoliManage::RenAdd(renid);
        LaoliManage::RenWork(renid, work);
    }
    static void SetMoney(int32_t qian) { window_test::SetMoney(qian); }
    // The whole guide done (off) or not (on), as the save would say at the next load.
    static void GuideDone(bool done) {
        auto row = PlayerManage::GuideCreat();
        row->state = done ? 1 : 0;
        row->SaveData();
        PlayerManage::GuideIs = !done;
    }
    // A kind of labourer that the game's rows lack.
    static void AddKind(int32_t id, int32_t type, int32_t gongqian, int32_t xiaolv) {
        BaseLaoliList::GetItemById(id);  // loads the table
        auto k = std::make_shared<BaseLaoliData>();
        k->id = id;
        k->mingzi = "试工" + std::to_string(id);
        k->type = type;
        k->gongqian = gongqian;
        k->xiaolv = xiaolv;
        BaseLaoliList::_dataDic->Set(id, k);
    }
    // The app closed `idle` seconds ago on game day `day`, with month ends settled up to `settled`.
    void ClosedFor(int64_t idle, int32_t day, const std::string& settled = "10010101") {
        StartGameAtDay(day);
        SetStamp(2, settled);
        SetStamp(1, std::to_string(Now() - idle));
        PlayerManage::InitData();
    }

    GameManage* gm = nullptr;
};

}  // namespace shell_test
