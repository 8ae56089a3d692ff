/*
 * Keeps the rules and the records of trips. CreatJiangshang writes a trip row and sends the porter
 * to work; JsFinishXc later asks XcTime whether the trip has arrived and pays it out. The exchange
 * is worked out beforehand from GoodValue and Huan, and its result is stored in the row as text,
 * so later price changes do not alter a trip under way.
 */
#include "GameScript/UI/JingshangPanel/UIJingshangManage.h"

#include <algorithm>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/ConfigData/BaseJingshang/BaseJingshangList.h"
#include "Common/DataBase/GameData/TableJingshang/TableJingshangList.h"
#include "ConstSystem/CostData.h"
#include "engine/core/Parse.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/PlayerAction.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/GoodsCountList.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/PlayerManage.h"

void UIJingshangManage::CreatJiangshang(int32_t posid, int32_t rennum, const std::string& sellgood,
                                        const std::string& jlgood) {
    // Rows are never deleted, so the largest id is the newest trip.
    const int32_t id = TableJingshangList::MaxKey().value_or(0) + 1;
    // The id is new, so this makes and saves a bare row that is filled and saved again below. No
    // player action is opened here: the caller wraps this together with the stock and the fee.
    auto row = GetJingshangDb(id);
    row->startime = std::to_string(GameManage::GetTimeNow());
    row->posid = posid;
    row->rennum = rennum;
    row->sellgood = sellgood;
    row->jlgood = jlgood;
    row->SaveData();
    LaoliManage::RenWork(rennum, CostData::JIANZHU_Jingshang);
}

std::shared_ptr<TableJingshangData> UIJingshangManage::GetJingshangDb(int32_t id) {
    if (auto row = TableJingshangList::GetItemById(id)) return row;
    auto row = std::make_shared<TableJingshangData>();
    row->id = id;
    row->state = 0;
    row->SaveData();
    return row;
}

bool UIJingshangManage::JsFinishXc(int32_t id) {
    auto row = TableJingshangList::GetItemById(id);
    if (!row || row->state != 0 || !XcTime(*row, GameManage::GetTimeNow()).arrived) return false;
    return PlayerAction::Apply([&] {
        row->state = 1;
        row->SaveData();
        const std::vector<GoodsCount> bought = GoodsCountList::Read(std::string(row->jlgood));
        const int32_t goodid = bought.empty() ? 0 : bought.front().goodid;
        // A trip whose goods text names no good is still marked claimed and still frees its
        // porter; it just brings neither goods nor reputation.
        if (goodid != 0) {
            // The goods enter with the claim itself, so a box closed never or twice changes nothing.
            if (bought.front().count > 0) UICangkuManage::GoodAdd(goodid, bought.front().count, false);
            PlayerManage::ShengwangAdd(1);
        }
        // He comes home only from this trip: the month end may have sent him idle, or he is on a later one.
        const int32_t ren = row->rennum;
        if (LaoliManage::IsZhao(ren) && LaoliManage::WorkPos(ren) == CostData::JIANZHU_Jingshang &&
            !IsRenAway(ren, id))
            LaoliManage::RenWork(ren, 0);
    });
}

int32_t UIJingshangManage::GetGoodPre(std::string_view list, int32_t goodid) {
    int32_t pct = 0;
    for (const GoodsCount& item : GoodsCountList::Read(list))
        if (item.goodid == goodid) pct = item.count;
    return pct;
}

int32_t UIJingshangManage::UnitValue(int32_t price, int32_t pct) {
    // A good missing from the city's list has percent 0 and so trades at full price. Otherwise the
    // result is rounded down: 150 percent of 33 is 49.
    if (pct <= 0) return price;
    return static_cast<int32_t>(int64_t{pct} * price / 100);
}

int32_t UIJingshangManage::GoodValue(std::string_view list, int32_t goodid) {
    auto good = BaseGoodsList::GetItemById(goodid);
    if (!good) return 0;
    return UnitValue(good->price, GetGoodPre(list, goodid));
}

JingshangHuan UIJingshangManage::Huan(int32_t stock, int32_t jiaoli, int32_t selPre, int32_t buyPre) {
    JingshangHuan h;
    if (selPre == 0 || buyPre == 0) return h;
    // With stock 50, capacity 20 and unit values 30 and 40, 20 go along and buy 30 * 20 / 40 = 15.
    // With stock 5, all 5 go, `few` is set and 3.75 is cut to 3.
    h.sell = std::max(0, std::min(stock, jiaoli));
    h.few = stock < jiaoli;
    h.buy = static_cast<int32_t>(int64_t{selPre} * h.sell / buyPre);
    return h;
}

JingshangXcTime UIJingshangManage::XcTime(const TableJingshangData& row, int64_t now) {
    auto city = BaseJingshangList::GetItemById(row.posid);
    auto start = engine::TryParseInt<int64_t>(std::string(row.startime));
    if (!city || !start) return {true, 1.0f};
    const int64_t need = city->nedtime;
    if (now > *start + need) return {true, 1.0f};
    // Guards the division below for a city without travel time.
    if (need <= 0) return {false, 0.0f};
    const double fill = static_cast<double>(now - *start) / static_cast<double>(need);
    // The clamp keeps the bar at 0 when the device clock was set back to before the departure.
    return {false, static_cast<float>(std::clamp(fill, 0.0, 1.0))};
}

bool UIJingshangManage::IsRenAway(int32_t rennum, int32_t exceptId) {
    for (const auto& row : TableJingshangList::GetAllItems())
        if (row->id != exceptId && row->state == 0 && row->rennum == rennum) return true;
    return false;
}
