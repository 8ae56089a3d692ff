/*
 * Runs a rewarded video from service initialisation to payout. Start calls Init, whose callback
 * loads the first video. PlayRewardVideoAd shows it and notes the reward kind, PlayAdsFinish pays
 * by that kind on completion, and closing the video loads the next one. Callbacks that need the
 * component hold an engine::Ref and test it, because the component may be gone when they arrive.
 * The account methods near the end stand apart from the video flow.
 */
#include "GameScript/UI/Ads/AdsTaptap.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ConstSystem/CostData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/TimeSaveManage.h"
#include "GameScript/UI/Ads/TapOptions.h"
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UI/GuajiPanel/UIGuajiPanel.h"
#include "GameScript/UI/JiaoyiPanel/UIJiaoyiManage.h"
#include "GameScript/UI/MaduiPanel/UIMaduiPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/QdmonthPanel/UIQdmonthManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/ShengchanPanel/UIShengchanPanel.h"
#include "GameScript/UI/ShezhiPanel/UIShezhiPanel.h"
#include "GameScript/UI/StorePanel/UIStorePanel.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UserinfoManage.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "logger/Format.h"
#include "platform/Account.h"
#include "platform/Compliance.h"
#include "platform/Core.h"

using platform::RewardVideo;

void AdsTaptap::Awake() {
    Instance = this;
    // The mask keeps the low 31 bits of the hash, so the result fits a non-negative int32_t. It is
    // a hash of the thread id, not the system's own number.
    mainThreadId =
        static_cast<int32_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()) & 0x7fffffff);
    // Copied once here, and the loader uses this copy. Awake has to run before the first load, or
    // the request goes out with space id 0.
    PORTRAIT_REWARD_ID = platform::Settings::Current().adSpaceId;
}

void AdsTaptap::Start() {
    Init();
    // Does nothing if the service is not yet initialised at this moment, since RequestPermission
    // tests that and does not wait.
    RequestPermission();
}

void AdsTaptap::OnDestroy() {
    // A video still on the screen would call into a component that is gone.
    if (_tapRewardAd) _tapRewardAd->Dispose();
    _tapRewardAd.reset();
    // Cleared only if it still points here, so destroying an old component does not unregister a
    // newer one whose Awake has already run.
    if (Instance.get() == this) Instance.reset();
}

// ---- initialisation ----

void AdsTaptap::Init() {
    const platform::SettingsValues& s = platform::Settings::Current();
    platform::AdsConfig cfg;
    cfg.mediaId = s.mediaId;
    cfg.mediaName = s.mediaName;
    cfg.mediaKey = s.mediaKey;
    cfg.enableDebugLog = kTapDebugBuild;
    cfg.mediaVersion = std::string("1");
    cfg.channel = s.channel;
    cfg.clientId = s.clientId;
    // Nothing of the device for the ad service.
    platform::PrivacyController privacy;
    privacy.canUseLocation = false;
    privacy.canUsePhoneState = false;
    privacy.canUseWifiState = false;
    privacy.canUseWriteExternal = false;
    privacy.canUseAndroidId = false;
    privacy.canGetInstalledPackages = false;
    privacy.location.reset();
    privacy.devImei.clear();
    privacy.devOaid.reset();
    privacy.realAge = age;
    engine::Ref<AdsTaptap> self(this);
    platform::AdsService::Initialise(cfg, privacy, [self] {
        if (self) self->OnInitCallback();
    });
}

void AdsTaptap::RequestPermission() {
    if (platform::AdsService::IsInitialised()) platform::AdsService::RequestPermissionIfNecessary();
}

void AdsTaptap::InitTap() {
    Init();
    RequestPermission();
}

void AdsTaptap::OnInitCallback() {
    engine::Debug::Log("RequestPremission callback");
    LoadRewardVideoAd();
}

// ---- loading ----

void AdsTaptap::LoadRewardVideoAd() {
    // One load at a time: the newest request wins.
    if (loading_.isRunning()) StopCoroutine(loading_);
    // Runs as a coroutine because the loader may have to wait for the service to initialise.
    loading_ = StartCoroutine(IELoadRewardVideoAd());
}

engine::Routine AdsTaptap::IELoadRewardVideoAd() {
    if (!platform::AdsService::IsInitialised()) {
        Init();
        // If Init's callback arrives during this wait, it calls LoadRewardVideoAd, which stops
        // this routine and starts a new one. There is still just one load under way.
        co_await engine::WaitUntil([] { return platform::AdsService::IsInitialised(); });
    }
    if (_tapRewardAd) {
        _tapRewardAd->Dispose();
        _tapRewardAd.reset();
    }
    platform::RewardVideoRequest req;
    req.spaceId = PORTRAIT_REWARD_ID;
    req.extra1 = "{}";
    req.rewardName = "Varnhold-Android-奖励型";
    req.rewardAmount = 9;
    req.userId = "123";
    _tapRewardAd = platform::AdsService::CreateRewardVideo(req);
    engine::Ref<AdsTaptap> self(this);
    RewardVideo::LoadListener listener;
    // The code and message are only logged. Whatever the error, the retry goes through the loader
    // again, which disposes of the failed video and creates another.
    listener.onError = [self](int code, const std::string& message) {
        engine::Debug::LogError(logfmt::Format("[Ads] 激励视频加载失败 {0}: {1}", code, message));
        // A failed load leaves nothing to show: try again.
        if (self) self->LoadRewardVideoAd();
    };
    _tapRewardAd->Load(std::move(listener));
}

// ---- showing ----

void AdsTaptap::ShowAds(AdsType atp) {
    PlayRewardVideoAd(atp);
}

void AdsTaptap::PlayRewardVideoAd(AdsType atype) {
    // The request is not queued. Once the service is ready and a video is loaded, the player has
    // to ask again.
    if (!platform::AdsService::IsInitialised()) {
        engine::Debug::Log("You need Load Ads Reward");
        return;
    }
    // No video at all counts as Disposed, so it takes the same path as a used one: it is neither
    // Showing nor Loading, and a new load starts.
    const RewardVideo::State state = _tapRewardAd ? _tapRewardAd->state() : RewardVideo::State::Disposed;
    if (state == RewardVideo::State::Showing) {
        engine::Debug::LogWarning("[Ads] a video is already showing");
        return;
    }
    if (state != RewardVideo::State::Loaded) {
        engine::Debug::LogError("[Ads] 未加载好视频,无法播放!");
        // A video on its way will do; anything else is replaced by a new one.
        if (state != RewardVideo::State::Loading) LoadRewardVideoAd();
        return;
    }
    engine::Ref<AdsTaptap> self(this);
    RewardVideo::InteractionListener listener;
    // Only completion pays. A video closed early reaches onClose alone, which loads the next one
    // and grants nothing.
    listener.onVideoComplete = [self] {
        if (self) self->PlayAdsFinish();
    };
    listener.onClick = [] { engine::Debug::LogError("激励视频 点击"); };
    listener.onClose = [self] {
        // Watched or closed early, the next offer needs a new video.
        if (self) self->LoadRewardVideoAd();
    };
    // The kind changes only when the show is accepted, so a refused one leaves the previous kind
    // in place. PlayAdsFinish reads this field, so completion has to arrive after this assignment.
    if (_tapRewardAd->Show(std::move(listener))) adstypeget = atype;
}

void AdsTaptap::PlayAdsFinish() {
    // Taken once, so the count at the end uses the kind that was paid even if a handler changes
    // adstypeget.
    const AdsType kind = adstypeget;
    // A break leads to the count after the switch, while a return skips it. The cases that test a
    // window before calling it still count the video when that window is closed, except guaji.
    switch (kind) {
        case AdsType::JiaoyiNext:
            UIJiaoyiManage::OnNextFromAds();
            break;
        case AdsType::ShengchanSpeed:
            if (UIShengchanPanel::Instance) UIShengchanPanel::Instance->OnSpeedAds();
            // Task progress is added even if the production window is closed.
            UIRenwuManage::RenwuIngAdd(RenwuId::scSpeed, 1);
            break;
        case AdsType::rename:
            if (UIShezhiPanel::Instance) UIShezhiPanel::Instance->OnRenameFromAds();
            break;
        case AdsType::madui:
            if (UIMaduiPanel::Instance) UIMaduiPanel::Instance->OnSellAdsReturn();
            break;
        case AdsType::qdmonth:
            // Window or not: the kept day is paid once, if its month is still the one drawn.
            UIQdmonthManage::LingquFromAds();
            UserinfoManage::AdsOtherAdd();
            break;
        case AdsType::guaji:
            if (!UIGuajiPanel::Instance) return;  // nothing at all, not even the count
            UIGuajiPanel::Instance->OnAdsReturn();
            break;
        case AdsType::cangkuAdd:
            if (UICangkuPanel::Instance) UICangkuPanel::Instance->AddFinish();
            break;
        case AdsType::yinziAdd:
            // Paid before the store window refreshes, so the refresh comes after the change. The
            // payment does not depend on either window being open.
            PlayerManage::YinziAdd(CostData::ADS_YINZIADD);
            if (UIStorePanel::Instance) UIStorePanel::Instance->OnNumUpdate();
            if (UIAlertPanel::Instance)
                UIAlertPanel::Instance->ShowTipsBtn(
                    "获得银子 +" + UITools::FontColor(CostData::ADS_YINZIADD, "r"), "", "确定");
            break;
        default:
            return;  // not counted
    }
    // Each kind is counted under its own key: guaji, with value 6, uses KEY_Ads + 6. Renumbering
    // AdsType would therefore move counts to other kinds.
    TimeSaveManage::AdsAdd(CostData::KEY_Ads + static_cast<int32_t>(kind));
}

// ---- account ----

void AdsTaptap::LoginOut() {
    // Without a stored account both steps are skipped, the compliance exit included.
    if (!platform::AccountService::StoredAccount()) return;
    platform::AccountService::Logout();
    platform::Compliance::Exit();
}

void AdsTaptap::InitLogin() {
    platform::Core::Initialise(TapCoreOptions());
}

void AdsTaptap::TapLoading() {
    StartCoroutine(IETapLoading());
}

engine::Routine AdsTaptap::IETapLoading() {
    auto req = platform::AccountService::LoginWithScopes({"public_profile"});
    co_await req;
    // Tested before ok(), so a player who backs out is logged as a cancellation and not as an
    // error.
    if (req->cancelled()) {
        engine::Debug::Log("用户取消登录");
        co_return;
    }
    // Success also requires an account, which makes the dereference below valid.
    if (!req->ok() || !req->account()) {
        engine::Debug::Log(logfmt::Format("登录失败，出现异常：{0}", req->error()));
        co_return;
    }
    const platform::Account& account = *req->account();
    // Release builds log "***" in place of the id and leave out the name line altogether.
    engine::Debug::Log("登录成功，当前用户 ID：" + (kTapDebugBuild ? account.unionId : std::string("***")));
    if (kTapDebugBuild) engine::Debug::Log("username=" + account.name);
}

void AdsTaptap::OnClickUserActionButton() {
    const int64_t now = engine::Time::UnixNow();
    std::vector<platform::UserAction> actions = {
        {"login", now, 1},
        {"levelUp", now, 2},
        {"purchase", now, 3},
    };
    // The callback captures nothing of the component, so it may arrive after the component is
    // destroyed.
    platform::AdsService::UploadUserActions(actions, [](bool ok, const std::string& message) {
        if (ok)
            engine::Debug::Log("[Ads] user actions uploaded");
        else
            engine::Debug::LogError("[Ads] user actions not uploaded: " + message);
    });
}
