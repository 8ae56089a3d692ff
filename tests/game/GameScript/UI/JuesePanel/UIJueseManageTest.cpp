#include "GameScript/UI/JuesePanel/UIJueseManage.h"

#include <gtest/gtest.h>

#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableJuese/TableJueseList.h"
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

}  // namespace
}  // namespace shell_test
