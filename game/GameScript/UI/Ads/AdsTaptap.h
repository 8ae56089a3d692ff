#pragma once
// The bridge to the platform's ads: initialises the ads service, keeps one rewarded video loaded, shows
// it for a kind of reward and grants that reward when the video was watched to the end. It sits on the
// game manager's object; the windows that offer a video call ShowAds (or PlayRewardVideoAd).
//
// A new video is loaded after every show (watched or closed early), after a failed load and when a
// show finds no usable video, so every offer works again after the first.
#include <cstdint>
#include <memory>

#include "GameScript/UI/Ads/AdsType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/Ads.h"

class AdsTaptap : public engine::Component {
  public:
    static inline engine::Ref<AdsTaptap> Instance;

    // The game's ad space id (a setting of the platform layer).
    int32_t PORTRAIT_REWARD_ID = 0;
    std::shared_ptr<platform::RewardVideo> _tapRewardAd;
    // The real age reported to the ads service.
    int32_t age = 16;
    // The thread that created the component; nothing reads it.
    static inline int32_t mainThreadId = 0;
    // The kind of the video being shown (set when a show starts).
    AdsType adstypeget = AdsType::nul;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void RequestPermission();
    void InitTap();
    void OnInitCallback();
    // Starts loading a new video (a plain call: the loading runs as a routine of this component).
    void LoadRewardVideoAd();
    void ShowAds(AdsType atp);
    void PlayRewardVideoAd(AdsType atype);
    void PlayAdsFinish();
    // Before quitting from the settings: logout and the end of the compliance session.
    void LoginOut();
    // A second login flow that stores nothing and starts no compliance; nothing calls them.
    void InitLogin();
    void TapLoading();
    // Uploads three sample user actions; nothing calls it.
    void OnClickUserActionButton();

  private:
    engine::Routine IELoadRewardVideoAd();
    engine::Routine IETapLoading();
    engine::Coroutine loading_;
};
