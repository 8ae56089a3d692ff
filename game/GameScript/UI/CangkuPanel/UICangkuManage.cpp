/*
 * Moves, counts, locks and deletes goods directly on the rows of TableCangkuList. Deletions here
 * go through DeleteRow, so the equipment slots it covers are emptied together with the row they
 * wear. GoodAdd and GoodDel announce their result with StockChanged; GoodLock and ClearCangku
 * publish nothing themselves, so their callers have to redraw.
 */
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"

#include <algorithm>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableJuese/TableJueseList.h"
#include "GameEngine/ChangeNotes.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"

namespace {

constexpr int32_t kStoreLimit = 500;

}  // namespace

// A slot's goodid holds the id of a row here, not a goods id, so the comparison is with rowId. The
// id is read before DeleteData, while the row is still intact.
void UICangkuManage::DeleteRow(const std::shared_ptr<TableCangkuData>& row) {
    const int32_t rowId = row->id;
    row->DeleteData();
    // Slots 1 and 3 to 8 wear warehouse rows; a row made later under the same id must not be worn.
    for (int32_t slot : {1, 3, 4, 5, 6, 7, 8}) {
        auto js = TableJueseList::GetItemById(slot);
        if (js && js->goodid == rowId) UIJueseManage::ZbSave(slot, 0);
    }
}

void UICangkuManage::GoodAdd(int32_t goodid, int32_t n, bool showTip) {
    // The limit is strict: with exactly 500 units stored an addition still passes. Taking goods (n
    // of 0 or below) skips the check and with it CangkuNum, which can delete rows.
    if (n > 0 && CangkuNum() > kStoreLimit) {
        ChangeNotes::Publish(BoxAsked{"仓库已经满！", "", "确定"});
        return;
    }
    // The highest id over all rows, not just this good's, so that a new row gets a free one: ids
    // 1, 2 and 7 give 8, an empty table gives 1.
    int32_t maxId = 0;
    bool held = false;
    for (const auto& row : TableCangkuList::GetAllItems()) {
        maxId = std::max<int32_t>(maxId, row->id);
        if (row->goodid != goodid) continue;
        held = true;
        row->count = row->count + n;
        row->SaveData();
        // Taking more than is held does not fail: a count of 3 with n = -5 becomes -2 and the row
        // goes.
        if (row->count <= 0) DeleteRow(row);
        if (auto cfg = BaseGoodsList::GetItemById(goodid)) {
            const std::string name = cfg->itemname;
            const std::string tip = n > 0 ? name + "<color=#00cc00> +" + std::to_string(n) + "</color>"
                                          : name + "<color=#cc0000> " + std::to_string(n) + "</color>";
            if (showTip) ChangeNotes::Publish(TipAsked{tip});
        }
    }
    if (!held && n > 0) {
        auto row = std::make_shared<TableCangkuData>();
        row->id = maxId + 1;
        row->goodid = goodid;
        row->count = n;
        row->islock = 0;
        row->SaveData();
        if (auto cfg = BaseGoodsList::GetItemById(goodid)) {
            if (showTip) ChangeNotes::Publish(TipAsked{"获得新物品 " + std::string(cfg->itemname)});
        } else {
            // The good is unknown to the configuration, so the row just saved is removed again and
            // no tip appears.
            DeleteRow(row);
        }
    }
    // Sent even when no row changed, such as taking a good that is not held; the refusal above
    // returns before it.
    ChangeNotes::Publish(StockChanged{goodid});
}

// Takes one row's count and does not add up, which relies on a good having at most one row.
int32_t UICangkuManage::GoodNum(int32_t goodid) {
    int32_t num = 0;
    for (const auto& row : TableCangkuList::GetAllItems())
        if (row->goodid == goodid) num = row->count;
    return num;
}

std::string UICangkuManage::GoodName(int32_t goodid) {
    auto cfg = BaseGoodsList::GetItemById(goodid);
    return cfg ? std::string(cfg->itemname) : std::string();
}

int32_t UICangkuManage::CangkuNum() {
    int32_t num = 0;
    for (const auto& row : TableCangkuList::GetAllItems()) {
        // A lookup that fails throws: an unreadable configuration must never empty the warehouse.
        if (!BaseGoodsList::GetItemById(row->goodid)) DeleteRow(row);
        if (row->goodid <= 9999) num += row->count;
    }
    return num;
}

int32_t UICangkuManage::BeibaoNum() {
    int32_t num = 0;
    for (const auto& row : TableCangkuList::GetAllItems())
        if (row->goodid >= 10001) num += row->count;
    return num;
}

bool UICangkuManage::IsHaveGood(int32_t goodid) {
    for (const auto& row : TableCangkuList::GetAllItems())
        if (row->goodid == goodid) return true;
    return false;
}

int32_t UICangkuManage::GoodTypeNum() {
    return static_cast<int32_t>(TableCangkuList::GetAllItems().size());
}

void UICangkuManage::GoodDel(int32_t goodid) {
    for (const auto& row : TableCangkuList::GetAllItems()) {
        if (row->goodid != goodid) continue;
        // Kept before the deletion, because the tip below is only for a row that still had units.
        const int32_t count = row->count;
        DeleteRow(row);
        if (count > 0) ChangeNotes::Publish(TipAsked{GoodName(goodid) + " 删除 "});
        ChangeNotes::Publish(StockChanged{goodid});
    }
}

void UICangkuManage::GoodLock(int32_t goodid) {
    for (const auto& row : TableCangkuList::GetAllItems()) {
        if (row->goodid != goodid) continue;
        // Only 0 and 1 are flipped; another value is saved back as it was.
        if (row->islock == 1) {
            row->islock = 0;
        } else if (row->islock == 0) {
            row->islock = 1;
        }
        row->SaveData();
    }
}

void UICangkuManage::ClearCangku() {
    for (const auto& row : TableCangkuList::GetAllItems()) DeleteRow(row);
}
