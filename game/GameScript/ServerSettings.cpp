/*
 * Gathers five text settings from a JSON file, the environment and the command line into one
 * process-wide copy. Read walks the same table once for each source, and each pass overwrites what
 * an earlier one found, which gives the later source its priority. Apply checks the base address,
 * stores the values and hands the address to CostData. HasBase asks CostData, while HasSalts and
 * Current look at the stored copy, which stays empty until Apply has run.
 */
#include "GameScript/ServerSettings.h"

#include <array>
#include <cstdlib>

#include "Common/DataBase/ConfigContainerSettings.h"
#include "ConstSystem/CostData.h"
#include "engine/net/HttpClient.h"
#include "logger/Logger.h"

namespace {

struct Source {
    const char* jsonKey;
    const char* env;
    const char* option;
    // A pointer to member lets the same loops fill any field. A new setting needs a field in
    // Values and a row in kSources.
    std::string ServerSettings::Values::*field;
};

const std::array<Source, 5> kSources = {{
    {"serverBase", "RIVERTOWN_SERVER_BASE", "--server-base", &ServerSettings::Values::base},
    {"serverSalt1", "RIVERTOWN_SERVER_SALT1", "--server-salt1", &ServerSettings::Values::salt1},
    {"serverSalt2", "RIVERTOWN_SERVER_SALT2", "--server-salt2", &ServerSettings::Values::salt2},
    {"serverSalt3", "RIVERTOWN_SERVER_SALT3", "--server-salt3", &ServerSettings::Values::salt3},
    {"keyGamemm", "RIVERTOWN_KEY_GAMEMM", "--key-gamemm", &ServerSettings::Values::keyGamemm},
}};

ServerSettings::Values& CurrentRef() {
    // Built on first use, so it does not depend on the order in which static objects of different
    // files are initialised.
    static ServerSettings::Values values;
    return values;
}

}  // namespace

ServerSettings::Values ServerSettings::Read(const std::string& settingsFile,
                                            const std::vector<std::string>& args) {
    Values v;
    const nlohmann::json j = SettingsFile::Read(settingsFile);
    for (const auto& s : kSources) {
        auto it = j.find(s.jsonKey);
        // A missing key or a value of another type, such as a number, leaves the field empty.
        if (it != j.end() && it->is_string()) v.*s.field = it->get<std::string>();
    }
    for (const auto& s : kSources) {
        // A variable that is set but empty counts as unset and cannot blank a value from the file.
        if (const char* env = std::getenv(s.env); env != nullptr && *env != '\0') v.*s.field = env;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        for (const auto& s : kSources) {
            const std::string opt = s.option;
            if (args[i] == opt && i + 1 < args.size()) {
                // The increment consumes the value, so it is not matched as an option itself. An
                // option that comes last without a value is ignored.
                v.*s.field = args[++i];
                break;
            }
            if (args[i].starts_with(opt + "=")) {
                // "--server-base=abc" gives "abc". Nothing after the "=" sets an empty text, which
                // clears what the earlier sources gave.
                v.*s.field = args[i].substr(opt.size() + 1);
                break;
            }
        }
    }
    return v;
}

void ServerSettings::Apply(const Values& values) {
    // Works on a copy, so a refused address can be blanked while the salts and the key are kept.
    Values v = values;
    if (!v.base.empty() && !engine::HttpClient::IsAllowedUrl(v.base)) {
        // The address itself stays out of the log.
        Logger::LogWarn("> server address refused: it must be https (http only to this machine)");
        v.base.clear();
    }
    CurrentRef() = v;
    CostData::SetServerBase(v.base);
}

void ServerSettings::Load(const std::string& settingsFile, const std::vector<std::string>& args) {
    Apply(Read(settingsFile, args));
}

bool ServerSettings::HasBase() {
    return !CostData::ServerBase().empty();
}

bool ServerSettings::HasSalts() {
    const Values& v = CurrentRef();
    return !v.salt1.empty() && !v.salt2.empty() && !v.salt3.empty();
}

const ServerSettings::Values& ServerSettings::Current() {
    return CurrentRef();
}
