#pragma once
// Stub awaiting its feature: only what the server upload calls, with empty or default bodies.
#include <string>

// The counters of watched videos.
class TimeSaveManage {
  public:
    // The advertisement text of the summary upload.
    static std::string AdsNumString() { return ""; }
};
