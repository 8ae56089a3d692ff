#pragma once
// A town at its fullest, saved on the open save, for the offline catch-up: 52 plots, every labourer kind
// hired and at work (porters at the warehouse), a stocked warehouse, an open loan and money for years of
// wages; the game started on the month's day 29, so that whole real days later it is a market day again.
// Shared by the catch-up benchmark and the test that pins what a year's catch-up leaves in the save.
#include <cstdint>
#include <memory>

#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliList.h"
#include "Common/DataBase/GameData/TableDaikuan/TableDaikuanList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "GameEngine/GameComponents.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace fulltown {

// The canvases, so that the catch-up opens the offline-income report (which stores the income).
inline void MakeCanvases() {
    RegisterGameComponents();
    engine::GameObject::Create<engine::RectTransform>("CanvasTop")->AddComponent<engine::Canvas>();
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<UIManager>();
}

// `now`: the device clock's Unix time.
inline void Fill(int64_t now) {
    auto play = PlayerManage::GetPlayDb();
    play->qian = 2000000000;
    play->cangku = 400;
    play->shijian = static_cast<int32_t>(now - 28 * 240);
    play->SaveData();
    for (int32_t id = 1; id <= 52; ++id) {
        auto plot = std::make_shared<TableShengchanData>();
        plot->id = id;
        plot->tdlock = 2;
        plot->type = 102;
        plot->SaveData();
    }
    int32_t rowId = 1, plotId = 1;
    for (const auto& kind : BaseLaoliList::GetAllItems()) {
        auto row = std::make_shared<TableLaoliData>();
        row->id = rowId++;
        row->renid = kind->id;
        row->work = kind->type == 3 ? 301 : plotId++;
        row->SaveData();
    }
    for (int32_t good : {1111, 1112, 1121, 1131, 1141}) UICangkuManage::GoodAdd(good, 60, false);
    auto loan = std::make_shared<TableDaikuanData>();
    loan->id = 1;
    loan->qian = 100000;
    loan->mnum = 1000000;
    loan->SaveData();
    PlayerManage::InitData();
    PlayerManage::MonJsSave();
    PlayerManage::GuajiTimeSave();
    auto sold = PlayerManage::GetTimesave(3);  // the porters last sold long ago
    sold->timevalue = "0";
    sold->SaveData();
}

}  // namespace fulltown
