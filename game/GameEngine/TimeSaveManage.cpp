/*
 * Counts watched videos per kind in the state of timesave rows, whose id is KEY_Ads plus the kind.
 * AdsAdd is the writer and saves at once; the readers go through AdsNumGet, so a row that was
 * never made counts as 0.
 */
#include "GameEngine/TimeSaveManage.h"

#include <memory>

#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "ConstSystem/CostData.h"
#include "GameScript/UI/Ads/AdsType.h"

void TimeSaveManage::AdsAdd(int32_t gid) {
    // Not through PlayerManage::GetTimesave: its defaults stamp a date into timevalue.
    auto row = TableTimesaveList::GetItemById(gid);
    if (!row) {
        row = std::make_shared<TableTimesaveData>();
        row->id = gid;
        row->timevalue = "";
        row->state = 0;
    }
    // A new row starts from 0, so its first save already holds 1.
    row->state = row->state + 1;
    row->SaveData();
}

int32_t TimeSaveManage::AdsNumGet(int32_t id) {
    auto row = TableTimesaveList::GetItemById(id);
    return row ? static_cast<int32_t>(row->state) : 0;
}

int32_t TimeSaveManage::AdsNumAll() {
    int64_t sum = 0;
    // The range is wider than the eight kinds AdsNumString names, so "all" can exceed the sum of
    // the other entries.
    for (int32_t id = CostData::KEY_Ads + 1; id <= CostData::KEY_Ads + 19; ++id) sum += AdsNumGet(id);
    return static_cast<int32_t>(sum);
}

std::string TimeSaveManage::AdsNumString() {
    auto num = [](AdsType t) {
        return std::to_string(AdsNumGet(CostData::KEY_Ads + static_cast<int32_t>(t)));
    };
    return "all," + std::to_string(AdsNumAll()) + ";mt," + num(AdsType::JiaoyiNext) + ";sp," +
           num(AdsType::ShengchanSpeed) + ";mz," + num(AdsType::rename) + ";md," + num(AdsType::madui) +
           ";yq," + num(AdsType::qdmonth) + ";gj," + num(AdsType::guaji) + ";ck," + num(AdsType::cangkuAdd) +
           ";yz," + num(AdsType::yinziAdd) + ";";
}
