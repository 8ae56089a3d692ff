// The game manager's platform routines: the SDK's start, the login flow that the login screen drives
// and the store-review prompt.
//
// Login: the stored account, or a scoped login when there is none; then, on both paths, the age
// compliance session for that account. Only the compliance code 500 lets the player in; another code,
// or no answer within kComplianceWaitSeconds, ends the login with a tip and "登录" works again.
#include <string>

#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameManage.h"
#include "GameScript/UI/Ads/TapOptions.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "logger/Format.h"
#include "logger/Logger.h"
#include "platform/Ads.h"
#include "platform/Review.h"

namespace {
const char* const kComplianceTip = "未通过实名认证，暂时无法进入游戏";
}

void GameManage::TapInit() {
    const platform::CoreOptions core = TapCoreOptions();
    platform::Core::Initialise(core);
    platform::ComplianceOptions compliance;
    compliance.showSwitchAccount = true;
    compliance.useAgeRange = true;
    platform::Core::Initialise(core, compliance);
    RequestPermission();
}

void GameManage::RequestPermission() {
    if (platform::AdsService::IsInitialised()) platform::AdsService::RequestPermissionIfNecessary();
}

void GameManage::TapLogin() {
    if (loginRunning_) return;
    loginRunning_ = true;
    ++loginSession_;
    StartCoroutine(IETapLogin());
}

engine::Routine GameManage::IETapLogin() {
    auto req = platform::AccountService::GetCurrentAccount();
    co_await req;
    if (!req->ok()) {
        engine::Debug::Log("获取用户信息失败 " + req->error());
        loginRunning_ = false;
        co_return;
    }
    if (!req->account()) {
        co_await TapLoading();
        co_return;
    }
    _account = req->account();
    StartCompliance();
    co_await IEComplianceWait();
}

engine::Routine GameManage::TapLoading() {
    auto req = platform::AccountService::LoginWithScopes({"public_profile"});
    co_await req;
    if (req->cancelled()) {
        engine::Debug::Log("用户取消登录");
        loginRunning_ = false;
        co_return;
    }
    if (!req->ok() || !req->account()) {
        engine::Debug::Log(logfmt::Format("登录失败，出现异常：{0}", req->error()));
        loginRunning_ = false;
        co_return;
    }
    _account = req->account();
    StartCompliance();
    // The age range is awaited and not used.
    ageRange_ = platform::Compliance::GetAgeRange();
    co_await engine::WaitUntil(&GameManage::AgeRangeWaitOver, this);
    ageRange_.reset();
    // The account id and name only in debug builds: release logs may leave the device.
    engine::Debug::Log("登录成功，当前用户 ID：" + (kTapDebugBuild ? _account->unionId : std::string("***")));
    if (kTapDebugBuild) engine::Debug::Log("username=" + _account->name);
    co_await IEComplianceWait();
}

void GameManage::StartCompliance() {
    complianceCode_.reset();
    complianceDeadline_ = engine::Time::realtimeAsDouble() + kComplianceWaitSeconds;
    // The handler first, so no answer can come before it.
    platform::Compliance::RegisterCallback(callback());
    platform::Compliance::Startup(_account->unionId);
}

bool GameManage::AgeRangeWaitOver() const {
    return !ageRange_ || ageRange_->isDone() || engine::Time::realtimeAsDouble() >= complianceDeadline_;
}

bool GameManage::ComplianceWaitOver() const {
    return complianceCode_.has_value() || engine::Time::realtimeAsDouble() >= complianceDeadline_;
}

engine::Routine GameManage::IEComplianceWait() {
    co_await engine::WaitUntil(&GameManage::ComplianceWaitOver, this);
    if (!complianceCode_) {
        ComplianceRefused("no answer");
    } else if (*complianceCode_ == platform::Compliance::kMayPlay) {
        TapLoginOk();
    } else {
        ComplianceRefused("code " + std::to_string(*complianceCode_));
    }
}

platform::Compliance::Callback GameManage::callback() {
    engine::Ref<GameManage> self(this);
    const uint64_t session = loginSession_;
    return [self, session](int code, const std::string& /*message*/) {
        // Only the login that registered it, and only its first answer: a late one changes nothing.
        if (!self || !self->loginRunning_ || self->loginSession_ != session || self->complianceCode_) return;
        self->complianceCode_ = code;
    };
}

void GameManage::ComplianceRefused(const std::string& why) {
    Logger::Log("> 实名认证未通过：" + why);
    platform::Compliance::Exit();
    _account.reset();
    loginRunning_ = false;
    ChangeNotes::Publish(LoginTipAsked{kComplianceTip});
}

void GameManage::TapLoginOk() {
    loginRunning_ = false;
    ChangeNotes::Publish(LoginAccepted{});
}

void GameManage::Haopin() {
    platform::Review::OpenStoreReview();
}
