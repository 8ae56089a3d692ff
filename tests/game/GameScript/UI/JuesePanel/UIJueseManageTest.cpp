#include "GameScript/UI/JuesePanel/UIJueseManage.h"

#include <gtest/gtest.h>

#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableJuese/TableJueseList.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "tests/support/game/ShellFixture.h"

namespace shell_test {
namespace {

class EquipmentBonus : public ShellFixture {
  protected:
    static void CangkuRow(int32_t id, int32_t goodid) {
        auto row = std::make_shared<TableCangkuData>();
        row->id = id;
        row->goodid = goodid;
        row->count = 1;
        row->SaveData();
    }
    static void Slot(int32_t slot, int32_t value) {
        auto js = std::make_shared<TableJueseData>();
        js->id = slot;
        js->goodid = value;
        js->SaveData();
    }
};

TEST_F(EquipmentBonus, TheValueOfTheGoodInTheSlotsWarehouseRowOrNothing) {
    CangkuRow(4, 81005);  // clothes, 10 %
    CangkuRow(5, 71004);  // pendant, 12 %
    CangkuRow(6, 99999);  // a good the configuration does not know
    Slot(8, 4);
    Slot(7, 5);
    Slot(1, 0);  // nothing worn
    Slot(3, 9);  // a warehouse row that is gone
    Slot(4, 6);
    EXPECT_EQ(UIJueseManage::ZbGetValue(ZbType::yifu), 10);
    EXPECT_EQ(UIJueseManage::ZbGetValue(ZbType::yupei), 12);
    for (ZbType empty : {ZbType::maozi, ZbType::yaodai, ZbType::wuqi}) {
        EXPECT_EQ(UIJueseManage::ZbGetValue(empty), 0) << static_cast<int>(empty);
    }
    // A slot never written reads as empty and is not created by the lookup.
    EXPECT_EQ(UIJueseManage::ZbGetValue(ZbType::jiezhi), 0);
    EXPECT_FALSE(TableJueseList::GetItemById(5));
}

TEST_F(EquipmentBonus, ANewSaveMakesEachSlotRowEmptyOnItsFirstAsking) {
    for (int32_t slot = 1; slot <= 9; ++slot) {
        EXPECT_FALSE(TableJueseList::GetItemById(slot)) << slot;
        EXPECT_EQ(UIJueseManage::ZbGetInfo(slot), "0,0") << slot;
        ASSERT_TRUE(TableJueseList::GetItemById(slot)) << slot;
        EXPECT_EQ(TableJueseList::GetItemById(slot)->goodid, 0);
        EXPECT_EQ(UIJueseManage::ZbGetGoodid(slot), 0);
        EXPECT_EQ(UIJueseManage::ZbGetFeGoodid(slot), 0);
        EXPECT_EQ(UIJueseManage::ZbGetValue(slot), 0);
        EXPECT_FALSE(UIJueseManage::ZbGetItem(slot));
    }
    EXPECT_EQ(TableJueseList::GetAllItems().size(), 9u);
}

TEST_F(EquipmentBonus, StyleSlotsHoldGoodsIdsNeverWarehouseRows) {
    CangkuRow(3, 11005);  // a hat whose row id is the value stored in the style slots
    Slot(2, 3);
    Slot(9, 91004);
    Slot(1, 3);
    Slot(6, 3);  // a necklace slot naming a hat's row: the row's good is what the slot reads
    EXPECT_EQ(UIJueseManage::ZbGetGoodid(1), 11005);
    EXPECT_EQ(UIJueseManage::ZbGetInfo(1), "11005,0");
    EXPECT_EQ(UIJueseManage::ZbGetValue(1), 11);
    EXPECT_EQ(UIJueseManage::ZbGetGoodid(6), 11005);
    for (int32_t style : {2, 9}) {
        EXPECT_FALSE(UIJueseManage::ZbGetItem(style)) << style;
        EXPECT_EQ(UIJueseManage::ZbGetGoodid(style), 0) << style;
        EXPECT_EQ(UIJueseManage::ZbGetValue(style), 0) << style;
    }
    EXPECT_EQ(UIJueseManage::ZbGetFeGoodid(2), 3);
    EXPECT_EQ(UIJueseManage::ZbGetInfo(2), "3,0");
    EXPECT_EQ(UIJueseManage::ZbGetInfo(9), "91004,0");
    auto js = TableJueseList::GetItemById(9);
    js->lv = 2;
    js->SaveData();
    EXPECT_EQ(UIJueseManage::ZbGetInfo(9), "91004,2");
}

TEST_F(EquipmentBonus, AWornHatDeletedEmptiesItsSlotAndARowMadeLaterUnderItsIdIsNotWorn) {
    UICangkuManage::GoodAdd(1311, 3, false);   // row 1
    UICangkuManage::GoodAdd(11005, 1, false);  // row 2: the hat
    auto hat = TableCangkuList::GetAllItems().back();
    ASSERT_EQ(hat->goodid, 11005);
    const int32_t rowId = hat->id;
    UIJueseManage::ZbSave(1, rowId);
    Slot(3, 1);  // a belt slot naming another row stays
    EXPECT_EQ(UIJueseManage::ZbGetValue(ZbType::maozi), 11);
    UICangkuManage::GoodAdd(11005, -1, false);  // the count falls to 0: the row is deleted
    EXPECT_EQ(UIJueseManage::ZbGetFeGoodid(1), 0);
    EXPECT_EQ(UIJueseManage::ZbGetFeGoodid(3), 1);
    UICangkuManage::GoodAdd(11006, 1, false);  // the next row takes the freed id
    ASSERT_EQ(TableCangkuList::GetAllItems().back()->id, rowId);
    EXPECT_EQ(UIJueseManage::ZbGetGoodid(1), 0);
    EXPECT_EQ(UIJueseManage::ZbGetValue(ZbType::maozi), 0);
}

}  // namespace
}  // namespace shell_test
