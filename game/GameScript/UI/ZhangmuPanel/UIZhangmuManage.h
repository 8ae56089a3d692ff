#pragma once
// The ledger and the loan: lines of money moved (table_zhangmu), booked by every feature that moves
// money, and the one small loan on offer (table_daikuan), repaid by monthly instalments.
#include <cstdint>
#include <memory>
#include <string>

class TableZhangmuData;
class TableDaikuanData;

enum class ZhangmuType {
    other = 0,
    laoli = 1,
    daikuan = 2,
    fushui = 3,
    jianzhu = 4,
    jiaoyi = 5,
    jishi = 6,
    tiandi = 7,
    madui = 8
};

class UIZhangmuManage {
  public:
    // The loan on offer: face value in copper, interest percent kept back at payout, instalments.
    static constexpr int32_t dkQian = 6000;
    static constexpr int32_t dkLixi = 10;
    static constexpr int32_t dkMnum = 60;
    // Every instalment, whatever the loan row says.
    static constexpr int32_t dkMonQian = 100;

    // Books a line dated today (game calendar). inout: 1 income, 0 expense; state: 1 settled, 0 open.
    static void ZhangmuAdd(const std::string& text, int32_t inout, int32_t qian, int32_t state,
                           ZhangmuType type);
    static int32_t ZhangmuAddGetId(const std::string& text, int32_t inout, int32_t qian, int32_t state,
                                   ZhangmuType type);
    // An open expense line: a debt. The caller raises the debt total itself.
    static void ZhangmuAddFz(const std::string& text, int32_t qian, ZhangmuType type);
    // Settles a line; a missing line is left alone.
    static void ZhangmuPay(int32_t key);
    static int32_t GetZhangmuLastId();
    static std::shared_ptr<TableZhangmuData> GetZmDb(int32_t key);

    // Takes a loan and pays it out, less the interest.
    static void DaikuanAdd(int32_t face, int32_t interest, int32_t months);
    static int32_t LastDBid();
    static std::shared_ptr<TableDaikuanData> GetDkDb(int32_t key);
    // The month-end instalment of every open loan.
    static void DaikuanMonjs();
    static bool IsDaikuaning();
    // Instalments repaid on the current loan; 0 without one.
    static int32_t DaikuanHuanNum();
    // The current loan (the largest key), or nothing.
    static std::shared_ptr<TableDaikuanData> GetDkingDb();
    // Marks the current loan repaid.
    static void DaikuanHuan();
    static void ClearDataAll();
};
