#include "GameScript/UI/LaoliPanel/LaoliManage.h"

#include <algorithm>

#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"

int32_t LaoliManage::WorkStateFromTiandi(int32_t work) {
    int32_t n = 0;
    for (const auto& row : TableLaoliList::GetAllItems())
        if (row->work == work) ++n;
    return n;
}

int32_t LaoliManage::WorkLaoliFromTiandi(int32_t work) {
    int32_t renid = 0;
    for (const auto& row : TableLaoliList::GetAllItems())
        if (row->work == work) renid = row->renid;
    return renid;
}

int32_t LaoliManage::WorkXiaolvFromTiandi(int32_t work) {
    int32_t xiaolv = 0;
    if (const int32_t renid = WorkLaoliFromTiandi(work); renid != 0)
        if (auto cfg = BaseLaoliList::GetItemById(renid)) xiaolv = cfg->xiaolv;
    // A labourer of 300 or more would give a negative wait.
    return std::max(0, 20 + (xiaolv / -100) * 10);
}
