#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
// The slot rows are real already: the warehouse empties the slots of the rows it deletes, and the
// bonus lookup reads the slot rows, the warehouse and the goods table.
#include <cstdint>
#include <memory>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableJuese/TableJueseList.h"

// The equipment slots; 1 and 3 to 8 hold warehouse row ids, 2 and 9 goods ids of styles.
enum class ZbType {
    nul = 0,
    maozi = 1,
    huzi = 2,
    yaodai = 3,
    wuqi = 4,
    jiezhi = 5,
    xianglian = 6,
    yupei = 7,
    yifu = 8,
    head = 9
};

class UIJueseManage {
  public:
    // The slot's row, created (value 0) and saved when missing.
    static std::shared_ptr<TableJueseData> GetJueseDb(int32_t slot) {
        if (auto row = TableJueseList::GetItemById(slot)) return row;
        auto row = std::make_shared<TableJueseData>();
        row->id = slot;
        row->goodid = 0;
        row->SaveData();
        return row;
    }
    static void ZbSave(int32_t slot, int32_t value) {
        auto row = GetJueseDb(slot);
        row->goodid = value;
        row->SaveData();
    }
    static int32_t ZbGetFeGoodid(int32_t slot) { return GetJueseDb(slot)->goodid; }

    // The bonus percent of what the slot wears: the `value` of the good in the slot's warehouse row.
    // 0 when nothing is worn or the row or the good is gone; a missing slot row is not created here.
    static int32_t ZbGetValue(int32_t slot) {
        auto js = TableJueseList::GetItemById(slot);
        if (!js || js->goodid == 0) return 0;
        auto row = TableCangkuList::GetItemById(js->goodid);
        if (!row) return 0;
        auto good = BaseGoodsList::GetItemById(row->goodid);
        return good ? static_cast<int32_t>(good->value) : 0;
    }
    static int32_t ZbGetValue(ZbType slot) { return ZbGetValue(static_cast<int32_t>(slot)); }
};
