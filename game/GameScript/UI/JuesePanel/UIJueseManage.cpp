/*
 * Keeps what each slot holds and resolves it in steps: slot row, then warehouse row, then good.
 * GetJueseDb saves a missing row on the way, so even a plain read through it can write to the
 * table. ZbGetValue reads the table directly instead.
 */
#include "GameScript/UI/JuesePanel/UIJueseManage.h"

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableJuese/TableJueseList.h"
#include "GameEngine/ChangeNotes.h"

std::shared_ptr<TableJueseData> UIJueseManage::GetJueseDb(int32_t slot) {
    if (auto row = TableJueseList::GetItemById(slot)) return row;
    auto row = std::make_shared<TableJueseData>();
    row->id = slot;
    row->goodid = 0;
    row->SaveData();
    return row;
}

void UIJueseManage::ZbSave(int32_t slot, int32_t value) {
    auto row = GetJueseDb(slot);
    row->goodid = value;
    row->SaveData();
    // Published after the save, so a listener that reads the slot back gets the new value.
    ChangeNotes::Publish(EquipmentChanged{slot});
}

std::shared_ptr<TableCangkuData> UIJueseManage::ZbGetItem(int32_t slot) {
    if (IsStyleSlot(slot)) return nullptr;
    const int32_t rowId = GetJueseDb(slot)->goodid;
    return rowId == 0 ? nullptr : TableCangkuList::GetItemById(rowId);
}

int32_t UIJueseManage::ZbGetGoodid(int32_t slot) {
    auto row = ZbGetItem(slot);
    return row ? static_cast<int32_t>(row->goodid) : 0;
}

int32_t UIJueseManage::ZbGetFeGoodid(int32_t slot) {
    return GetJueseDb(slot)->goodid;
}

int32_t UIJueseManage::ZbGetValue(int32_t slot) {
    if (IsStyleSlot(slot)) return 0;
    auto js = TableJueseList::GetItemById(slot);
    if (!js || js->goodid == 0) return 0;
    auto row = TableCangkuList::GetItemById(js->goodid);
    if (!row) return 0;
    auto good = BaseGoodsList::GetItemById(row->goodid);
    return good ? static_cast<int32_t>(good->value) : 0;
}

std::string UIJueseManage::ZbGetInfo(int32_t slot) {
    auto js = GetJueseDb(slot);
    if (IsStyleSlot(slot)) return std::to_string(js->goodid) + "," + std::to_string(js->lv);
    auto row = ZbGetItem(slot);
    // An empty slot reports level 0 as well, whatever lv its row still carries.
    if (!row) return "0,0";
    return std::to_string(row->goodid) + "," + std::to_string(js->lv);
}
