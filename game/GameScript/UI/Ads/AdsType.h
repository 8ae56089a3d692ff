#pragma once
// The kind of a rewarded video: what watching it to the end earns.
enum class AdsType {
    nul = 0,
    JiaoyiNext = 1,
    ShengchanSpeed = 2,
    rename = 3,
    madui = 4,
    qdmonth = 5,
    guaji = 6,
    cangkuAdd = 7,
    yinziAdd = 8
};
