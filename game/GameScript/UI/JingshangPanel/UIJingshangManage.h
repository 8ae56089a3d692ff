#pragma once
// Merchant trips: a porter takes locally made goods to a trade city and, after the city's travel time
// on the device clock, comes back with goods of that city bought with what they fetched. A trip is a
// row of table_jingshang that is never deleted; `state` 0 under way or waiting, 1 claimed. The rules
// that need no window (unit values, the exchange, where a trip stands) are plain functions here.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class BaseJingshangData;
class TableJingshangData;

// What a porter's load fetches: `sell` of the good taken along buys `buy` of the city's good.
struct JingshangHuan {
    int32_t sell = 0;
    int32_t buy = 0;
    bool few = false;  // the stock is below what the porter can carry
};

// Where a trip stands at a moment: under way with its share of the road done, or arrived.
struct JingshangXcTime {
    bool arrived = false;
    float fill = 0;  // 0..1
};

class UIJingshangManage {
  public:
    // The trip row (largest id + 1) with its departure now, and the porter away at work 302.
    static void CreatJiangshang(int32_t posid, int32_t rennum, const std::string& sellgood,
                                const std::string& jlgood);
    // The cached row, or a new one with that id and state 0, saved at once.
    static std::shared_ptr<TableJingshangData> GetJingshangDb(int32_t id);
    // Claims an arrived trip that is not claimed yet, as one player action: the claimed state, the
    // bought goods into the warehouse, reputation +1 and the porter home. False (nothing changed) for
    // an unknown, claimed or unarrived trip, or when the save could not be written.
    static bool JsFinishXc(int32_t id);

    // The percent a GoodsPercentList gives the good: the last item naming it wins; 0 when none does.
    // Empty and malformed items are skipped.
    static int32_t GetGoodPre(std::string_view list, int32_t goodid);
    // A good's unit value at a percent of its price: the full price for a percent of 0 or less.
    static int32_t UnitValue(int32_t price, int32_t pct);
    // The unit value of the good by the city's list (nedgood when sold, havgood when bought); 0 for a
    // good the configuration does not know.
    static int32_t GoodValue(std::string_view list, int32_t goodid);
    // The exchange for a stock, a porter's capacity and the two unit values (both above 0).
    static JingshangHuan Huan(int32_t stock, int32_t jiaoli, int32_t selPre, int32_t buyPre);
    // A city's travel time as shown, in days.
    static int32_t Days(int32_t nedtime) { return nedtime / 120; }
    // Where a trip stands at `now`. A trip whose city is gone or whose departure is no number counts
    // as arrived; it arrives one second after its travel time has passed.
    static JingshangXcTime XcTime(const TableJingshangData& row, int64_t now);
    // Whether the porter is named by an unclaimed trip other than `exceptId`.
    static bool IsRenAway(int32_t rennum, int32_t exceptId);
};
