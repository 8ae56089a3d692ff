#pragma once
// What the game asked of the stand-in platform, in order: one entry per call with its non-secret
// arguments ("account.loginWithScopes", "public_profile"). Tests read it; with the core's logging on
// each entry is also written to the console log. Ids, tokens and keys never appear here.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Call {
    std::string name;
    std::string args;
};

class CallLog {
  public:
    static const std::vector<Call>& Calls();
    static void Add(std::string name, std::string args = {});
    // How many calls of that name.
    static int Count(std::string_view name);
    // The arguments of the last call of that name; empty when none.
    static std::string LastArgs(std::string_view name);
    static void Clear();
};

// Puts the whole stand-in back to its start: no session, no pending answer, no video, an empty call
// log and the default settings. The stored account file stays (it lives in the data folder).
void Reset();

}  // namespace platform
