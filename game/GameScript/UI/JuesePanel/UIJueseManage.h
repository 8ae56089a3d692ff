#pragma once
// Stub awaiting its feature: only what the game shell calls, with empty or default bodies.
// The bonus lookup is real already: it only reads the slot rows, the warehouse and the goods table.
#include <cstdint>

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
