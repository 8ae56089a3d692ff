#pragma once
// The player's economy and clock: money, debt, reputation, silver, house, land, warehouse and staff, the
// time-stamp rows and the game calendar. Every change goes through the operations here and is saved at once.
#include <cstdint>
#include <memory>
#include <string>

class TablePlayData;
class TableBasedataData;
class TableTimesaveData;
class TableGuideData;
class TableChengjiuData;

class PlayerManage {
  public:
    static inline int32_t GametimeStar = 0;
    static inline int32_t Qian = 0;
    static inline int32_t QianFz = 0;
    static inline int32_t Shengwang = 0;
    static inline int32_t Tiandi = 0;
    static inline int32_t Fangzi = 1;
    static inline int32_t Cangku = 0;
    static inline int32_t Guanjia = 0;
    static inline int32_t Nongfu = 0;
    static inline int32_t Yahuan = 0;
    static inline int32_t GuajiTimeMax = 1200;
    static inline int32_t Yinzi = 0;
    static inline int32_t Beibao = 0;
    static inline int32_t MonjsYMD = 0;
    static inline int32_t YearJs = 0;
    static inline bool IsCangkuTime = false;
    static inline int32_t TimeMadui = 0;
    static inline int32_t TimeDrop = 0;
    static inline int32_t QdmonNum = 0;
    static inline bool GuideIs = false;

    static constexpr int32_t BKEY_beibao = 9995;
    static constexpr int32_t BKEY_qian = 9996;
    static constexpr int32_t BKEY_yinzi = 9997;
    static constexpr int32_t BKEY_shengwang = 9998;
    static constexpr int32_t BKEY_JZ_Yaoqianshu = 2001;

    // Loading and creation.
    static void InitData();
    // After the save caches were reloaded in place (a failed commit was rolled back), the values above
    // are read again from them. Never throws: it runs on the failure path of a save.
    static void OnSaveReloaded();
    static std::shared_ptr<TablePlayData> GetPlayDb();
    static std::shared_ptr<TableBasedataData> GetBasedataData(int32_t id);
    // A stamp row whose text is no number (a row that failed to decode) is logged and made again with its
    // default, as a missing one is; a damaged year (row 5) counts as the current one.
    static std::shared_ptr<TableTimesaveData> GetTimesave(int32_t val);
    static std::shared_ptr<TableGuideData> GuideCreat();
    static void StartGameDb();
    static void RestPlayDb();
    static void GuideClear();
    static void GuideFinshAll();

    // Whether the stored money can take a payment of `cost` (0 or more): every payer asks before it
    // applies, as QianAdd itself refuses a payment below 0 without a word.
    static bool CanPay(int64_t cost);
    // Whether the stored money can take an income of `amount` (0 or more) without passing the 32-bit
    // maximum, above which QianAdd refuses the whole sum without a word: every earner asks first.
    static bool CanTake(int64_t amount);

    // Value changes.
    static void QianAdd(int32_t val);
    static void QianFzAdd(int32_t val);
    static void ShengwangAdd(int32_t val);
    static void YinziAdd(int32_t val);
    static void FangziUp();
    static void CangkuAdd();
    static void BeibaoAdd();
    static void TiandiSet(int32_t num);
    static void TiandiUpdate();
    static void LaoliUpdate();

    // Queries.
    static std::string Qianstr();
    static int32_t ShengwangGet();
    static int32_t RenNow();
    static int32_t RenMax();
    static bool IsRenZhao();
    static int32_t ShengwangFromFzlv(int32_t val);
    static std::shared_ptr<TableChengjiuData> GetChengjiuDb(int32_t cjenum);

    // The game calendar: one game day is 240 s, a month 30 days, a year 360.
    static int64_t GameTimeSc();
    static int32_t GametimeDay();
    static int32_t TimeYMDInt();
    static int32_t TimeYearInt();
    static int32_t TimeMonInt();
    // The same quantities for a given game day.
    static int32_t YMDIntOfDay(int32_t d);
    static int32_t YearOfDay(int32_t d) { return d / 360 + 1; }
    static int32_t MonthOfDay(int32_t d) { return (d % 360) / 30 + 1; }
    static int32_t DayOfDay(int32_t d) { return d % 30 + 1; }
    static int32_t MonIntOfDay(int32_t d) { return (d / 360) * 24 + (d % 360) / 30; }

    // Landmark bonuses, in percent.
    static int32_t GdQiao();
    static int32_t GdTingzi();
    static int32_t GdCitang();
    static int32_t GdBei();
    static int32_t GdPaifang();

    // Time-stamp helpers.
    static void GuajiTimeSave();
    static void GuajiTimeClear();
    static int64_t GuajiTimeNum();
    static void MonJsSave();
    // The same for a given game date: a month end settled up to that day.
    static void MonJsSave(int32_t ymd);
    static void YearJsSave();
    // Charges the land tax of every completed game year not yet charged, oldest first, then records the year.
    static void YearShuiJs();
    static void RenwuDayUpdate();
    static void QdmonthUpdate();
    static void QdmonthTimeSave();
    static void CangkuTimesave();
    static void MaduiTimesave();
    static bool IsDayCanRun(int32_t typen, int32_t daynum);
    static bool IsDayDrop(int32_t val);
    static void TimeDropSave();
    static void JingshanPosSave(int32_t id);
    static bool IsJingshangPos(int32_t id);
    static bool TimeSavePaihangIs();
    static void TimeSavePaihang();

  private:
    static void IsCangkuTimeLoad();
    static int32_t LandmarkBonus(int32_t chengjiuKind, int32_t buildingBase);
};
