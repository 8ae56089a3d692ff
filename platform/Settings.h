#pragma once
// The stand-in platform's settings: the ids, tokens and keys the game hands to the services, and how
// each service answers (outcome and delay), so that a person or a test can script a login or a video.
//
// Sources, the later winning: the built-in defaults (the happy path), the JSON settings file in the
// persistent folder, the environment, the command line. Every setting has one name, say "login"; it is
//   "platformLogin" in settings.json, RIVERTOWN_PLATFORM_LOGIN in the environment,
//   --platform-login VALUE or --platform-login=VALUE on the command line.
// A value that does not parse is dropped with a warning that names the setting but never the value.
// The ids, tokens and keys are never logged, shown or saved by the stand-in.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class LoginOutcome { Success, Cancel, Fail };

struct SettingsValues {
    // Ids, tokens and keys (secrets).
    std::string clientId = "rt0standin0client0";                           // client-id
    std::string clientToken = "RivertownStandInClientToken0000000000000";  // client-token
    int64_t mediaId = 1000001;                                             // media-id
    std::string mediaName = "Varnhold";                                    // media-name
    std::string mediaKey = "RivertownStandInMediaKey0000000000000000000000000000000000000000";  // media-key
    std::string channel = "desktop";                                                            // channel
    int32_t adSpaceId = 1000002;                                                                // ad-space-id

    // Account service.
    bool accountQueryFails = false;                                 // account-query: ok | fail
    std::string accountQueryError = "account service unavailable";  // account-query-error
    LoginOutcome login = LoginOutcome::Success;                     // login: success | cancel | fail
    std::string loginError = "network unavailable";                 // login-error
    std::string accountUnionId = "standin-union-0001";              // account-union-id
    std::string accountName = "旅人";                               // account-name
    double accountDelay = 0.3;                                      // account-delay (seconds)

    // Age compliance.
    bool complianceAnswers = true;  // compliance-code: a number, or "none" for no answer at all
    int32_t complianceCode = 500;
    std::string complianceMessage = "";  // compliance-message
    double complianceDelay = 0.5;        // compliance-delay
    int32_t ageRange = 18;               // age-range
    double ageRangeDelay = 0.2;          // age-range-delay

    // Ads service and rewarded videos.
    bool adsInitFails = false;                     // ads-init: ok | fail (fail: never ready)
    double adsInitDelay = 0.5;                     // ads-init-delay
    bool videoLoadFails = false;                   // video-load: ok | fail
    int32_t videoLoadErrorCode = 40001;            // video-load-error-code
    std::string videoLoadError = "no ad to fill";  // video-load-error
    double videoLoadDelay = 1.0;                   // video-load-delay
    double videoCountdown = 5.0;                   // video-countdown: seconds until the reward
};

class Settings {
  public:
    // Gathers the values: defaults, then the file (skipped when empty, missing or not a JSON object),
    // the environment and the arguments (only "--platform-..." ones are read; others are skipped).
    static SettingsValues Read(const std::string& settingsFile, const std::vector<std::string>& args);
    // Read, then make the result current.
    static void Load(const std::string& settingsFile, const std::vector<std::string>& args);

    static const SettingsValues& Current();
    // Tests and tools set the values directly.
    static void Set(const SettingsValues& values);
    static void Reset() { Set(SettingsValues{}); }

    // Whether an argument names a platform option ("--platform-x" or "--platform-x=v").
    static bool IsOption(const std::string& arg);
};

}  // namespace platform
