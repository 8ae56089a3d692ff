#pragma once
// The ads service and its rewarded videos.
//
// Initialise answers through its handler once the service is ready (settings ads-init, ads-init-delay).
// A rewarded video is created from a request, loaded (video-load, video-load-delay) and shown once: the
// show puts a full-screen overlay above every canvas with a countdown (video-countdown) and a close
// button. The video-complete call comes only when the countdown ran out; a close before that is a skip.
// While one video shows, every other show is refused. Every listener call comes in a later frame than
// the call that caused it, on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace platform {

struct AdsConfig {
    int64_t mediaId = 0;  // secret
    std::string mediaName;
    std::string mediaKey;  // secret
    bool enableDebugLog = false;
    std::string mediaVersion;
    std::string channel;   // secret
    std::string clientId;  // secret
};

struct Location {
    double latitude = 0, longitude = 0;
};

// What the app allows the ad service to use and what it tells it about the user. The defaults allow
// everything and tell nothing.
struct PrivacyController {
    bool canUseLocation = true;
    bool canUsePhoneState = true;
    bool canUseWifiState = true;
    bool canUseWriteExternal = true;
    bool canUseAndroidId = true;
    bool canGetInstalledPackages = true;
    std::optional<Location> location;
    std::string devImei;
    std::optional<std::string> devOaid;
    int realAge = 0;  // 0: unknown
};

struct RewardVideoRequest {
    int32_t spaceId = 0;  // secret
    std::string extra1;
    std::string rewardName;
    int32_t rewardAmount = 0;
    std::string userId;
};

struct UserAction {
    std::string type;
    int64_t time = 0;
    int32_t amount = 0;
};

class RewardVideo {
  public:
    enum class State { Created, Loading, Loaded, LoadFailed, Showing, Shown, Disposed };

    struct LoadListener {
        std::function<void(int code, const std::string& message)> onError;
        std::function<void()> onLoaded;
        std::function<void()> onCached;
    };
    struct InteractionListener {
        std::function<void()> onShow;
        std::function<void()> onClose;
        std::function<void()> onSkip;
        std::function<void()> onVideoComplete;
        std::function<void()> onVideoError;
        std::function<void(bool verified)> onRewardVerify;
        std::function<void()> onClick;
    };

    explicit RewardVideo(RewardVideoRequest request);
    ~RewardVideo();
    RewardVideo(const RewardVideo&) = delete;
    RewardVideo& operator=(const RewardVideo&) = delete;

    State state() const { return state_; }
    const RewardVideoRequest& request() const { return request_; }

    void Load(LoadListener listener);
    // False, with nothing shown, unless the video is loaded and no other video shows.
    bool Show(InteractionListener listener);
    // Ends the video; a showing one is taken off the screen without any listener call.
    void Dispose();

    // The overlay of the video that shows now, or nothing.
    static engine::GameObject* ShowingOverlay();

  private:
    friend class VideoOverlay;
    void OverlayFinished(bool completed);  // the overlay's close button
    void OverlayCompleted();               // the countdown ran out

    RewardVideoRequest request_;
    State state_ = State::Created;
    uint64_t loadTicket_ = 0;
    std::shared_ptr<RewardVideo*> aliveToken_;  // answers to a load find the video through it
    LoadListener loadListener_;
    InteractionListener interaction_;
    engine::Ref<engine::GameObject> overlay_;
};

class AdsService {
  public:
    // The handler runs once the service is ready. A second call while one waits replaces it; a call on
    // a ready service runs its handler in a later frame.
    static void Initialise(const AdsConfig& config, const PrivacyController& privacy,
                           std::function<void()> onInitialised);
    static bool IsInitialised();
    static void RequestPermissionIfNecessary();
    static std::shared_ptr<RewardVideo> CreateRewardVideo(const RewardVideoRequest& request);
    static void UploadUserActions(const std::vector<UserAction>& actions,
                                  std::function<void(bool ok, const std::string& message)> onResult);

    // What the app told the service at initialisation (tests).
    static const PrivacyController& Privacy();
    static const AdsConfig& Config();

    static void Clear();
};

}  // namespace platform
