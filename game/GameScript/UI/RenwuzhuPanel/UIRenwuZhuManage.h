#pragma once
// The main line: a fixed chain of tasks from base_renwuzhu, each opened by the claim of the task it
// names. One progress row per task in table_renwuzhu; hooks count while a task is started, the window
// polls what can be read directly, and a claim hands in goods and pays the rewards. The main screen's
// main-line button follows by note (MainLineChanged).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Common/DataBase/GameData/TableRenwuzhu/TableRenwuzhuData.h"

enum class RwzId {
    jjQiao = 1101,
    scCai = 1102,
    buyRen = 1103,
    haopin = 1104,
    scMiNum = 1105,
    scMianNum = 1106,
    jjHeti = 1107,
    buyYifu = 1108,
    buyYupei = 1109,
    buyRensheng = 1110,
    jjTianlv = 1111
};

// One reward of a main-line task: money, silver, reputation or a good.
struct RwzReward {
    int32_t goodid = 0;
    int32_t count = 0;
    bool operator==(const RwzReward&) const = default;
};

class UIRenwuZhuManage {
  public:
    // Every main-line task is claimed.
    static inline bool IsFinAll = true;

    // The task's row, created at state 0 when missing.
    static std::shared_ptr<TableRenwuzhuData> CreatData(int32_t id);
    static int32_t GetState(int32_t id);
    // Starts the task when it was only created (its first drawing in the window).
    static void StarRwz(int32_t id);
    // Progress hooks, counted only while the task is started; the second counts only when the task's
    // condition is target.
    static void IngRwz(int32_t id, int32_t amount);
    static void IngRwz(int32_t id, int32_t amount, int32_t target);
    // Polls the condition that can be read directly (stock, labourers, buildings, achievements).
    static void IsFinRenwu(int32_t id);
    // Claims a reached task: hands in what it needs and pays its rewards in one save transaction.
    // False, and nothing changed, when it was not claimed.
    static bool FinRwz(int32_t id);
    // Refreshes IsFinAll and announces the main-line button's title, ready mark and visibility.
    static void RenwuTipMb();
    // The number of started tasks (nothing calls it).
    static int32_t FinNum();

    // ---- the rules, without a window ----

    // The tasks open now, in table order: 1101 while nothing is claimed, otherwise every task whose
    // predecessor is claimed, that is no later than the leading run of claims and not claimed itself.
    static std::vector<int32_t> OpenTasks();
    // The rewards of a "goodsid,count;" text that can be paid: items with both numbers above 0 whose good
    // is money (9996), silver (9997), reputation (9998) or known to the configuration; the rest logged.
    static std::vector<RwzReward> Rewards(std::string_view jl);
    // The claim's text: "铜钱×500 银子×3 声望×30 " and goods as name + "×" + count.
    static std::string RewardText(const std::vector<RwzReward>& rewards);
    // Whether the warehouse takes every goods reward once the hand-in left it: each add is refused while
    // more than 500 units are stored.
    static bool StoreTakes(const std::vector<RwzReward>& rewards, int32_t fill, int32_t handedIn);
    // Whether the money takes the rewards' copper.
    static bool MoneyTakes(const std::vector<RwzReward>& rewards);
};
