#pragma once
// Settings of the configuration container. The password is a secret: never log or show it.
#include <string>

namespace ConfigContainerSettings {

// The environment variable that overrides the password.
inline constexpr const char* kPasswordEnv = "RIVERTOWN_CONFIG_PASSWORD";
// The key of the password in the settings file.
inline constexpr const char* kPasswordKey = "configPassword";

// The container's password: the environment variable, else the text under kPasswordKey in the JSON
// settings file `settingsFile` (skipped when empty, missing or unreadable), else the build's default.
std::string Password(const std::string& settingsFile);

}  // namespace ConfigContainerSettings
