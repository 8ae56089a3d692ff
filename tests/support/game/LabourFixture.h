#pragma once
// A save with a town to work: plots, warehouse goods and labourers set up by hand, the game manager for
// the catch-up, the canvases with the alert layer and the guide (which is off unless a test turns it on),
// and the warehouse store stood in for by rows of table_cangku until the store lands.
#include <memory>
#include <string>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "GameEngine/GameManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "engine/core/GameObject.h"
#include "platform/CallLog.h"
#include "Common/DataBase/GameData/TableGuide/TableGuideData.h"
#include "tests/support/game/ShellFixture.h"
#include "tests/support/game/WindowFixture.h"

namespace shell_test {

class LabourFixture : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        UICangkuManage::GoodAddStub = StoreAdd;
        UICangkuManage::CangkuNumStub = StoreFill;
        UICangkuManage::GoodNameStub = [](int32_t id) {
            auto g = BaseGoodsList::GetItemById(id);
            return g ? std::string(g->itemname) : std::string();
        };
        platform::Reset();
        gm = engine::GameObject::Create("Main Camera")->AddComponent<GameManage>();
        window_test::OpenGameCanvases(h);
        GuideDone(true);
    }
    void TearDown() override {
        PlayerManage::GuideIs = false;
        UICangkuManage::GoodAddStub = nullptr;
        UICangkuManage::CangkuNumStub = nullptr;
        UICangkuManage::GoodNameStub = nullptr;
        platform::Reset();
        ShellFixture::TearDown();
    }

    // The store's rules as the warehouse keeps them: one row per good, deleted at 0, unknown goods not kept.
    static void StoreAdd(int32_t goodid, int32_t n, bool) {
        if (StoreFill() > 500 && n > 0) return;
        bool found = false;
        for (const auto& row : TableCangkuList::GetAllItems()) {
            if (row->goodid != goodid) continue;
            found = true;
            row->count = row->count + n;
            row->SaveData();
            if (row->count <= 0) row->DeleteData();
        }
        if (found || n <= 0 || !BaseGoodsList::GetItemById(goodid)) return;
        auto row = std::make_shared<TableCangkuData>();
        row->id = TableCangkuList::MaxKey().value_or(0) + 1;
        row->goodid = goodid;
        row->count = n;
        row->SaveData();
    }
    static int32_t StoreFill() {
        int32_t n = 0;
        for (const auto& row : TableCangkuList::GetAllItems())
            if (row->goodid <= 9999) n += row->count;
        return n;
    }

    static void Stock(int32_t goodid, int32_t count, int32_t islock = 0) {
        auto row = std::make_shared<TableCangkuData>();
        row->id = TableCangkuList::MaxKey().value_or(0) + 1;
        row->goodid = goodid;
        row->count = count;
        row->islock = islock;
        row->SaveData();
    }
    static int32_t Held(int32_t goodid) {
        for (const auto& row : TableCangkuList::GetAllItems())
            if (row->goodid == goodid) return row->count;
        return 0;
    }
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
    static void SetMoney(int32_t qian) {
        auto play = PlayerManage::GetPlayDb();
        play->qian = qian;
        play->SaveData();
        PlayerManage::Qian = qian;
    }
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
