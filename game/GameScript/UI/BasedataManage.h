#pragma once
// The basic-data store over table_basedata: statistics counters, daily and total production per good, the
// daily reset with the pagoda's bonus, a stamp of the system time and the local flag of a recharge order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TableBasedataData;

enum class Tongji {
    loginnum = 1001,
    jishi = 1002,
    madui = 1003,
    matou = 1004,
    matoufin = 1005,
    renwufin = 1006,
    tree = 1007,
    tiandi = 1008,
    playtime = 1010,
    czsum = 1011,
    cznum = 1012,
    czShouchong = 1013,
};

class BasedataManage {
  public:
    static constexpr int32_t BKEY_Timesave = 1;
    static constexpr int32_t BKEY_TimeZb = 2;
    static constexpr int32_t BKET_Gonggao = 202;
    static constexpr int32_t BKEY_TJ_Loginnum = 1001;
    static constexpr int32_t BKEY_shenchan = 10000;
    static constexpr int32_t BKEY_shenchanAll = 20000;
    static constexpr int32_t ChanyeNum = 5;
    static inline const std::string UKEY_CZDAN = "UKEY_CZDAN";
    static inline const std::string UKEY_MAIL = "UKEY_MAIL";

    static inline std::string Gonggao;

    static std::shared_ptr<TableBasedataData> GetBdData(int32_t id);
    static void TJAdd(Tongji _tj, int32_t add);
    static int32_t TJNum(Tongji _tj);
    static void TjRest(Tongji tid);
    static std::string TJstrAll();
    static void EveryDayGoodNum(int32_t godid, int32_t num);
    static std::vector<std::shared_ptr<TableBasedataData>> GetEverydayList();
    static void EveryDayRest();
    static void SysTimesave();
    static bool IsTimeZb();
    static bool ShoucState();
    static void CzdanStateSave(int32_t val);
    static bool CzdanIs();

    // The part of the daily reset that works on the rows: resets every stale daily row and gives the
    // bonus list ("goodid,count;" items) that the reward box then offers.
    static std::string EveryDayBonusList();
};
