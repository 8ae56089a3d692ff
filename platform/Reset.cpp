/*
 * Starts a new delivery generation first, then clears each service and the call log, and restores
 * the default settings last.
 */
#include "platform/Ads.h"
#include "platform/CallLog.h"
#include "platform/Compliance.h"
#include "platform/Core.h"
#include "platform/Settings.h"
#include "platform/detail/Deliver.h"

namespace platform {

void Reset() {
    detail::NextGeneration();
    AdsService::Clear();
    Compliance::Clear();
    Core::Clear();
    CallLog::Clear();
    Settings::Reset();
}

}  // namespace platform
