/*
 * Manages the hired labourers' rows and settles their work in money. Most questions go by renid
 * through FindRow, while questions about a work place walk the rows by work code, where 0 means
 * idle. GongqianPay charges wages, books debts and may set a labourer idle; CangkuAutoMai turns
 * the efficiency of those at the warehouse into goods sold. Both write the money through
 * PlayerManage and the account book through UIZhangmuManage.
 */
#include "GameScript/UI/LaoliPanel/LaoliManage.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliList.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "ConstSystem/CostData.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "logger/Format.h"

namespace {

using Hired = std::pair<std::shared_ptr<TableLaoliData>, std::shared_ptr<BaseLaoliData>>;

// Every labourer row with its kind, in cache order; a row whose kind is gone is left out.
std::vector<Hired> HiredRows() {
    std::vector<Hired> out;
    for (auto& row : TableLaoliList::GetAllItems()) {
        if (auto cfg = BaseLaoliList::GetItemById(row->renid)) out.emplace_back(row, std::move(cfg));
    }
    return out;
}

// The last labourer at a work code, or nothing.
Hired LastAt(int32_t work) {
    Hired last;
    // The walk does not stop at a match, so a later row replaces an earlier one.
    for (auto& h : HiredRows())
        if (h.first->work == work) last = std::move(h);
    return last;
}

std::shared_ptr<TableLaoliData> FindRow(int32_t renid) {
    for (auto& row : TableLaoliList::GetAllItems())
        if (row->renid == renid) return row;
    return nullptr;
}

int32_t ClampToInt(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void LaoliManage::RenAdd(int32_t renid) {
    auto row = std::make_shared<TableLaoliData>();
    // An empty table starts at 1; otherwise the key is one above the highest in use. The caller
    // must know that the kind is not hired yet, since FindRow reaches only the first row of a
    // renid.
    row->id = TableLaoliList::MaxKey().value_or(0) + 1;
    row->renid = renid;
    row->work = 0;
    row->fuzhai = 0;
    row->fuzhaiid = 0;
    row->SaveData();
}

std::shared_ptr<TableLaoliData> LaoliManage::GetRenwuDb(int32_t id) {
    // The key is the row id, not the renid, and a row created here gets no kind from this method.
    return TableLaoliList::GetOrCreate(id, [id](TableLaoliData& row) {
        row.id = id;
        row.work = 0;
    });
}

void LaoliManage::RenWork(int32_t renid, int32_t work) {
    auto row = FindRow(renid);
    if (!row) return;
    row->work = work;
    row->SaveData();
}

int32_t LaoliManage::WorkStateFromTiandi(int32_t work) {
    // A head count reads no kind: a row whose kind is gone still takes his place.
    int32_t n = 0;
    for (const auto& row : TableLaoliList::GetAllItems())
        if (row->work == work) ++n;
    return n;
}

int32_t LaoliManage::WorkLaoliFromTiandi(int32_t work) {
    const Hired last = LastAt(work);
    // Can be 0 while WorkStateFromTiandi counts someone, when the kind of everyone there is gone.
    return last.second ? static_cast<int32_t>(last.second->id) : 0;
}

int32_t LaoliManage::WorkXiaolvFromTiandi(int32_t work) {
    const Hired last = LastAt(work);
    const int32_t xiaolv = last.second ? static_cast<int32_t>(last.second->xiaolv) : 0;
    // Very able hands restart at once; a delay never turns into a head start.
    return std::max(0, 20 + (xiaolv / -100) * 10);
}

bool LaoliManage::WorkState(int32_t renid) {
    // For a kind not hired this reads the defaults of a fresh record, so IsZhao is the one to ask
    // whether he is hired.
    return GetDbFromRenId(renid)->work != 0;
}

int32_t LaoliManage::WorkPos(int32_t renid) {
    return GetDbFromRenId(renid)->work;
}

int32_t LaoliManage::WorkFuzhai(int32_t renid) {
    return GetDbFromRenId(renid)->fuzhai;
}

bool LaoliManage::IsZhao(int32_t renid) {
    return FindRow(renid) != nullptr;
}

bool LaoliManage::IsWorkLaoliAll() {
    for (const auto& h : HiredRows())
        if (h.first->work != 0) return true;
    return false;
}

int32_t LaoliManage::LaoliHavNum(bool nongfu) {
    int32_t n = 0;
    for (const auto& h : HiredRows()) {
        const int32_t renid = h.first->renid;
        // A renid of exactly 950 counts in neither group.
        if (nongfu ? (renid >= 901 && renid <= 949) : renid > 950) ++n;
    }
    return n;
}

std::shared_ptr<TableLaoliData> LaoliManage::GetDbFromRenId(int32_t renid) {
    if (auto row = FindRow(renid)) return row;
    return std::make_shared<TableLaoliData>();
}

void LaoliManage::Jiegu(int32_t renid) {
    // The debt noted in the row goes with it; money and the debt total in PlayerManage are not
    // touched here.
    if (auto row = FindRow(renid)) row->DeleteData();
}

void LaoliManage::FuzhaiClear(int32_t renid) {
    auto row = FindRow(renid);
    if (!row) return;
    row->fuzhai = 0;
    row->fuzhaiid = 0;
    row->SaveData();
}

void LaoliManage::GongqianPay(int32_t month) {
    int64_t paid = 0;
    int64_t owed = 0;
    for (const auto& [row, cfg] : HiredRows()) {
        if (row->work == 0) continue;
        const int32_t wage = cfg->gongqian;
        // Wages are taken in row order from the money left by those before, so later rows run
        // short first. There is no part payment: with 80 in hand and a wage of 100, the full 100
        // becomes debt and the 80 stays.
        if (PlayerManage::Qian < wage) {
            row->fuzhai = ClampToInt(int64_t{row->fuzhai} + wage);
            row->SaveData();
            owed += wage;
            PlayerManage::QianFzAdd(wage);
            PlayerManage::ShengwangAdd(-CostData::SEHGNWANG_GONGQIAN);
        } else {
            PlayerManage::QianAdd(-wage);
            paid += wage;
            PlayerManage::ShengwangAdd(CostData::SEHGNWANG_GONGQIAN);
        }
        // Debts of earlier months are settled as soon as the money covers them.
        const int32_t fuzhai = row->fuzhai;
        // Compared with the money left after this month's wage. The debt is paid whole or not at
        // all, and it gets its own account entry because the totals below cover only this month.
        if (fuzhai > 0 && PlayerManage::Qian >= fuzhai) {
            PlayerManage::QianAdd(-fuzhai);
            PlayerManage::QianFzAdd(-fuzhai);
            UIZhangmuManage::ZhangmuAdd("工钱欠薪：" + std::string(cfg->mingzi), 0, fuzhai, 1,
                                        ZhangmuType::laoli);
            row->fuzhai = 0;
            row->fuzhaiid = 0;
            row->SaveData();
        }
        // Owed three wages, he lays down his tools.
        if (wage > 0 && row->fuzhai / wage >= 3) {
            row->work = 0;
            row->SaveData();
        }
    }
    const std::string text = "工钱：前" + GameManage::NumChange(month) + "月";
    // One entry sums up the wages paid and another those owed, each left out when its sum is 0.
    if (paid > 0) UIZhangmuManage::ZhangmuAdd(text, 0, ClampToInt(paid), 1, ZhangmuType::laoli);
    if (owed > 0) UIZhangmuManage::ZhangmuAdd(text, 0, ClampToInt(owed), 0, ZhangmuType::laoli);
}

void LaoliManage::CangkuAutoMai() {
    int64_t capacity = 0;
    bool porters = false;
    for (const auto& [row, cfg] : HiredRows()) {
        if (row->work != CostData::JIANZHU_Cangku) continue;
        porters = true;
        capacity += cfg->xiaolv;
    }
    // Leaving here keeps IsCangkuTime as it is, so a day without porters does not use up the sale.
    if (!porters || !PlayerManage::IsCangkuTime) return;
    bool sold = false;
    for (const auto& item : TableCangkuList::GetAllItems()) {
        if (capacity <= 0) break;
        const int32_t goodid = item->goodid;
        const int32_t n = item->count;
        // Only warehouse goods, never the backpack's equipment; locked goods are kept.
        if (goodid > 9999 || item->islock == 1 || n < 5) continue;
        auto good = BaseGoodsList::GetItemById(goodid);
        if (!good) continue;
        // The unit price is worked out from the whole stack, not from the part sold.
        const int32_t unit = CostData::JISHI_NumAndPrice(n, good->price);
        // Capacity is shared by all stacks in table order: with 30, stacks of 20 and 50 sell 20
        // and then 10, and the walk ends.
        const int32_t num = static_cast<int32_t>(std::min<int64_t>(capacity, n));
        // Multiplied in 64 bits and then clamped, so a large sale cannot overflow into a negative
        // income.
        const int32_t income = ClampToInt(int64_t{num} * unit);
        UICangkuManage::GoodAdd(goodid, -num, true);
        PlayerManage::QianAdd(income);
        UIZhangmuManage::ZhangmuAdd(
            logfmt::Format("集市(雇员)：{0} {1}个", UICangkuManage::GoodName(goodid), num), 1, income, 1,
            ZhangmuType::jishi);
        capacity -= num;
        sold = true;
    }
    // Only a sale counts as the market day's, so an early return on a quiet day keeps the next one.
    if (sold) {
        PlayerManage::CangkuTimesave();
        PlayerManage::IsCangkuTime = false;
    }
}

void LaoliManage::RemoveLaoli() {
    for (const auto& row : TableLaoliList::GetAllItems()) row->DeleteData();
    ChangeNotes::Publish(TipAsked{"已清除所有劳力"});
}
