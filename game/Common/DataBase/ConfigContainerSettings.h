#pragma once
// Settings of the configuration container, and the one reader of the settings file. The password is a
// secret: never log or show it.
#include <string>

#include <nlohmann/json.hpp>

namespace SettingsFile {

// The object in the JSON settings file `settingsFile` (settings.json in the persistent folder). A file
// that is missing gives an empty object; one that cannot be read (a folder, no permission) or holds no
// JSON object is logged as a warning, without its contents, and gives an empty object too, so that
// start-up goes on with the other sources and the built-in values. An empty name reads nothing.
nlohmann::json Read(const std::string& settingsFile);

}  // namespace SettingsFile

namespace ConfigContainerSettings {

// The environment variable that overrides the password.
inline constexpr const char* kPasswordEnv = "RIVERTOWN_CONFIG_PASSWORD";
// The key of the password in the settings file.
inline constexpr const char* kPasswordKey = "configPassword";

// The container's password: the environment variable, else the text under kPasswordKey in the JSON
// settings file `settingsFile` (skipped when empty, missing or damaged), else the build's default.
std::string Password(const std::string& settingsFile);

}  // namespace ConfigContainerSettings
