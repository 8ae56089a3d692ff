/*
 * Keeps one achievement row per kind and moves it through that kind's tiers. The hooks change the
 * count in ing and publish AchievementReached while a tier can be claimed. A row's state is 0
 * while in progress, 1 once the task window has drawn it as reached, and 2 after the last tier.
 * Finish pays from state 1 alone, so a reached row has to be drawn before it can be claimed.
 */
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"

#include <algorithm>
#include <limits>

#include "Common/DataBase/ConfigData/BaseChengjiu/BaseChengjiuList.h"
#include "Common/DataBase/GameData/TableChengjiu/TableChengjiuList.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameDBTransaction.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/PlayerManage.h"

namespace {

// The last kind the achievement list and the marks look at; kind 28 (recharges) only gives a title.
constexpr int32_t kListedKinds = 27;

int32_t Kind(ChengjiuId kind) {
    return static_cast<int32_t>(kind);
}

// The sum is made in 64 bits and then cut to the 32-bit range: 2147483647 + 1 stays 2147483647
// instead of overflowing.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The first match in list order counts as the first tier; 0 means the kind has no tier.
int32_t FirstTier(int32_t kind) {
    for (const auto& tier : BaseChengjiuList::GetAllItems())
        if (tier->type == kind) return tier->id;
    return 0;
}

std::shared_ptr<TableChengjiuData> MakeRow(int32_t kind, int32_t tierId) {
    auto row = std::make_shared<TableChengjiuData>();
    row->id = kind;
    row->cjid = tierId;
    row->ing = 0;
    row->state = 0;
    row->SaveData();
    return row;
}

// A row with a tier to claim: a listed kind, its tier in the configuration, not finished, target met.
bool IsClaimable(const TableChengjiuData& row) {
    // The count is compared here, not state 1, so a tier reached since the last drawing already
    // counts.
    if (row.id < 1 || row.id > kListedKinds || row.state == 2) return false;
    auto tier = BaseChengjiuList::GetItemById(row.cjid);
    return tier && row.ing >= tier->count;
}

// Publishes on each hook call while the tier stays unclaimed, not just when the target is crossed.
void MarkIfReached(const TableChengjiuData& row) {
    if (IsClaimable(row)) ChangeNotes::Publish(AchievementReached{});
}

void PayReward(const std::string& kind, int32_t amount) {
    if (kind == "sw") {
        PlayerManage::ShengwangAdd(amount);
    } else if (kind == "qian") {
        PlayerManage::QianAdd(amount);
    } else if (kind == "yz") {
        PlayerManage::YinziAdd(amount);
    }
}

}  // namespace

void UIChengjiuManage::CreatData() {
    GameDBTransaction tx;
    for (int32_t kind = 1; kind <= CHENGJIU_NUM; ++kind)
        if (!TableChengjiuList::GetItemById(kind)) MakeRow(kind, FirstTier(kind));
}

std::shared_ptr<TableChengjiuData> UIChengjiuManage::GetChengjiuTable(ChengjiuId kind) {
    if (auto row = TableChengjiuList::GetItemById(Kind(kind))) return row;
    return MakeRow(Kind(kind), FirstTier(Kind(kind)));
}

void UIChengjiuManage::IngAdd(ChengjiuId kind, int32_t amount) {
    auto row = GetChengjiuTable(kind);
    row->ing = SaturatingAdd(row->ing, amount);
    row->SaveData();
    MarkIfReached(*row);
}

void UIChengjiuManage::IngUpdate(ChengjiuId kind, int32_t value) {
    auto row = GetChengjiuTable(kind);
    row->ing = value;
    row->SaveData();
    MarkIfReached(*row);
}

int32_t UIChengjiuManage::IngNum(ChengjiuId kind) {
    auto row = TableChengjiuList::GetItemById(Kind(kind));
    return row ? static_cast<int32_t>(row->ing) : 0;
}

bool UIChengjiuManage::IsItemFinsh() {
    for (const auto& [key, row] : TableChengjiuList::_dataDic)
        if (IsClaimable(*row)) return true;
    return false;
}

std::vector<std::shared_ptr<TableChengjiuData>> UIChengjiuManage::GetChengjiuData() {
    std::vector<std::shared_ptr<TableChengjiuData>> list;
    // One pass picks up kind 1, then 2 and so on, so the configuration must list the kinds in
    // rising order. A kind without a tier ends the list there, because next no longer advances.
    int32_t next = 1;
    for (const auto& tier : BaseChengjiuList::GetAllItems()) {
        if (next > kListedKinds) break;
        if (tier->type != next) continue;
        list.push_back(GetChengjiuTable(static_cast<ChengjiuId>(next)));
        ++next;
    }
    return list;
}

bool UIChengjiuManage::Finish(ChengjiuId kind) {
    GameDBTransaction tx;  // the claimed tier and its reward commit together
    auto row = GetChengjiuTable(kind);
    const auto tiers = BaseChengjiuList::GetAllItems();
    int32_t lastTier = 0;
    bool claimed = false;
    for (const auto& tier : tiers)
        if (tier->type == Kind(kind)) lastTier = tier->id;
    for (const auto& tier : tiers) {
        if (tier->type != Kind(kind)) continue;
        if (tier->id == row->cjid && row->state == 1) {
            if (tier->id == lastTier) {
                row->state = 2;
            } else {
                // Tier ids within a kind must be consecutive. With tiers 5, 6 and 7, claiming 5
                // moves the row to 6, and claiming 7 sets state 2. The count in ing carries over.
                // Resetting state to 0 also keeps this same loop from paying tier 6 when it gets
                // there.
                row->cjid = tier->id + 1;
                row->state = 0;
            }
            row->SaveData();
            PayReward(tier->jlgood, tier->jlnum);
            claimed = true;
        }
        if (kind == ChengjiuId::cz) ChangeNotes::Publish(TitleChanged{});
    }
    return claimed;
}

std::string UIChengjiuManage::GetTouxian() {
    auto row = GetChengjiuTable(ChengjiuId::cz);
    auto tier = BaseChengjiuList::GetItemById(row->cjid);
    if (!tier) return "布衣";
    // The title follows the recharge total, not the row's ing, and needs no claim. Below the
    // tier's count, the tier one id lower gives the name.
    if (BasedataManage::TJNum(Tongji::czsum) >= tier->count) return tier->typename_;
    if (auto before = BaseChengjiuList::GetItemById(row->cjid - 1)) return before->typename_;
    return "布衣";
}

std::shared_ptr<TableChengjiuData> UIChengjiuManage::GetChengjiuDb(int32_t tierId) {
    // With several matches the last one wins. Without a match the caller gets a blank, unsaved
    // row, never null.
    std::shared_ptr<TableChengjiuData> found;
    for (const auto& [key, row] : TableChengjiuList::_dataDic)
        if (row->cjid == tierId) found = row;
    return found ? found : std::make_shared<TableChengjiuData>();
}

void UIChengjiuManage::CreatDataForType(ChengjiuId kind, int32_t tierId) {
    if (!TableChengjiuList::GetItemById(Kind(kind))) MakeRow(Kind(kind), tierId);
}
