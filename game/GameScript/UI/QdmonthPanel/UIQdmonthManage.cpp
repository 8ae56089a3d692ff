/*
 * Keeps the sign-in month in table rows: day rows numbered from 1 and cumulative rows from 900,
 * each open at state 0 and claimed at 1. MonthUpdate replaces them when the stamped month is
 * behind today's, and day and cumulative claims both end in Pay, which checks and applies the
 * reward. A make-up day is held in static fields between KeepMakeUp and LingquFromAds, so it does
 * not depend on a window.
 */
#include "GameScript/UI/QdmonthPanel/UIQdmonthManage.h"

#include <vector>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/GameData/TableQdmonth/TableQdmonthList.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveData.h"
#include "ConstSystem/CostData.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/QdmonthPanel/QdmonthRules.h"
#include "engine/core/Parse.h"
#include "engine/core/Random.h"
#include "logger/Logger.h"

namespace {
// The warehouse fill above which GoodAdd refuses every addition.
constexpr int32_t kGoodAddLimit = 500;
}  // namespace

void UIQdmonthManage::CreaterData() {
    const int32_t today = GameManage::GetTodayTureInt();
    const int32_t n = QdmonthRules::DaysInMonth(today);
    for (const auto& row : TableQdmonthList::GetAllItems()) row->DeleteData();
    for (int32_t day = 1; day <= n; ++day) {
        if (TableQdmonthList::GetItemById(day)) continue;
        const std::string reward = GoodRand();
        const size_t comma = reward.find(',');
        auto row = std::make_shared<TableQdmonthData>();
        row->id = day;
        // The text splits at its comma: "1102,18" becomes good 1102 and amount 18.
        row->jlgood = engine::ParseIntOr<int32_t>(reward.substr(0, comma), QdmonthRules::kMoney);
        row->jlnum = engine::ParseIntOr<int32_t>(reward.substr(comma + 1), 0);
        row->state = 0;
        row->SaveData();
    }
    for (size_t i = 0; i < 3; ++i)
        LqData(QdmonthRules::kStripFirst + static_cast<int32_t>(i), QdmonthRules::kStripGood[i],
               QdmonthRules::kStripNum[i]);
    // Makes a make-up day kept before this drawing stale even when the new rows belong to the same
    // month.
    ++draws_;
    ChangeNotes::Publish(QdmonthChanged{});
}

std::string UIQdmonthManage::GoodRand() {
    std::vector<std::shared_ptr<BaseGoodsData>> candidates;
    for (const auto& g : BaseGoodsList::GetAllItems())
        if (QdmonthRules::IsCandidate(g->id)) candidates.push_back(g);
    if (candidates.empty()) {
        // The game data guarantees candidates; a broken configuration still gets a playable month.
        Logger::LogError("> 月签到：没有可抽取的奖励物品");
        // Same "id,amount" form as a normal draw, so the caller parses it unchanged.
        return std::to_string(QdmonthRules::kMoney) + ",100";
    }
    const auto& g =
        candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    const QdmonthRules::Band band = QdmonthRules::BandOf(g->id, g->price);
    // The upper bound is exclusive: a price of 150 gives 15 to 24, 300 gives 7 to 12, 800 gives 3
    // or 4, and an id from 10001 up always gives 1.
    const int32_t amount = band.base + engine::Random::Range(band.lo, band.hi);
    return std::to_string(static_cast<int32_t>(g->id)) + "," + std::to_string(amount);
}

void UIQdmonthManage::LqData(int32_t id, int32_t goods, int32_t amount) {
    if (TableQdmonthList::GetItemById(id)) return;
    auto row = std::make_shared<TableQdmonthData>();
    row->id = id;
    row->jlgood = goods;
    row->jlnum = amount;
    row->state = 0;
    row->SaveData();
}

// Refusals must come before Apply, since the row is marked claimed whether or not the value change
// took effect.
bool UIQdmonthManage::Pay(int32_t id) {
    auto row = TableQdmonthList::GetItemById(id);
    if (!row || row->state != 0) return false;
    const int32_t good = row->jlgood;
    const int32_t num = row->jlnum;
    // Reward codes are the sign-in's own: 9998 is money here, but PlayerManage uses that number
    // for BKEY_shengwang.
    if (good == QdmonthRules::kMoney) {
        // QianAdd would drop an income past the 32-bit maximum silently, and the day would be used
        // up for nothing.
        if (!PlayerManage::CanTake(num)) return false;
    } else if (good != QdmonthRules::kReputation && num > 0 && UICangkuManage::CangkuNum() > kGoodAddLimit) {
        ChangeNotes::Publish(BoxAsked{"仓库已经满！", "", "确定"});
        return false;
    }
    return PlayerAction::Apply([&] {
        if (good == QdmonthRules::kMoney)
            PlayerManage::QianAdd(num);
        else if (good == QdmonthRules::kReputation)
            PlayerManage::ShengwangAdd(num);
        else
            UICangkuManage::GoodAdd(good, num, true);
        // Marked inside the same action as the payment, so the reward and the claim are saved
        // together.
        row->state = 1;
        row->SaveData();
        ChangeNotes::Publish(QdmonthChanged{});
    });
}

bool UIQdmonthManage::Lingqu(int32_t day) {
    // Keeps cumulative rows out of this path, where their day threshold is not tested.
    if (day <= 0 || day >= QdmonthRules::kDayRowsBelow) return false;
    return Pay(day);
}

bool UIQdmonthManage::LeijiSave(int32_t id) {
    // StripOpen also refuses ids outside 900 to 902, so a day row cannot be paid here.
    if (!QdmonthRules::StripOpen(id, LinquNumAll())) return false;
    return Pay(id);
}

bool UIQdmonthManage::LeijiState(int32_t id) {
    auto row = TableQdmonthList::GetItemById(id);
    return row && row->state == 1;
}

int32_t UIQdmonthManage::LinquNumAll() {
    int32_t n = 0;
    // Claimed cumulative rows are left out, or taking row 900 would count as one more day.
    for (const auto& row : TableQdmonthList::GetAllItems())
        if (row->id < QdmonthRules::kDayRowsBelow && row->state == 1) ++n;
    return n;
}

int32_t UIQdmonthManage::DrawnMonth() {
    // A stamp of 20240315 gives 202403; text that does not parse gives 0, which counts as older
    // than any real month.
    return QdmonthRules::MonthOf(engine::ParseIntOr<int32_t>(
        std::string(PlayerManage::GetTimesave(CostData::KEY_Qdmonth)->timevalue), 0));
}

void UIQdmonthManage::MonthUpdate() {
    // A date moved back to an earlier month keeps the drawn rows.
    if (DrawnMonth() >= QdmonthRules::MonthOf(GameManage::GetTodayTureInt())) return;
    // Rows and stamp change in one action; a new month without its stamp would be drawn again on
    // the next call.
    PlayerAction::Apply([] {
        CreaterData();
        PlayerManage::QdmonthTimeSave();
    });
    // Read back from the stamp rather than set to today, so it follows what the row holds after
    // the action.
    PlayerManage::QdmonNum = engine::ParseIntOr<int32_t>(
        std::string(PlayerManage::GetTimesave(CostData::KEY_Qdmonth)->timevalue), 0);
}

bool UIQdmonthManage::LingquShow(int32_t day) {
    if (!Lingqu(day)) return false;
    ChangeNotes::Publish(BoxAsked{"签到成功，获得奖励", "", "确定"});
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_renwufin");
    return true;
}

void UIQdmonthManage::KeepMakeUp(int32_t day) {
    lingquId = day;
    keptMonth_ = DrawnMonth();
    keptDraw_ = draws_;
}

void UIQdmonthManage::LingquFromAds() {
    const int32_t day = lingquId;
    // Must be worked out before keptMonth_ is cleared. It compares with the stamped month, not
    // today's date, so a day kept before midnight on the last day still counts until the new month
    // is drawn.
    const bool sameMonth = keptMonth_ == DrawnMonth() && keptDraw_ == draws_;
    // Cleared before paying, so a second call finds day 0 and pays nothing.
    lingquId = 0;
    keptMonth_ = 0;
    if (day != 0 && sameMonth) LingquShow(day);
}
