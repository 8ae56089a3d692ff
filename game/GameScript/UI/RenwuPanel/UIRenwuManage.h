#pragma once
// Daily tasks: a set drawn from base_renwu every real day and kept in table_renwu, with a bonus row for
// claiming every task. Gameplay code calls the hooks (RenwuIngAdd); the task window shows and claims.
#include <cstdint>
#include <memory>

class TableRenwuData;

enum class RenwuId {
    shengchan = 101,
    scSpeed = 102,
    jishi = 103,
    matou = 104,
    matounew = 105,
    wakuang = 106,
    tiandi = 107,
    changye = 108,
    tree = 109,
    maduiads = 110,
    guaji = 111
};

class UIRenwuManage {
  public:
    static constexpr int32_t FINISH_ALL_ID = 99;

    // Replaces today's set with a new draw.
    static void CreatData();
    static void RenwuClearDataAll();
    // Progress hooks: the fixed tasks (the main screen's strip follows) and the production tasks.
    static void RenwuIngAdd(RenwuId task, int32_t amount);
    static void RenwuIngAdd(int32_t task, int32_t amount);
    // The cached row, or a new unsaved one.
    static std::shared_ptr<TableRenwuData> GetRenwu(int32_t key);
    // Marks the task claimed; the last claim of the day readies the bonus and opens the review dialog.
    static void RenwuLingqu(int32_t task);
    // The bonus row, created when missing.
    static std::shared_ptr<TableRenwuData> GetRenwuAllFin();
    static int32_t JiangliState();
    static void JiangliFinish(int32_t state);
    // Whether some task is reached and not yet claimed.
    static bool IsItemFinish();
    static void TestRenwuIng();
};
