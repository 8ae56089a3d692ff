/*
 * Draws the dock's three orders, stores them as text in one table row and works out from the clock
 * where the ship is in its cycle. A draw goes from Candidates through DrawOrders into the row, and
 * NeedGoodRead copies the row into the static arrays that the window shows and CanSail tests, so
 * the arrays must be read again whenever the row changes or a save fails. The ship's position is
 * not stored: AwayLeft derives it from the row's start second, the cycle length and the bridge
 * percent.
 */
#include "GameScript/UI/JiaoyiPanel/UIJiaoyiManage.h"

#include <algorithm>
#include <cmath>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiList.h"
#include "Common/DataBase/GameData/TableJiaoyi/TableJiaoyiList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "ConstSystem/CostData.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/GameManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "engine/core/Parse.h"
#include "engine/core/Random.h"
#include "logger/Logger.h"

namespace {

constexpr int32_t kRowId = 1;

std::array<JiaoyiOrder, 3> LinesOf(const TableJiaoyiData& row) {
    return {JiaoyiOrder::Parse(row.item1), JiaoyiOrder::Parse(row.item2), JiaoyiOrder::Parse(row.item3)};
}

}  // namespace

std::string JiaoyiOrder::Text() const {
    return std::to_string(goodid) + "," + std::to_string(num) + "," + std::to_string(qian);
}

JiaoyiOrder JiaoyiOrder::Parse(const std::string& text) {
    const size_t a = text.find(',');
    // Without a first comma b is npos as well, so the one check below covers both. For "12,7,300"
    // a is 2 and b is 4, which cuts out 12, 7 and 300.
    const size_t b = a == std::string::npos ? a : text.find(',', a + 1);
    if (b == std::string::npos) return {};
    auto id = engine::TryParseInt<int32_t>(std::string_view(text).substr(0, a));
    auto num = engine::TryParseInt<int32_t>(std::string_view(text).substr(a + 1, b - a - 1));
    auto qian = engine::TryParseInt<int32_t>(std::string_view(text).substr(b + 1));
    if (!id || !num || !qian) return {};
    return {*id, *num, *qian};
}

// ---- the row ----

std::shared_ptr<TableJiaoyiData> UIJiaoyiManage::GetJiaoyiDb() {
    if (auto row = TableJiaoyiList::GetItemById(kRowId)) return row;
    auto row = std::make_shared<TableJiaoyiData>();
    row->id = kRowId;
    row->SaveData();
    return row;
}

void UIJiaoyiManage::NeedGoodRead() {
    auto row = GetJiaoyiDb();
    const auto lines = LinesOf(*row);
    const std::array<int32_t, 3> states = {row->state1, row->state2, row->state3};
    for (size_t i = 0; i < 3; ++i) {
        needGoodState[i] = states[i];
        needGoodlist[i] = lines[i].goodid;
        needGoodNum[i] = lines[i].num;
        needGoodQian[i] = lines[i].qian;
    }
}

// ---- drawing ----

std::vector<int32_t> UIJiaoyiManage::Candidates() {
    std::vector<int32_t> goods;
    for (const auto& plot : TableShengchanList::GetAllItems()) {
        if (plot->type == 0) continue;
        auto industry = BaseTiandiList::GetItemById(plot->type);
        if (!industry || industry->good == 0) continue;
        const int32_t good = industry->good;
        // The search keeps plot order and drops repeats, so two plots of the same industry do not
        // make its good likelier to be drawn.
        if (std::find(goods.begin(), goods.end(), good) == goods.end()) goods.push_back(good);
    }
    return goods;
}

int32_t UIJiaoyiManage::OrderReward(float r, int32_t price, int32_t num) {
    // A price of 33, an amount of 7 and r of 1.3 give 231 x 1.3 = 300.3, which becomes 300.
    const float v = r * static_cast<float>(price * num);
    return static_cast<int32_t>(std::floor(v));
}

std::array<JiaoyiOrder, 3> UIJiaoyiManage::DrawOrders(std::vector<int32_t> candidates) {
    std::array<JiaoyiOrder, 3> orders{};
    for (JiaoyiOrder& order : orders) {
        if (candidates.empty()) break;  // fewer goods than lines: the rest have none
        const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
        order.goodid = candidates[static_cast<size_t>(pick)];
        // The drawn good leaves this function's own copy of the list, so no two lines ask for the
        // same good and UIJiaoyiPanel::OnItemEventBtn can find a line by its good alone.
        candidates.erase(candidates.begin() + pick);
        // The integer range leaves out its upper end, as the index draw above relies on, so
        // amounts run from 5 to 14.
        order.num = engine::Random::Range(5, 15);
        const float r = engine::Random::Range(1.0f, 1.5f);
        auto good = BaseGoodsList::GetItemById(order.goodid);
        // A good missing from the configuration keeps its line, but with a reward of 0.
        order.qian = OrderReward(r, good ? static_cast<int32_t>(good->price) : 0, order.num);
    }
    return orders;
}

void UIJiaoyiManage::CreatNeedGoodList() {
    const auto orders = DrawOrders(Candidates());
    auto row = GetJiaoyiDb();
    row->item1 = orders[0].Text();
    row->item2 = orders[1].Text();
    row->item3 = orders[2].Text();
    // A line without a good counts as loaded, so it never blocks sailing and cannot be loaded.
    row->state1 = orders[0].goodid == 0 ? 1 : 0;
    row->state2 = orders[1].goodid == 0 ? 1 : 0;
    row->state3 = orders[2].goodid == 0 ? 1 : 0;
    row->startime = std::to_string(GameManage::GetTimeNow());
    row->limtime = std::to_string(CostData::JIAOYI_LIMTIME);
    row->SaveData();
    NeedGoodRead();
    ChangeNotes::Publish(JiaoyiOrdersDrawn{});
}

void UIJiaoyiManage::OnNextFromAds() {
    const bool saved = PlayerAction::Apply([] {
        CreatNeedGoodList();
        UIRenwuManage::RenwuIngAdd(RenwuId::matounew, 1);
        auto row = GetJiaoyiDb();
        // The cycle counts as begun a ship's full trip ago, so the ship is in port at once.
        row->startime = std::to_string(GameManage::GetTimeNow() - CostData::JIAOYI_BackTime);
        row->SaveData();
    });
    NeedGoodRead();  // after a failed save: the orders as stored
    if (saved) Logger::Log(">>> Jiaoyi Ads");
}

// ---- the ship's cycle ----

int32_t UIJiaoyiManage::BackTime(int32_t bridge) {
    // With a full trip of 600 seconds, a bridge of 20 gives 80 x 600 / 100 = 480; a bridge of 100
    // gives no trip at all.
    return (100 - bridge) * CostData::JIAOYI_BackTime / 100;
}

int64_t UIJiaoyiManage::CyclePosition(int64_t now, int64_t start, int64_t lim) {
    if (lim == -1) return 0;
    if (lim == 0) return now - start;
    // With start 100, now 1000 and a cycle of 400, 900 seconds have passed and the position is
    // 100: the cycle repeats without the row being rewritten.
    return (now - start) % lim;
}

std::optional<int64_t> UIJiaoyiManage::StartOf(const TableJiaoyiData& row) {
    return engine::TryParseInt<int64_t>(std::string(row.startime));
}

int64_t UIJiaoyiManage::LimOf(const TableJiaoyiData& row) {
    return engine::ParseIntOr<int64_t>(std::string(row.limtime), 0);
}

int64_t UIJiaoyiManage::AwayLeft(const TableJiaoyiData& row, int32_t bridge, int64_t now) {
    const std::optional<int64_t> start = StartOf(row);
    if (!start) return 0;
    const int64_t pos = CyclePosition(now, *start, LimOf(row));
    const int64_t away = BackTime(bridge);
    return pos < away ? away - pos : 0;
}

int32_t UIJiaoyiManage::MatouNotiTime() {
    // Read without creating: the main screen asks every two seconds and writes nothing.
    auto row = TableJiaoyiList::GetItemById(kRowId);
    if (!row) return 0;
    return static_cast<int32_t>(AwayLeft(*row, PlayerManage::GdQiao(), GameManage::GetTimeNow()));
}

int64_t UIJiaoyiManage::OrderPay(int32_t reward, int32_t bonus) {
    // The reward is widened before multiplying so that a large one does not overflow; 300 with a
    // bonus of 15 pays 345, and fractions are dropped.
    return static_cast<int64_t>(reward) * (bonus + 100) / 100;
}

bool UIJiaoyiManage::CanSail() {
    // Three empty lines all count as loaded, so this flag keeps a ship without a single real order
    // from sailing.
    bool any = false;
    for (size_t i = 0; i < 3; ++i) {
        if (needGoodState[i] != 1) return false;
        any = any || needGoodlist[i] != 0;
    }
    return any;
}
