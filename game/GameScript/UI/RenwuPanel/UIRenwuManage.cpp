/*
 * Draws the day's set of tasks, counts their progress and records claims. Rows are keyed by their
 * place in the shuffled set, with the task id in rwid; one extra row under FINISH_ALL_ID holds the
 * bonus. The hooks raise ing and leave state alone. The task window turns a reached row to state 1
 * when drawing it, and RenwuLingqu turns it to 2. Once no task is left unclaimed, the bonus goes
 * from 0 to 1, and taking it sets 2.
 */
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "Common/DataBase/ConfigData/BaseRenwu/BaseRenwuList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameDBTransaction.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "engine/core/Parse.h"
#include "engine/core/Random.h"

namespace {

int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Buying a plot is a task only while some plot is left to buy.
bool SomePlotNotOwned() {
    // A tdlock of 2 counts as owned. With no plots in the table the answer is false.
    for (const auto& [key, plot] : TableShengchanList::_dataDic)
        if (plot->tdlock != 2) return true;
    return false;
}

// A production task whose reward names a good that some plot makes; a reward that is no goods id
// makes the task ineligible.
bool IsProducedTask(const BaseRenwuData& task) {
    auto goodid = engine::TryParseInt<int32_t>(std::string(task.jlgood));
    // Without a ShengchanManage instance no production task qualifies, so a draw made then leaves
    // them out.
    if (!goodid || ShengchanManage::Instance == nullptr) return false;
    return ShengchanManage::Instance->IsGoodHaveScType(*goodid);
}

template <class T>
T TakeAt(std::vector<T>& list, size_t index) {
    T item = list[index];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return item;
}

// The size itself is passed as the upper end, which relies on Range leaving that end out. The list
// must not be empty; both loops in CreatData see to that.
size_t DrawIndex(size_t size) {
    return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(size)));
}

}  // namespace

void UIRenwuManage::CreatData() {
    GameDBTransaction tx;  // a day's set is replaced whole or not at all
    RenwuClearDataAll();
    std::vector<int32_t> fixed;
    // Each draw shrinks the pool while i grows, which is what halves it: of 5 tasks, 3 are taken
    // before i = 3 meets a size of 2.
    std::vector<int32_t> pool;
    const bool plotToBuy = SomePlotNotOwned();
    for (const auto& task : BaseRenwuList::GetAllItems()) {
        const int32_t id = task->id;
        // Ids 108, 109 and 112 to 200 match no branch and are never drawn.
        if (id < 107 || id == 110 || id == 111) {
            fixed.push_back(id);
        } else if (id == 107) {
            if (plotToBuy) pool.push_back(id);
        } else if (id > 200 && IsProducedTask(*task)) {
            pool.push_back(id);
        }
    }
    // Half of the pool, rounded up, joins the fixed tasks.
    for (size_t i = 0; i < pool.size(); ++i) fixed.push_back(TakeAt(pool, DrawIndex(pool.size())));
    std::vector<int32_t> shuffled;
    while (!fixed.empty()) shuffled.push_back(TakeAt(fixed, DrawIndex(fixed.size())));
    // Keys count up from 0 and must stay below FINISH_ALL_ID, or a task would land on the bonus
    // row's key.
    for (size_t k = 0; k < shuffled.size(); ++k) {
        const auto key = static_cast<int32_t>(k);
        if (TableRenwuList::GetItemById(key)) continue;
        auto row = std::make_shared<TableRenwuData>();
        row->id = key;
        row->rwid = shuffled[k];
        row->ing = 0;
        row->state = 0;
        row->SaveData();
    }
    ChangeNotes::Publish(TasksChanged{});
}

// The bonus row goes too, so a new set starts with its bonus at state 0.
void UIRenwuManage::RenwuClearDataAll() {
    for (const auto& row : TableRenwuList::GetAllItems()) row->DeleteData();
}

void UIRenwuManage::RenwuIngAdd(RenwuId task, int32_t amount) {
    const auto id = static_cast<int32_t>(task);
    for (const auto& row : TableRenwuList::GetAllItems()) {
        if (row->rwid != id) continue;
        row->ing = SaturatingAdd(row->ing, amount);
        row->SaveData();
        ChangeNotes::Publish(TasksChanged{});
    }
}

// Unlike the overload above, this one publishes no TasksChanged, so an open window's dots wait for
// the next TipUpdate.
void UIRenwuManage::RenwuIngAdd(int32_t task, int32_t amount) {
    for (const auto& row : TableRenwuList::GetAllItems()) {
        if (row->rwid != task) continue;
        row->ing = SaturatingAdd(row->ing, amount);
        row->SaveData();
    }
}

std::shared_ptr<TableRenwuData> UIRenwuManage::GetRenwu(int32_t key) {
    if (auto row = TableRenwuList::GetItemById(key)) return row;
    auto row = std::make_shared<TableRenwuData>();
    row->id = key;
    row->rwid = 0;
    row->ing = 0;
    row->state = 0;
    return row;
}

// Progress is not checked here; the caller must have made sure that the row is in state 1.
void UIRenwuManage::RenwuLingqu(int32_t task) {
    GameDBTransaction tx;
    for (const auto& row : TableRenwuList::GetAllItems()) {
        if (row->rwid != task || row->id == FINISH_ALL_ID) continue;
        row->state = 2;
        row->SaveData();
    }
    bool anyTask = false;
    for (const auto& [key, row] : TableRenwuList::_dataDic) {
        // The bonus row is not a task: its own state, still below 2, would otherwise block the
        // bonus for good.
        if (key == FINISH_ALL_ID) continue;
        if (row->state != 2) return;
        anyTask = true;
    }
    // The bonus is readied once a day: a repeated claim must not reopen a bonus already taken.
    if (!anyTask || JiangliState() != 0) return;
    JiangliFinish(1);
    ChangeNotes::Publish(
        DlgAsked{"请对我们的游戏5星好评，还可免费领取50声望哦！", AlertDlgType::haoping, "奖励", "前往"});
}

// Even reading the bonus state can write a row. The window draws a new set only when the table is
// empty, so the set should exist before this is called.
std::shared_ptr<TableRenwuData> UIRenwuManage::GetRenwuAllFin() {
    if (auto row = TableRenwuList::GetItemById(FINISH_ALL_ID)) return row;
    auto row = std::make_shared<TableRenwuData>();
    row->id = FINISH_ALL_ID;
    row->rwid = 0;
    row->ing = 0;
    row->state = 0;
    row->SaveData();
    return row;
}

int32_t UIRenwuManage::JiangliState() {
    return GetRenwuAllFin()->state;
}

void UIRenwuManage::JiangliFinish(int32_t state) {
    auto row = GetRenwuAllFin();
    row->state = state;
    row->SaveData();
}

bool UIRenwuManage::IsItemFinish() {
    for (const auto& [key, row] : TableRenwuList::_dataDic) {
        if (key == FINISH_ALL_ID || row->state == 2) continue;
        auto task = BaseRenwuList::GetItemById(row->rwid);
        // Compares progress rather than state, so a task counts as soon as it is reached, before
        // the window has marked it.
        if (task && row->ing >= task->nednum) return true;
    }
    return false;
}

void UIRenwuManage::TestRenwuIng() {
    auto row = TableRenwuList::GetItemById(1);
    if (!row) return;
    row->state = 1;
    row->SaveData();
}
