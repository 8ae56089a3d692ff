#pragma once
// Achievements: one progress row per kind in table_chengjiu, walked through the kind's tiers of
// base_chengjiu. Gameplay code calls the hooks (IngAdd, IngUpdate); the task window reads the rows,
// marks reached tiers and claims them (Finish).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TableChengjiuData;

enum class ChengjiuId {
    qianNum = 1,
    qianSum = 2,
    daikuan = 3,
    qianOut = 4,
    wugu = 5,
    liuchu = 6,
    drop = 7,
    home = 8,
    tiandinum = 9,
    chanye = 10,
    laoli = 11,
    cangku = 12,
    adsspeed = 13,
    jishi = 14,
    matou = 15,
    madui = 16,
    adsnext = 17,
    tree = 18,
    gdqiao = 19,
    gdting = 20,
    gdpaifang = 21,
    gdcitang = 22,
    gdbei = 23,
    hedi = 24,
    shuijin = 25,
    shuijin2 = 26,
    shuiche = 27,
    cz = 28
};

class UIChengjiuManage {
  public:
    static constexpr int32_t CHENGJIU_NUM = 28;

    // A row for every kind that has none, at the kind's first tier.
    static void CreatData();
    // The kind's row, created at its first tier when missing.
    static std::shared_ptr<TableChengjiuData> GetChengjiuTable(ChengjiuId kind);
    // Progress hooks: add to the kind's count, or set it (levels).
    static void IngAdd(ChengjiuId kind, int32_t amount);
    static void IngUpdate(ChengjiuId kind, int32_t value);
    // The kind's count; 0 without a row (none is made).
    static int32_t IngNum(ChengjiuId kind);
    // Whether some tier is reached and not yet claimed.
    static bool IsItemFinsh();
    // The rows of the achievement list, kinds 1 to 27 in order.
    static std::vector<std::shared_ptr<TableChengjiuData>> GetChengjiuData();
    // Claims the kind's current tier when it is marked reached, and pays its reward; whether it did.
    static bool Finish(ChengjiuId kind);
    // The title earned by recharging.
    static std::string GetTouxian();
    static std::shared_ptr<TableChengjiuData> GetChengjiuDb(int32_t tierId);
    static void CreatDataForType(ChengjiuId kind, int32_t tierId);
};
