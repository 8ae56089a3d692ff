#include "Common/DataBase/ConfigContainerSettings.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

#include "ConfigBuildSettings.h"

std::string ConfigContainerSettings::Password(const std::string& settingsFile) {
    if (const char* env = std::getenv(kPasswordEnv); env != nullptr && *env != '\0') return env;
    if (!settingsFile.empty()) {
        std::ifstream in(settingsFile);
        if (in) {
            // A broken settings file falls back to the default rather than stopping the start.
            nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
            if (j.is_object()) {
                auto it = j.find(kPasswordKey);
                if (it != j.end() && it->is_string() && !it->get<std::string>().empty())
                    return it->get<std::string>();
            }
        }
    }
    return RIVERTOWN_CONFIG_PASSWORD_DEFAULT;
}
