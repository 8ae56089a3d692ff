#pragma once
// The counters of watched rewarded videos: table_timesave rows 800 + kind (801 to 808), the count in
// the row's state; and their text for the summary upload.
#include <cstdint>
#include <string>

class TimeSaveManage {
  public:
    // Row gid's count + 1, saved; a missing row is created with an empty timevalue.
    static void AdsAdd(int32_t gid);
    // The count of row id; 0 (and nothing created) when the row is missing.
    static int32_t AdsNumGet(int32_t id);
    // The sum over rows 801 to 819.
    static int32_t AdsNumAll();
    // "all,<sum>;mt,<801>;sp,<802>;mz,<803>;md,<804>;yq,<805>;gj,<806>;ck,<807>;yz,<808>;"
    static std::string AdsNumString();
};
