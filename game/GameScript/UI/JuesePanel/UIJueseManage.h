#pragma once
// The equipment service over table_juese: one row per slot, 1 to 9. Slots 1 and 3 to 8 hold the
// warehouse row id of the item worn, the style slots 2 and 9 the goods id of the chosen style; 0 is
// nothing. Every write goes through ZbSave, which announces the slot (EquipmentChanged).
#include <cstdint>
#include <memory>
#include <string>

class TableJueseData;
class TableCangkuData;

// The equipment slots.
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
    static std::shared_ptr<TableJueseData> GetJueseDb(int32_t slot);
    // Stores the slot's value and saves the row.
    static void ZbSave(int32_t slot, int32_t value);
    // The warehouse row the slot wears; none for an empty slot, a row that is gone, or a style slot
    // (whose value is a goods id, not a row id).
    static std::shared_ptr<TableCangkuData> ZbGetItem(int32_t slot);
    // Goods id of that row, 0 when there is none.
    static int32_t ZbGetGoodid(int32_t slot);
    // The slot's stored value (the style slots' goods id).
    static int32_t ZbGetFeGoodid(int32_t slot);
    // The bonus percent of what the slot wears: the `value` of the good in the slot's warehouse row.
    // 0 when nothing is worn or the row or the good is gone; a missing slot row is not created here.
    static int32_t ZbGetValue(int32_t slot);
    static int32_t ZbGetValue(ZbType slot) { return ZbGetValue(static_cast<int32_t>(slot)); }
    // "goodsid,lv" as the ranking exchanges it; "0,0" when nothing is worn.
    static std::string ZbGetInfo(int32_t slot);

    // Whether the slot holds a style (a goods id) rather than a warehouse row.
    static bool IsStyleSlot(int32_t slot) { return slot == 2 || slot == 9; }
};
