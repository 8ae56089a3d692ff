#pragma once
// Labourers: hiring and dismissal, where each works, the month-end wages and the debts they leave, and the
// porters' sale while the player is away. A labourer is a row of table_laoli naming his kind in base_laoli
// by `renid`; a kind is hired at most once, so `renid` identifies the row. Rows whose kind has no
// base_laoli row are left out of every walk that reads the kind; only the head count at a work place
// counts them.
#include <cstdint>
#include <memory>

class TableLaoliData;

class LaoliManage {
  public:
    // A new idle row without debt for that kind (hiring).
    static void RenAdd(int32_t renid);
    // The row with that key, created idle and saved when missing.
    static std::shared_ptr<TableLaoliData> GetRenwuDb(int32_t id);
    // Sets and saves the work code of a hired labourer; nothing for one not hired.
    static void RenWork(int32_t renid, int32_t work);

    // Labourers at a work code (a plot id, 301 ...), rows of a kind that is gone included.
    static int32_t WorkStateFromTiandi(int32_t work);
    // The kind of the last labourer of a known kind at that work code, 0 when none.
    static int32_t WorkLaoliFromTiandi(int32_t work);
    // The harvest delay of that labourer: 20, 10 or 0 by efficiency, 20 when none.
    static int32_t WorkXiaolvFromTiandi(int32_t work);

    static bool WorkState(int32_t renid);
    static int32_t WorkPos(int32_t renid);
    static int32_t WorkFuzhai(int32_t renid);
    static bool IsZhao(int32_t renid);
    // Whether some labourer works; the catch-up after an absence settles labour only then.
    static bool IsWorkLaoliAll();
    // Hired field hands (901-949) with the flag, else hired porters (above 950).
    static int32_t LaoliHavNum(bool nongfu);
    // The labourer's row, or a fresh record that is not saved when he is not hired.
    static std::shared_ptr<TableLaoliData> GetDbFromRenId(int32_t renid);

    // Dismissal: the row is deleted.
    static void Jiegu(int32_t renid);
    // The labourer's owed wages are forgiven (the caller has paid them).
    static void FuzhaiClear(int32_t renid);
    // The month-end wages of everyone at work; unpaid wages become debt.
    static void GongqianPay(int32_t month);
    // The porters' sale from the warehouse after an absence, once per market day.
    static void CangkuAutoMai();
    // Deletes every labourer (save reset, developer panel).
    static void RemoveLaoli();
};
