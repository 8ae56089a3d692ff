/*
 * Finds the container's password by trying the environment, then the settings file, then the
 * built-in default. A file problem reported by Read costs only a warning, and the search goes on.
 */
#include "Common/DataBase/ConfigContainerSettings.h"

#include <cstdlib>

#include "ConfigBuildSettings.h"
#include "engine/app/JsonFile.h"
#include "logger/Logger.h"

nlohmann::json SettingsFile::Read(const std::string& settingsFile) {
    if (settingsFile.empty()) return nlohmann::json::object();
    engine::JsonFileRead file = engine::ReadJsonObjectFile(settingsFile);
    switch (file.state) {
        case engine::JsonFileState::Missing:
        // A missing file passes without a warning, since the settings file is optional.
        case engine::JsonFileState::Read:
            break;
        case engine::JsonFileState::Unreadable:
            Logger::LogWarn("> " + settingsFile + " cannot be read (" + file.reason +
                            "); the other settings and the built-in ones apply");
            break;
        case engine::JsonFileState::NotAnObject:
            Logger::LogWarn("> " + settingsFile +
                            " is not a JSON object; the other settings and the built-in ones apply");
            break;
    }
    // A plain return of a member would copy the whole JSON tree; std::move hands it over.
    return std::move(file.value);
}

std::string ConfigContainerSettings::Password(const std::string& settingsFile) {
    // getenv gives null for an unset variable, so that is tested before the first character is
    // read. A variable set to an empty text counts as unset.
    if (const char* env = std::getenv(kPasswordEnv); env != nullptr && *env != '\0') return env;
    const nlohmann::json j = SettingsFile::Read(settingsFile);
    auto it = j.find(kPasswordKey);
    // The type is checked first because get<std::string> throws on a number or other non-text
    // value.
    if (it != j.end() && it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
    return RIVERTOWN_CONFIG_PASSWORD_DEFAULT;
}
