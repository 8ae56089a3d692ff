/*
 * Delivers compliance answers through detail::After, one session at a time. Startup and Exit raise
 * the session number, and each scheduled answer carries the number it was made under, so Emit can
 * drop one whose session is over. An answer that finds no handler waits in held until
 * RegisterCallback schedules it again. Age range requests do not depend on the session.
 */
#include "platform/Compliance.h"

#include <optional>
#include <utility>

#include "engine/core/Debug.h"
#include "platform/CallLog.h"
#include "platform/Core.h"
#include "platform/Settings.h"
#include "platform/detail/Deliver.h"

namespace platform {
namespace {
struct State {
    Compliance::Callback callback;
    uint64_t session = 0;  // bumped by every start-up and exit
    std::optional<std::pair<int, std::string>> held;
};
State& S() {
    static State s;
    return s;
}

void Emit(uint64_t session, int code, const std::string& message) {
    if (session != S().session) return;  // the session ended meanwhile
    if (!S().callback) {
        S().held = {code, message};
        return;
    }
    Compliance::Callback cb = S().callback;  // the handler may register another
    cb(code, message);
}
}  // namespace

void Compliance::RegisterCallback(Callback callback) {
    CallLog::Add("compliance.registerCallback");
    S().callback = std::move(callback);
    if (S().held && S().callback) {
        auto held = *S().held;
        // Emptied before the delivery is scheduled, so one code is not delivered twice. If the
        // handler is gone by then, Emit holds it again.
        S().held.reset();
        const uint64_t session = S().session;
        detail::After(0, [session, held] { Emit(session, held.first, held.second); });
    }
}

void Compliance::Startup(const std::string& unionId) {
    CallLog::Add("compliance.startup", unionId);
    const uint64_t session = ++S().session;
    S().held.reset();
    if (!Core::ComplianceEnabled()) {
        engine::Debug::LogError("platform: compliance start-up before the core was initialised for it");
        return;
    }
    const SettingsValues& s = Settings::Current();
    if (!s.complianceAnswers) return;
    // Code and message are copied here, so a settings change during the delay does not alter this
    // answer.
    detail::After(s.complianceDelay, [session, code = s.complianceCode, msg = s.complianceMessage] {
        Emit(session, code, msg);
    });
}

std::shared_ptr<AgeRangeRequest> Compliance::GetAgeRange() {
    CallLog::Add("compliance.ageRange");
    auto req = std::make_shared<AgeRangeRequest>();
    const SettingsValues& s = Settings::Current();
    detail::After(s.ageRangeDelay, [req, v = s.ageRange] { req->Succeed(v); });
    return req;
}

void Compliance::Exit() {
    CallLog::Add("compliance.exit");
    ++S().session;
    S().held.reset();
}

void Compliance::Clear() {
    S() = State{};
}

}  // namespace platform
