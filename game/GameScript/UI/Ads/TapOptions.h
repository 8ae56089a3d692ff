#pragma once
// What the game hands to the platform's core: the client id and token (settings of the platform layer),
// its logging (debug builds only), mainland China, simplified Chinese.
#include "platform/Core.h"
#include "platform/Settings.h"

#ifdef NDEBUG
inline constexpr bool kTapDebugBuild = false;
#else
inline constexpr bool kTapDebugBuild = true;
#endif

inline platform::CoreOptions TapCoreOptions() {
    const platform::SettingsValues& s = platform::Settings::Current();
    platform::CoreOptions o;
    o.clientId = s.clientId;
    o.clientToken = s.clientToken;
    o.enableLog = kTapDebugBuild;
    o.region = platform::Region::MainlandChina;
    o.preferredLanguage = platform::Language::SimplifiedChinese;
    return o;
}
