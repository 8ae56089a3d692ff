#pragma once
// The monthly sign-in: draws the real month's rewards into table_qdmonth, pays a day's claim and the
// three cumulative rewards. The window offers the taps; every payment is checked here too, so a stale
// tap, a late video or a month drawn anew meanwhile never pays twice.
#include <cstdint>
#include <string>

// The month's rows changed: a claim, or a month drawn anew (the sign-in window redraws).
struct QdmonthChanged {
    int64_t Subject() const { return 0; }
    void Merge(const QdmonthChanged&) {}
};

class UIQdmonthManage {
  public:
    // The day being claimed. A make-up day waits here for its video, with the month it belongs to,
    // so the claim is paid also when the window was closed meanwhile. 0: none.
    static inline int32_t lingquId = 0;

    // Draws the month of today's date: every old row goes, claimed or not.
    static void CreaterData();
    // One reward, "goodsid,amount".
    static std::string GoodRand();
    // Creates the open row {id, goods, amount} when none exists.
    static void LqData(int32_t id, int32_t goods, int32_t amount);
    // Pays an open day row and marks it claimed, in one save transaction; false when nothing was paid
    // (no such row, claimed already, the warehouse full for a goods reward, the save failed).
    static bool Lingqu(int32_t day);
    // The same for a cumulative row, only once the claimed days pass its threshold.
    static bool LeijiSave(int32_t id);
    static bool LeijiState(int32_t id);
    // Claimed day rows.
    static int32_t LinquNumAll();

    // A month before today's in time-stamp row 7 is replaced by today's: drawn anew, row 7 = today.
    static void MonthUpdate();
    // Claims the day and, when paid, shows the box and plays the sound (the window redraws by note).
    static bool LingquShow(int32_t day);
    // Keeps the make-up day for the video about to play.
    static void KeepMakeUp(int32_t day);
    // A sign-in video was watched to the end: the kept day is paid once, if its month is still drawn.
    static void LingquFromAds();

  private:
    // The yyyyMM whose rows the table holds (time-stamp row 7).
    static int32_t DrawnMonth();
    static bool Pay(int32_t id);

    static inline int32_t keptMonth_ = 0;
    static inline int32_t keptDraw_ = 0;
    // Counts the drawings of this run, so a day kept before a new drawing is not paid from it.
    static inline int32_t draws_ = 0;
};
