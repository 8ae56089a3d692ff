/*
 * Plays an ads service and its rewarded videos, with delays and failures taken from Settings.
 * Initialisation must have finished before Load is called for a load to succeed; a video then goes
 * from Created through Loading, Loaded and Showing to Shown, and Dispose ends it from any state.
 * Delayed initialisation and load answers carry a ticket and are dropped when a newer call has
 * replaced it. One shared State holds the configuration and the single video on screen.
 */
#include "platform/Ads.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "platform/CallLog.h"
#include "platform/Settings.h"
#include "platform/VideoOverlay.h"
#include "platform/detail/Deliver.h"

namespace platform {
namespace {
struct State {
    bool initialised = false;
    uint64_t initTicket = 0;  // the waiting initialisation; a newer call replaces it
    AdsConfig config;
    PrivacyController privacy;
    // Not owned. Dispose, OverlayFinished and the destructor clear it when it points to their
    // video, so it does not outlive that video.
    RewardVideo* showing = nullptr;
};
State& S() {
    static State s;
    return s;
}
// Kept outside State so that Clear does not restart the numbering. Tickets begin at 1, so the 0 of
// a fresh State matches no waiting initialisation.
uint64_t gTickets = 0;

const char* YesNo(bool b) {
    return b ? "yes" : "no";
}

std::string PrivacyArgs(const PrivacyController& p) {
    return std::string("location=") + YesNo(p.canUseLocation) + " phoneState=" + YesNo(p.canUsePhoneState) +
           " wifiState=" + YesNo(p.canUseWifiState) + " writeExternal=" + YesNo(p.canUseWriteExternal) +
           " androidId=" + YesNo(p.canUseAndroidId) + " installedApps=" + YesNo(p.canGetInstalledPackages) +
           " reportsLocation=" + YesNo(p.location.has_value()) + " imei=\"" + p.devImei + "\"" +
           " oaid=" + (p.devOaid ? "\"" + *p.devOaid + "\"" : std::string("none")) +
           " age=" + std::to_string(p.realAge);
}
}  // namespace

// ---- service ----

void AdsService::Initialise(const AdsConfig& config, const PrivacyController& privacy,
                            std::function<void()> onInitialised) {
    CallLog::Add("ads.initialise", "mediaName=" + config.mediaName +
                                       " debug=" + (config.enableDebugLog ? "on" : "off") +
                                       " version=" + config.mediaVersion + " " + PrivacyArgs(privacy));
    // Refused before any state changes: the earlier configuration and a waiting initialisation
    // stay in force, and onInitialised is not called.
    if (config.mediaId <= 0 || config.mediaKey.empty() || config.clientId.empty()) {
        engine::Debug::LogError("platform: ads initialise needs a media id, a media key and a client id");
        return;
    }
    S().config = config;
    S().privacy = privacy;
    const uint64_t ticket = S().initTicket = ++gTickets;
    if (S().initialised) {
        // A repeated call takes over the new configuration at once, but its callback still goes
        // through detail::After, as on the first initialisation.
        detail::After(0, [ticket, fn = std::move(onInitialised)] {
            if (ticket == S().initTicket && fn) fn();
        });
        return;
    }
    const SettingsValues& s = Settings::Current();
    // The ticket has already been renewed, so an earlier call that is still waiting goes
    // unanswered as well.
    if (s.adsInitFails) return;  // never ready
    detail::After(s.adsInitDelay, [ticket, fn = std::move(onInitialised)] {
        // With two calls holding tickets 1 and 2, the first answer finds initTicket at 2 and
        // returns; only the second callback runs.
        if (ticket != S().initTicket) return;
        // Set before the callback, so that the callback can already load a video.
        S().initialised = true;
        if (fn) fn();
    });
}

bool AdsService::IsInitialised() {
    return S().initialised;
}

void AdsService::RequestPermissionIfNecessary() {
    CallLog::Add("ads.requestPermission");
}

std::shared_ptr<RewardVideo> AdsService::CreateRewardVideo(const RewardVideoRequest& request) {
    CallLog::Add("ads.createRewardVideo", "extra=" + request.extra1 + " rewardName=" + request.rewardName +
                                              " rewardAmount=" + std::to_string(request.rewardAmount) +
                                              " userId=" + request.userId);
    return std::make_shared<RewardVideo>(request);
}

void AdsService::UploadUserActions(const std::vector<UserAction>& actions,
                                   std::function<void(bool ok, const std::string& message)> onResult) {
    std::string args;
    for (const UserAction& a : actions)
        args += (args.empty() ? "" : ",") + a.type + ":" + std::to_string(a.amount);
    CallLog::Add("ads.uploadUserActions", args);
    // The result is fixed at the time of the call; an initialisation that finishes before the
    // answer does not change it.
    const bool ok = S().initialised;
    detail::After(0, [ok, fn = std::move(onResult)] {
        if (fn) fn(ok, ok ? "" : "ads service not initialised");
    });
}

const PrivacyController& AdsService::Privacy() {
    return S().privacy;
}

const AdsConfig& AdsService::Config() {
    return S().config;
}

void AdsService::Clear() {
    // Must come before the reset, which would lose the pointer to the showing video and leave its
    // overlay open.
    if (RewardVideo* v = S().showing) v->Dispose();
    S() = State{};
}

// ---- rewarded video ----

RewardVideo::RewardVideo(RewardVideoRequest request) : request_(std::move(request)) {}

// The overlay was given a raw pointer to this video, so it is detached and destroyed along with
// it. No listener is called.
RewardVideo::~RewardVideo() {
    if (state_ == State::Showing) {
        if (auto* o = overlay_ ? overlay_->GetComponent<VideoOverlay>() : nullptr) o->Detach();
        if (overlay_) engine::Object::Destroy(overlay_.get());
    }
    if (S().showing == this) S().showing = nullptr;
}

engine::GameObject* RewardVideo::ShowingOverlay() {
    return S().showing ? S().showing->overlay_.get() : nullptr;
}

void RewardVideo::Load(LoadListener listener) {
    CallLog::Add("ads.load");
    // A failed load may be tried again; in the other states the call is refused without telling
    // the new listener.
    if (state_ != State::Created && state_ != State::LoadFailed) {
        engine::Debug::LogWarning("platform: a rewarded video is loaded once");
        return;
    }
    state_ = State::Loading;
    loadListener_ = std::move(listener);
    const uint64_t ticket = loadTicket_ = ++gTickets;
    const SettingsValues& s = Settings::Current();
    const bool ready = S().initialised;
    // The video may be gone by the time the answer comes: the answer finds it through a weak handle.
    struct Answer {
        bool fails;
        int code;
        std::string message;
    };
    // The outcome is settled now, not when the answer is due. An uninitialised service overrides
    // the configured error with code -1.
    Answer a{!ready || s.videoLoadFails, ready ? s.videoLoadErrorCode : -1,
             ready ? s.videoLoadError : std::string("ads service not initialised")};
    // A small heap cell holds the video's address. The video keeps the cell alive through
    // aliveToken_, while the callback has only a weak reference, so a waiting answer does not
    // prolong the life of the video.
    auto alive = std::make_shared<RewardVideo*>(this);
    aliveToken_ = alive;
    detail::After(s.videoLoadDelay, [weak = std::weak_ptr<RewardVideo*>(alive), ticket, a] {
        auto p = weak.lock();
        if (!p || !*p) return;
        RewardVideo* v = *p;
        // Dispose moves the state away from Loading, so an answer that arrives afterwards reaches
        // no listener.
        if (v->loadTicket_ != ticket || v->state_ != State::Loading) return;
        if (a.fails) {
            v->state_ = State::LoadFailed;
            // The state is already LoadFailed, so the listener may call Load again at once. The
            // function is copied because that call, or Dispose, replaces the stored listener while
            // it runs.
            if (auto fn = v->loadListener_.onError) fn(a.code, a.message);
            return;
        }
        // Set before onLoaded, so the listener may call Show at once; the state is then Showing
        // and onCached is skipped.
        v->state_ = State::Loaded;
        if (auto fn = v->loadListener_.onLoaded) fn();
        // The listener may have disposed of the video.
        p = weak.lock();
        if (p && *p && (*p)->state_ == State::Loaded)
            if (auto fn = (*p)->loadListener_.onCached) fn();
    });
}

// Only one video can be on screen. A refusal returns false, keeps the state and calls no listener.
// A video that has been shown cannot be shown again, since Load does not accept the Shown state
// either.
bool RewardVideo::Show(InteractionListener listener) {
    const char* refused = nullptr;
    if (S().showing)
        refused = "another video is showing";
    else if (state_ != State::Loaded)
        refused = "the video is not loaded";
    CallLog::Add("ads.show", refused ? std::string("refused: ") + refused : std::string());
    if (refused) return false;
    state_ = State::Showing;
    interaction_ = std::move(listener);
    S().showing = this;
    overlay_ = VideoOverlay::Create(this, Settings::Current().videoCountdown)->gameObject();
    return true;
}

// Repeated calls do nothing. A showing video is closed without onSkip or onClose, and dropping
// both listeners releases whatever they captured.
void RewardVideo::Dispose() {
    if (state_ == State::Disposed) return;
    CallLog::Add("ads.dispose");
    if (state_ == State::Showing) {
        if (auto* o = overlay_ ? overlay_->GetComponent<VideoOverlay>() : nullptr) o->Detach();
        if (overlay_) engine::Object::Destroy(overlay_.get());
        overlay_.reset();
    }
    if (S().showing == this) S().showing = nullptr;
    state_ = State::Disposed;
    loadListener_ = {};
    interaction_ = {};
}

void RewardVideo::OverlayCompleted() {
    CallLog::Add("ads.videoComplete");
    // Dispose clears interaction_, which would destroy the function being run; the copy also lets
    // the reward call follow when onVideoComplete disposes of the video.
    InteractionListener l = interaction_;  // a listener may dispose of the video
    if (l.onVideoComplete) l.onVideoComplete();
    if (l.onRewardVerify) l.onRewardVerify(true);
}

// The showing slot is freed and the state moved on before the listeners run, so onClose can show
// another loaded video straight away. An early close calls onSkip first and then onClose; a
// completed one calls only onClose.
void RewardVideo::OverlayFinished(bool completed) {
    CallLog::Add("ads.close", completed ? "after the end" : "early");
    overlay_.reset();
    if (S().showing == this) S().showing = nullptr;
    if (state_ == State::Showing) state_ = State::Shown;
    InteractionListener l = interaction_;
    if (!completed && l.onSkip) l.onSkip();
    if (l.onClose) l.onClose();
}

}  // namespace platform
