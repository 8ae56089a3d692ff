/*
 * Runs the main-line tasks over their saved rows: state 0 is created, 1 started, 2 reached and 3
 * claimed. Drawing a row starts its task, IngRwz and IsFinRenwu write the count, the row's drawing
 * raises a sufficient count to 2, and FinRwz turns 2 into 3, which can open the tasks naming it as
 * predecessor. Starting, counting and claiming end in RenwuTipMb, which works out the open tasks
 * again and publishes the note for the main screen. OpenTasks and the reward helpers serve both
 * the drawing and the claim, so the two follow the same rules.
 */
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuManage.h"

#include <algorithm>
#include <limits>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/ConfigData/BaseRenwuzhu/BaseRenwuzhuList.h"
#include "Common/DataBase/GameData/TableRenwuzhu/TableRenwuzhuList.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/GoodsCountList.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "logger/Format.h"
#include "logger/Logger.h"

namespace {

constexpr int32_t kMoney = 9996;
constexpr int32_t kSilver = 9997;
constexpr int32_t kReputation = 9998;
// Above this many stored units the warehouse takes no more goods.
constexpr int32_t kStoreLimit = 500;
constexpr int32_t kPendantSlot = 7;

int32_t Id(RwzId id) {
    return static_cast<int32_t>(id);
}

// The tasks that hand in goods of `con` from the warehouse.
bool HandsInGoods(int32_t id) {
    // The pendant task also hands in a good but is left out, since FinRwz treats its worn slot
    // separately.
    return id == Id(RwzId::scCai) || id == Id(RwzId::scMiNum) || id == Id(RwzId::scMianNum) ||
           id == Id(RwzId::buyRensheng);
}

bool IsWarehouseGood(int32_t goodid) {
    // The money, silver and reputation ids also lie in this range, so StoreTakes has to skip them
    // before asking.
    return goodid > 0 && goodid <= 9999;
}

// The last claimed id of the leading run of claimed tasks; 0 when the first is not claimed.
int32_t LastClaimed() {
    // The walk stops at the first gap: with 1101, 1102 and 1104 claimed, in that table order, the
    // result is 1102.
    int32_t last = 0;
    for (const auto& task : BaseRenwuzhuList::GetAllItems()) {
        if (UIRenwuZhuManage::GetState(task->id) != 3) break;
        last = task->id;
    }
    return last;
}

void Refuse(const std::string& box) {
    ChangeNotes::Publish(BoxAsked{box, "", "确定"});
}

}  // namespace

std::shared_ptr<TableRenwuzhuData> UIRenwuZhuManage::CreatData(int32_t id) {
    // A lookup can write: a missing row is created and saved, even when GetState only wants to
    // read. Callers holding an id that may be unknown check the configuration first.
    if (auto row = TableRenwuzhuList::GetItemById(id)) return row;
    auto row = std::make_shared<TableRenwuzhuData>();
    row->id = id;
    row->rwid = id;
    row->ing = 0;
    row->state = 0;
    row->SaveData();
    return row;
}

int32_t UIRenwuZhuManage::GetState(int32_t id) {
    return CreatData(id)->state;
}

void UIRenwuZhuManage::StarRwz(int32_t id) {
    auto row = CreatData(id);
    // Only state 0 moves on, so drawing the row again keeps the start time and does not set a
    // reached or claimed task back.
    if (row->state != 0) return;
    row->state = 1;
    row->startime = std::to_string(GameManage::GetTimeNow());
    row->SaveData();
    RenwuTipMb();
}

void UIRenwuZhuManage::IngRwz(int32_t id, int32_t amount) {
    if (id == 0) return;
    auto row = CreatData(id);
    // Counting ends once a drawing has raised the row to 2, and nothing is counted before the task
    // is started.
    if (row->state != 1) return;
    // The sum is taken in 64 bits and then clamped: 2147483647 plus 1 stays 2147483647 instead of
    // wrapping to a negative count.
    const int64_t sum = static_cast<int64_t>(row->ing) + amount;
    row->ing = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    row->SaveData();
    RenwuTipMb();
}

void UIRenwuZhuManage::IngRwz(int32_t id, int32_t amount, int32_t target) {
    auto task = BaseRenwuzhuList::GetItemById(id);
    // An event about another building or good than the task's own leaves the count alone.
    if (!task || task->con != target) return;
    IngRwz(id, amount);
}

// Replaces the stored count with the present figure instead of adding to it, so repeated polls do
// not pile up. Tasks outside the switch, such as haopin, buyYifu and jjTianlv, keep the count
// gathered by IngRwz.
void UIRenwuZhuManage::IsFinRenwu(int32_t id) {
    auto task = BaseRenwuzhuList::GetItemById(id);
    if (!task) return;
    const int32_t con = task->con;
    int32_t value = 0;
    switch (static_cast<RwzId>(id)) {
        case RwzId::jjQiao:
            value = UIChengjiuManage::IngNum(ChengjiuId::gdqiao);
            break;
        case RwzId::scCai:
        case RwzId::scMiNum:
        case RwzId::scMianNum:
        case RwzId::buyRensheng:
            if (BaseGoodsList::GetItemById(con)) value = UICangkuManage::GoodNum(con);
            break;
        case RwzId::buyRen:
            value = LaoliManage::LaoliHavNum(true);
            break;
        case RwzId::jjHeti: {
            const int32_t built = JianzhuManage::JianzhuNum(con);
            // No partial progress is reported here: with 2 of 3 built the value is 0 and the row
            // stays as it was; with 3 built it becomes 3.
            value = built >= task->num ? built : 0;
            break;
        }
        case RwzId::buyYupei:
            value = UICangkuManage::IsHaveGood(con) ? 1 : 0;
            break;
        default:
            return;
    }
    if (value <= 0) return;
    auto row = CreatData(id);
    // This also takes a reached row from 2 back to 1. ShowItem compares the new count straight
    // afterwards and raises it again if it still suffices.
    row->state = 1;
    row->ing = value;
    row->SaveData();
}

// Every refusal comes before Apply: state, goods to hand in, warehouse room, then money. Only when
// all of them pass does the claim start changing goods, balances and the row.
bool UIRenwuZhuManage::FinRwz(int32_t id) {
    if (id == 0) return false;
    auto task = BaseRenwuzhuList::GetItemById(id);
    if (!task) return false;
    auto row = CreatData(id);
    // A second press or a row drawn before the claim pays nothing.
    if (row->state != 2) {
        Logger::LogWarnFormat("> 主线任务：任务 {0} 不可领取（状态 {1}）", id,
                              static_cast<int32_t>(row->state));
        return false;
    }
    const int32_t con = task->con;
    const int32_t num = task->num;
    int32_t handIn = 0;
    if (HandsInGoods(id) && con > 0) {
        // The stock is checked again because state 2 was stored when the row was drawn, and the
        // goods may have been used since.
        if (UICangkuManage::GoodNum(con) < num) {
            Refuse("所需要的物品数量不足");
            return false;
        }
        handIn = num;
    }
    const bool pendant = id == Id(RwzId::buyYupei);
    if (pendant) {
        if (UICangkuManage::GoodNum(con) < num) {
            Refuse("所需要的装备数量不足");
            return false;
        }
        handIn = num;
    }
    const std::vector<RwzReward> rewards = Rewards(std::string(task->jl));
    // Goods handed in count as room already freed, but only if they are warehouse goods. With 510
    // stored and 20 handed in, the check starts from 490 and passes.
    if (!StoreTakes(rewards, UICangkuManage::CangkuNum(), IsWarehouseGood(con) ? handIn : 0)) {
        Refuse("仓库已经满！");
        return false;
    }
    if (!MoneyTakes(rewards)) {
        Logger::LogWarnFormat("> 主线任务：任务 {0} 的奖励金钱无法计入", id);
        return false;
    }
    // A task with an empty reward text can still be claimed; it just shows no reward box and plays
    // no sound.
    const bool paid = !std::string(task->jl).empty();
    if (!PlayerAction::Apply([&] {
            if (pendant) {
                // Only the pendant handed in leaves its slot (the figure follows the slot's note);
                // another one worn stays on.
                if (UIJueseManage::ZbGetGoodid(kPendantSlot) == con) UIJueseManage::ZbSave(kPendantSlot, 0);
            }
            // The hand-in goes before the rewards, the same order StoreTakes assumed. Paying first
            // could meet a warehouse that is still over its limit.
            if (handIn > 0) UICangkuManage::GoodAdd(con, -handIn, true);
            row->state = 3;
            row->SaveData();
            if (!paid) return;
            for (const RwzReward& r : rewards) {
                if (r.goodid == kMoney) {
                    PlayerManage::QianAdd(r.count);
                } else if (r.goodid == kSilver) {
                    PlayerManage::YinziAdd(r.count);
                } else if (r.goodid == kReputation) {
                    PlayerManage::ShengwangAdd(r.count);
                } else {
                    UICangkuManage::GoodAdd(r.goodid, r.count, false);
                }
            }
            ChangeNotes::Publish(BoxAsked{
                logfmt::Format("完成主线任务，获得奖励：\n{0}", UITools::FontColor(RewardText(rewards), "r")),
                "", "确定"});
        }))
        return false;
    if (paid && SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_chengjiu");
    // Called after the row reached state 3, so the note already names the next open task.
    RenwuTipMb();
    return true;
}

void UIRenwuZhuManage::RenwuTipMb() {
    // Starts as true and falls at the first unclaimed task, so an empty configuration counts as
    // all claimed.
    IsFinAll = true;
    for (const auto& task : BaseRenwuzhuList::GetAllItems()) {
        if (GetState(task->id) != 3) {
            IsFinAll = false;
            break;
        }
    }
    MainLineChanged note;
    const std::vector<int32_t> open = OpenTasks();
    if (!open.empty()) {
        // OpenTasks returns only ids found in the configuration, which is why this lookup is used
        // without a check.
        auto task = BaseRenwuzhuList::GetItemById(open.front());
        note.title = task->tit;
        // Readiness compares the stored count, not the state: 5 of 5 lights the mark although the
        // row stays at state 1 until the window draws it. Nothing is polled here.
        note.ready = CreatData(task->id)->ing >= task->num;
    }
    note.show = !IsFinAll;
    ChangeNotes::Publish(note);
}

int32_t UIRenwuZhuManage::FinNum() {
    int32_t n = 0;
    // Counts state 1 only; reached rows waiting for their claim are left out.
    for (const auto& row : TableRenwuzhuList::GetAllItems())
        if (row->state == 1) ++n;
    return n;
}

std::vector<int32_t> UIRenwuZhuManage::OpenTasks() {
    const int32_t last = LastClaimed();
    std::vector<int32_t> open;
    // With nothing claimed there is no predecessor to test, so the first task is opened directly.
    if (last == 0) {
        if (BaseRenwuzhuList::GetItemById(Id(RwzId::jjQiao))) open.push_back(Id(RwzId::jjQiao));
        return open;
    }
    for (const auto& task : BaseRenwuzhuList::GetAllItems()) {
        const int32_t before = task->nedrw;
        // Ids are compared as numbers, so they must grow along the chain. With 1101 to 1103
        // claimed, a task needing 1103 can open, while one needing 1105 is passed over even if
        // 1105 was claimed out of turn. The cheap comparison first also spares creating rows for
        // later tasks.
        if (before > last || GetState(task->id) > 2) continue;
        // A predecessor the configuration does not know is never claimed (and gets no row).
        if (!BaseRenwuzhuList::GetItemById(before) || GetState(before) != 3) continue;
        open.push_back(task->id);
    }
    return open;
}

// Both the row's icons and the claim read the text through here, so what is shown is what is paid.
// Order and repeated goods are kept as separate entries.
std::vector<RwzReward> UIRenwuZhuManage::Rewards(std::string_view jl) {
    std::vector<RwzReward> out;
    for (const GoodsCount& item : GoodsCountList::Read(jl)) {
        if (item.goodid <= 0 || item.count <= 0) continue;
        // These three ids are balances, so they are accepted without an entry in the goods
        // configuration.
        const bool value = item.goodid == kMoney || item.goodid == kSilver || item.goodid == kReputation;
        if (!value && !BaseGoodsList::GetItemById(item.goodid)) {
            Logger::LogErrorFormat("> 主线任务：奖励物品不存在 {0}", item.goodid);
            continue;
        }
        out.push_back({item.goodid, item.count});
    }
    return out;
}

std::string UIRenwuZhuManage::RewardText(const std::vector<RwzReward>& rewards) {
    std::string text;
    for (const RwzReward& r : rewards) {
        const std::string n = std::to_string(r.count);
        if (r.goodid == kMoney) {
            text += "铜钱×" + n + " ";
        } else if (r.goodid == kSilver) {
            text += "银子×" + n + " ";
        } else if (r.goodid == kReputation) {
            text += "声望×" + n + " ";
        } else {
            text += UICangkuManage::GoodName(r.goodid) + "×" + n;
        }
    }
    return text;
}

bool UIRenwuZhuManage::StoreTakes(const std::vector<RwzReward>& rewards, int32_t fill, int32_t handedIn) {
    // Replays the adds one by one, testing the fill before each. From 490, rewards of 20 and 5
    // fail: the first passes and brings it to 510, which refuses the second. A single reward of
    // 400 at exactly 500 still passes.
    int64_t stored = static_cast<int64_t>(fill) - handedIn;
    for (const RwzReward& r : rewards) {
        if (r.goodid == kMoney || r.goodid == kSilver || r.goodid == kReputation) continue;
        // Equipment goes to the backpack, but the warehouse's fill refuses it all the same.
        if (stored > kStoreLimit) return false;
        // Ids above 9999 take no warehouse room, so they do not raise the fill for the rewards
        // after them.
        if (IsWarehouseGood(r.goodid)) stored += r.count;
    }
    return true;
}

bool UIRenwuZhuManage::MoneyTakes(const std::vector<RwzReward>& rewards) {
    // Copper entries are added up in 64 bits and asked about once, so several entries that fit
    // singly cannot exceed the balance together. Silver and reputation are not checked.
    int64_t copper = 0;
    for (const RwzReward& r : rewards)
        if (r.goodid == kMoney) copper += r.count;
    return PlayerManage::CanTake(copper);
}
