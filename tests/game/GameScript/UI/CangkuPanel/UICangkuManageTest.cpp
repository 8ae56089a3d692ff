// The goods store over table_cangku: the 500-unit rule, rows made and deleted, tips, unknown goods,
// locking, and the equipment slots that wear a deleted row.
#include <gtest/gtest.h>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableJuese/TableJueseList.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "tests/support/game/WindowFixture.h"

namespace store_test {
namespace {

class Store : public window_test::WindowFixture {
  protected:
    std::vector<std::string> Toasts() const { return window_test::Toasts(h); }
    std::string Box() const { return window_test::MessageBox(h); }
    // A row as a save may hold it, whatever the store's rules.
    std::shared_ptr<TableCangkuData> Put(int32_t id, int32_t goodid, int32_t count, int32_t islock = 0) {
        auto row = std::make_shared<TableCangkuData>();
        row->id = id;
        row->goodid = goodid;
        row->count = count;
        row->islock = islock;
        row->SaveData();
        return row;
    }
};

TEST_F(Store, AdditionsStopOnlyAbove500Stored) {
    Put(1, 1131, 500);
    UICangkuManage::GoodAdd(1111, 3, false);  // exactly 500: still goes through
    EXPECT_EQ(UICangkuManage::CangkuNum(), 503);
    EXPECT_EQ(Box(), "");
    UICangkuManage::GoodAdd(1111, 1, true);
    UICangkuManage::GoodAdd(1161, 1, true);
    EXPECT_EQ(Box(), "仓库已经满！||确定");
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(UICangkuManage::GoodNum(1111), 3);
    EXPECT_FALSE(UICangkuManage::IsHaveGood(1161));
    UICangkuManage::GoodAdd(1131, -10, false);  // removals always go through
    UICangkuManage::GoodAdd(1111, 0, false);
    EXPECT_EQ(UICangkuManage::CangkuNum(), 493);
    // Equipment counts in the backpack, not in the warehouse.
    Put(9, 11001, 1);
    EXPECT_EQ(UICangkuManage::CangkuNum(), 493);
    EXPECT_EQ(UICangkuManage::BeibaoNum(), 1);
}

TEST_F(Store, RowsComeAndGoWithTheirTips) {
    Put(4, 1111, 2);
    Put(2, 1131, 1);
    UICangkuManage::GoodAdd(1161, 5, true);  // a new good: the next id after the largest
    EXPECT_EQ(TableCangkuList::GetItemById(5)->goodid, 1161);
    UICangkuManage::GoodAdd(1161, 2, true);
    UICangkuManage::GoodAdd(1161, -3, true);
    UICangkuManage::GoodAdd(1111, -2, true);  // the whole amount: the row goes
    UICangkuManage::GoodAdd(1131, -5, true);  // more than held: the row goes as well
    UICangkuManage::GoodAdd(1221, 0, true);   // nothing held, nothing added: no row
    EXPECT_EQ(Toasts(),
              (std::vector<std::string>{"获得新物品 茶叶", "茶叶<color=#00cc00> +2</color>",
                                        "茶叶<color=#cc0000> -3</color>", "粟<color=#cc0000> -2</color>",
                                        "大米<color=#cc0000> -5</color>"}));
    EXPECT_EQ(UICangkuManage::GoodNum(1161), 4);
    EXPECT_EQ(UICangkuManage::GoodNum(1111), 0);
    EXPECT_EQ(UICangkuManage::GoodTypeNum(), 1);
    h.RunSeconds(1);
    UICangkuManage::GoodAdd(1111, 1, false);  // no tip asked for
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(TableCangkuList::GetItemById(6)->goodid, 1111);
}

TEST_F(Store, UnknownGoodsAreNotKeptButAnUnreadableTableEmptiesNothing) {
    UICangkuManage::GoodAdd(4242, 3, true);  // no such good: the row is not kept
    EXPECT_FALSE(UICangkuManage::IsHaveGood(4242));
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(UICangkuManage::GoodName(4242), "");
    Put(1, 1111, 2);
    Put(2, 4242, 7);                            // a save that names a good the configuration dropped
    EXPECT_EQ(UICangkuManage::CangkuNum(), 9);  // counted once, while it goes
    EXPECT_EQ(UICangkuManage::CangkuNum(), 2);
    EXPECT_EQ(TableCangkuList::GetItemById(2), nullptr);
    // The configuration gone: the count fails, and the warehouse stays as it is.
    ConfigDBManager::Instance().Disconnect();
    BaseGoodsList::_dataDic.reset();
    EXPECT_ANY_THROW(UICangkuManage::CangkuNum());
    EXPECT_EQ(UICangkuManage::GoodTypeNum(), 1);
    EXPECT_EQ(UICangkuManage::GoodNum(1111), 2);
}

TEST_F(Store, LockFlipsOnlyTheTwoValues) {
    Put(1, 1111, 2, 0);
    Put(2, 1131, 2, 1);
    Put(3, 1161, 2, 7);
    for (int32_t g : {1111, 1131, 1161}) UICangkuManage::GoodLock(g);
    EXPECT_EQ(TableCangkuList::GetItemById(1)->islock, 1);
    EXPECT_EQ(TableCangkuList::GetItemById(2)->islock, 0);
    EXPECT_EQ(TableCangkuList::GetItemById(3)->islock, 7);
    // As saved.
    TableCangkuList::InitDictionary();
    EXPECT_EQ(TableCangkuList::GetItemById(1)->islock, 1);
}

TEST_F(Store, ADeletedRowIsWornNoMore) {
    Put(3, 31001, 1);  // a belt, worn in slot 3
    Put(4, 51001, 1);  // a ring, worn in slot 5
    Put(5, 1111, 2);
    UIJueseManage::ZbSave(3, 3);
    UIJueseManage::ZbSave(5, 4);
    UIJueseManage::ZbSave(2, 3);  // a style slot holds a goods id, never a row: left alone
    UICangkuManage::GoodDel(31001);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"布腰带 删除 "});
    EXPECT_EQ(UIJueseManage::ZbGetFeGoodid(3), 0);
    EXPECT_EQ(UIJueseManage::ZbGetFeGoodid(5), 4);
    EXPECT_EQ(UIJueseManage::ZbGetFeGoodid(2), 3);
    UICangkuManage::GoodAdd(51001, -1, false);  // sold off
    EXPECT_EQ(UIJueseManage::ZbGetFeGoodid(5), 0);
    // A row made later under the same id is not worn.
    UICangkuManage::GoodAdd(41001, 1, false);
    EXPECT_EQ(TableCangkuList::GetItemById(6)->goodid, 41001);
    UIJueseManage::ZbSave(4, 6);
    UICangkuManage::ClearCangku();
    EXPECT_EQ(UICangkuManage::GoodTypeNum(), 0);
    EXPECT_EQ(UIJueseManage::ZbGetFeGoodid(4), 0);
    EXPECT_EQ(TableJueseList::GetItemById(4)->goodid, 0);
}

}  // namespace
}  // namespace store_test
