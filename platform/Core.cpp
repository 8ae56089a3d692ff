/*
 * Holds the start-up state that the rest of the platform asks about: whether the core is
 * initialised, whether compliance is on and whether calls are logged. Both Initialise forms go
 * through Accept first, and a refused call changes no state and adds no entry to the call log.
 * Compliance stays on, once switched on, until Clear.
 */
#include "platform/Core.h"

#include "engine/core/Debug.h"
#include "platform/CallLog.h"

namespace platform {
namespace {
struct State {
    bool initialised = false;
    bool compliance = false;
    bool logging = false;
    ComplianceOptions complianceOptions;
};
State& S() {
    static State s;
    return s;
}

const char* Name(Region r) {
    return r == Region::MainlandChina ? "mainland-china" : "global";
}
const char* Name(Language l) {
    switch (l) {
        case Language::SimplifiedChinese:
            return "zh-Hans";
        case Language::TraditionalChinese:
            return "zh-Hant";
        case Language::English:
            return "en";
    }
    return "?";
}
const char* YesNo(bool b) {
    return b ? "yes" : "no";
}

// Sets the logging flag before the caller records the call, so the initialise entry itself already
// reaches the console when logging is on.
bool Accept(const CoreOptions& o) {
    if (o.clientId.empty() || o.clientToken.empty()) {
        engine::Debug::LogError("platform: initialise needs a client id and a client token");
        return false;
    }
    S().initialised = true;
    S().logging = o.enableLog;
    return true;
}

// Gives, for example, "log=on region=global language=en". The client id and token are left out
// because this text goes into the call log.
std::string Args(const CoreOptions& o) {
    return std::string("log=") + (o.enableLog ? "on" : "off") + " region=" + Name(o.region) +
           " language=" + Name(o.preferredLanguage);
}
}  // namespace

void Core::Initialise(const CoreOptions& options) {
    if (Accept(options)) CallLog::Add("core.initialise", Args(options));
}

void Core::Initialise(const CoreOptions& options, const ComplianceOptions& compliance) {
    if (!Accept(options)) return;
    S().compliance = true;
    S().complianceOptions = compliance;
    CallLog::Add("core.initialise", Args(options) + " switchAccount=" + YesNo(compliance.showSwitchAccount) +
                                        " ageRange=" + YesNo(compliance.useAgeRange));
}

bool Core::IsInitialised() {
    return S().initialised;
}

bool Core::ComplianceEnabled() {
    return S().compliance;
}

bool Core::LoggingOn() {
    return S().logging;
}

const ComplianceOptions& Core::Compliance() {
    return S().complianceOptions;
}

void Core::Clear() {
    S() = State{};
}

}  // namespace platform
