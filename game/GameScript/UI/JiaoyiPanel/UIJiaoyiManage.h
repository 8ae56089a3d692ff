#pragma once
// The dock's orders: three goods the merchant ship wants, kept in table_jiaoyi row 1, and the ship's
// cycle (away for a while at the start of each cycle, then trading until the cycle ends).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TableJiaoyiData;

// One order line: the good, the amount and the reward; a line without a good is all zero.
struct JiaoyiOrder {
    int32_t goodid = 0;
    int32_t num = 0;
    int32_t qian = 0;

    // "goodsid,amount,reward" as the row stores it.
    std::string Text() const;
    // A stored line; an empty or damaged one reads as no good.
    static JiaoyiOrder Parse(const std::string& text);
    friend bool operator==(const JiaoyiOrder&, const JiaoyiOrder&) = default;
};

// New orders were drawn (sent after their save commits; the dock window shows the toast).
struct JiaoyiOrdersDrawn {
    int64_t Subject() const { return 0; }
    void Merge(const JiaoyiOrdersDrawn&) {}
};

class UIJiaoyiManage {
  public:
    // The current orders, one entry per line.
    static inline std::array<int32_t, 3> needGoodlist{};
    static inline std::array<int32_t, 3> needGoodNum{};
    static inline std::array<int32_t, 3> needGoodQian{};
    static inline std::array<int32_t, 3> needGoodState{};

    // Draws three new orders and starts a new cycle (the ship away); announces JiaoyiOrdersDrawn.
    static void CreatNeedGoodList();
    // The stored orders into the arrays.
    static void NeedGoodRead();
    // Seconds until the ship is back; 0 in port or before the first draw.
    static int32_t MatouNotiTime();
    // The reward of a dock video watched to the end: new orders, the ship already back.
    static void OnNextFromAds();
    // The dock row, created (and saved) when missing.
    static std::shared_ptr<TableJiaoyiData> GetJiaoyiDb();

    // ---- the rules, without a window ----

    // The goods the plots' industries make, in plot order, each once.
    static std::vector<int32_t> Candidates();
    // Three orders drawn from the candidates (each good at most once); lines beyond the candidates
    // have no good.
    static std::array<JiaoyiOrder, 3> DrawOrders(std::vector<int32_t> candidates);
    // floor(r x (price x amount)) in single precision.
    static int32_t OrderReward(float r, int32_t price, int32_t num);
    // What a delivery pays with the equipment bonus percent.
    static int64_t OrderPay(int32_t reward, int32_t bonus);
    // Seconds the ship is away at the start of a cycle, shortened by the bridge percent.
    static int32_t BackTime(int32_t bridge);
    // Where now lies in the cycle that began at start and lasts lim seconds (0 lasts for ever, -1
    // stands still).
    static int64_t CyclePosition(int64_t now, int64_t start, int64_t lim);
    // The row's start second; nothing when it is empty or no number.
    static std::optional<int64_t> StartOf(const TableJiaoyiData& row);
    // The row's cycle length; 0 when empty or damaged.
    static int64_t LimOf(const TableJiaoyiData& row);
    // The seconds until the ship is back with this bridge, 0 in port or before the first draw.
    static int64_t AwayLeft(const TableJiaoyiData& row, int32_t bridge, int64_t now);
    // Every line loaded, and at least one of them a real order: the ship may sail.
    static bool CanSail();
};
