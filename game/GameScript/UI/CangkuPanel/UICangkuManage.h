#pragma once
// The store of goods: every goods movement of the game passes here. One save table holds two stores,
// the warehouse (goods ids up to 9999) and the backpack (equipment ids from 10001); the cache of
// table_cangku is the store itself. At most one row holds a good.
#include <cstdint>
#include <memory>
#include <string>

class TableCangkuData;

class UICangkuManage {
  public:
    // Adds n (signed) to the good's row, or makes a row for it. Refused only while more than 500
    // units are stored and n is above 0; callers check the capacity by their own rules.
    static void GoodAdd(int32_t goodid, int32_t n, bool showTip);
    // The count of the row holding the good, 0 when none.
    static int32_t GoodNum(int32_t goodid);
    // The good's name, "" for a goods id the configuration does not know.
    static std::string GoodName(int32_t goodid);
    // The warehouse fill; rows of goods the configuration does not know are deleted on the way.
    static int32_t CangkuNum();
    // The backpack fill.
    static int32_t BeibaoNum();
    static bool IsHaveGood(int32_t goodid);
    static int32_t GoodTypeNum();
    // Deletes every row of the good.
    static void GoodDel(int32_t goodid);
    // Flips the lock of every row of the good.
    static void GoodLock(int32_t goodid);
    // Deletes every row (the save reset).
    static void ClearCangku();

  private:
    // Deletes the row and empties the equipment slots that wear it.
    static void DeleteRow(const std::shared_ptr<TableCangkuData>& row);
};
