/*
 * Keeps one process-wide list of recorded calls in the order they were made. Add appends to it,
 * and the lookups scan that same list, so they know only the calls still kept.
 */
#include "platform/CallLog.h"

#include <cstddef>

#include "engine/core/Debug.h"
#include "platform/Core.h"

namespace platform {
namespace {
// On reaching this size Add drops the oldest half: with 10000 entries 5000 go, and the new one
// makes 5001.
constexpr std::size_t kMaxCalls = 10000;

std::vector<Call>& Log() {
    static std::vector<Call> calls;
    return calls;
}
}  // namespace

const std::vector<Call>& CallLog::Calls() {
    return Log();
}

void CallLog::Add(std::string name, std::string args) {
    if (Core::LoggingOn()) engine::Debug::Log("[platform] " + name + (args.empty() ? "" : " " + args));
    // A long session keeps the recent calls only.
    if (Log().size() >= kMaxCalls)
        Log().erase(Log().begin(), Log().begin() + static_cast<std::ptrdiff_t>(kMaxCalls / 2));
    Log().push_back({std::move(name), std::move(args)});
}

int CallLog::Count(std::string_view name) {
    int n = 0;
    for (const Call& c : Log()) n += c.name == name;
    return n;
}

std::string CallLog::LastArgs(std::string_view name) {
    for (auto it = Log().rbegin(); it != Log().rend(); ++it)
        if (it->name == name) return it->args;
    return {};
}

void CallLog::Clear() {
    Log().clear();
}

}  // namespace platform
