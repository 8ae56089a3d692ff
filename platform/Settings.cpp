/*
 * Builds a SettingsValues out of text from several sources. The kEntries table pairs each option
 * suffix with a parser that writes its field, and JsonKey, EnvName and Option derive the three
 * spellings from that suffix. Read starts from the defaults and applies file, environment and
 * arguments in that order, so a later valid value overwrites an earlier one and an invalid one
 * changes nothing. Load stores the result in the single copy that Current hands out.
 */
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/app/JsonFile.h"
#include "engine/core/Debug.h"

namespace platform {
namespace {

using Apply = bool (*)(SettingsValues&, const std::string&);

// One setting. Its apply function returns false for text it refuses and must then leave the values
// untouched, since ApplyOne reports that the earlier value is kept.
struct Entry {
    const char* name;  // "account-query": option suffix; the key and the variable derive from it
    bool secret;
    Apply apply;
};

std::optional<int64_t> ParseInt(const std::string& text, int64_t min, int64_t max) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // The whole text must be a number within the bounds: "12x" and "1.5" stop before the end, and
    // a number too large for 64 bits sets ec.
    if (ec != std::errc() || p != end || text.empty() || v < min || v > max) return std::nullopt;
    return v;
}

// Seconds from 0 to an hour.
std::optional<double> ParseSeconds(const std::string& text) {
    // Without this check empty text would pass as 0 seconds, because strtod then consumes nothing
    // and leaves end on the terminator.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Text left over, as in "1.5s", is refused. NaN needs the isfinite test, since it compares
    // false against both bounds.
    if (*end != '\0' || !std::isfinite(v) || v < 0 || v > 3600) return std::nullopt;
    return v;
}

bool Alnum(const std::string& text, bool lowerOnly) {
    if (text.empty()) return false;
    // The unsigned type matters: isalnum and isupper are undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    for (unsigned char c : text) {
        if (!std::isalnum(c)) return false;
        if (lowerOnly && std::isupper(c)) return false;
    }
    return true;
}

bool SetText(std::string& field, const std::string& v) {
    if (v.empty()) return false;
    field = v;
    return true;
}

bool SetSeconds(double& field, const std::string& v) {
    auto s = ParseSeconds(v);
    if (s) field = *s;
    return s.has_value();
}

// The field records failure, so "ok" stores false and "fail" stores true. Other words, including
// "OK", are refused.
bool SetFails(bool& field, const std::string& v) {
    if (v != "ok" && v != "fail") return false;
    field = v == "fail";
    return true;
}

// Read walks this table for each source, so a new setting needs a field in SettingsValues and one
// row here.
const Entry kEntries[] = {
    {"client-id", true,
     [](SettingsValues& s, const std::string& v) { return Alnum(v, true) && SetText(s.clientId, v); }},
    {"client-token", true,
     [](SettingsValues& s, const std::string& v) { return Alnum(v, false) && SetText(s.clientToken, v); }},
    {"media-id", true,
     [](SettingsValues& s, const std::string& v) {
         auto n = ParseInt(v, 1, INT64_MAX);
         if (n) s.mediaId = *n;
         return n.has_value();
     }},
    {"media-name", false, [](SettingsValues& s, const std::string& v) { return SetText(s.mediaName, v); }},
    {"media-key", true,
     [](SettingsValues& s, const std::string& v) { return Alnum(v, false) && SetText(s.mediaKey, v); }},
    {"channel", true, [](SettingsValues& s, const std::string& v) { return SetText(s.channel, v); }},
    {"ad-space-id", true,
     [](SettingsValues& s, const std::string& v) {
         // The upper bound makes the narrowing cast below lossless.
         auto n = ParseInt(v, 1, INT32_MAX);
         if (n) s.adSpaceId = static_cast<int32_t>(*n);
         return n.has_value();
     }},
    {"account-query", false,
     [](SettingsValues& s, const std::string& v) { return SetFails(s.accountQueryFails, v); }},
    {"account-query-error", false,
     [](SettingsValues& s, const std::string& v) { return SetText(s.accountQueryError, v); }},
    {"login", false,
     [](SettingsValues& s, const std::string& v) {
         if (v == "success")
             s.login = LoginOutcome::Success;
         else if (v == "cancel")
             s.login = LoginOutcome::Cancel;
         else if (v == "fail")
             s.login = LoginOutcome::Fail;
         else
             return false;
         return true;
     }},
    {"login-error", false, [](SettingsValues& s, const std::string& v) { return SetText(s.loginError, v); }},
    {"account-union-id", false,
     [](SettingsValues& s, const std::string& v) { return SetText(s.accountUnionId, v); }},
    {"account-name", false,
     [](SettingsValues& s, const std::string& v) { return SetText(s.accountName, v); }},
    {"account-delay", false,
     [](SettingsValues& s, const std::string& v) { return SetSeconds(s.accountDelay, v); }},
    {"compliance-code", false,
     [](SettingsValues& s, const std::string& v) {
         if (v == "none") {
             s.complianceAnswers = false;
             return true;
         }
         auto n = ParseInt(v, INT32_MIN, INT32_MAX);
         if (!n) return false;
         s.complianceAnswers = true;
         s.complianceCode = static_cast<int32_t>(*n);
         return true;
     }},
    {"compliance-message", false,
     [](SettingsValues& s, const std::string& v) {
         // Empty text is accepted here, unlike in the SetText rows, because a blank message is
         // valid and is also the default.
         s.complianceMessage = v;
         return true;
     }},
    {"compliance-delay", false,
     [](SettingsValues& s, const std::string& v) { return SetSeconds(s.complianceDelay, v); }},
    {"age-range", false,
     [](SettingsValues& s, const std::string& v) {
         auto n = ParseInt(v, -1, 200);
         if (n) s.ageRange = static_cast<int32_t>(*n);
         return n.has_value();
     }},
    {"age-range-delay", false,
     [](SettingsValues& s, const std::string& v) { return SetSeconds(s.ageRangeDelay, v); }},
    {"ads-init", false, [](SettingsValues& s, const std::string& v) { return SetFails(s.adsInitFails, v); }},
    {"ads-init-delay", false,
     [](SettingsValues& s, const std::string& v) { return SetSeconds(s.adsInitDelay, v); }},
    {"video-load", false,
     [](SettingsValues& s, const std::string& v) { return SetFails(s.videoLoadFails, v); }},
    {"video-load-error-code", false,
     [](SettingsValues& s, const std::string& v) {
         auto n = ParseInt(v, INT32_MIN, INT32_MAX);
         if (n) s.videoLoadErrorCode = static_cast<int32_t>(*n);
         return n.has_value();
     }},
    {"video-load-error", false,
     [](SettingsValues& s, const std::string& v) { return SetText(s.videoLoadError, v); }},
    {"video-load-delay", false,
     [](SettingsValues& s, const std::string& v) { return SetSeconds(s.videoLoadDelay, v); }},
    {"video-countdown", false,
     [](SettingsValues& s, const std::string& v) {
         // A countdown of 0 would complete a video nobody saw.
         auto n = ParseSeconds(v);
         // ParseSeconds already caps the value at 3600, so the accepted range is 1 to 3600
         // seconds.
         if (!n || *n < 1) return false;
         s.videoCountdown = *n;
         return true;
     }},
};

// Drops each dash and capitalises the letter after it; upper starts true so that the first letter
// is capitalised too. "ads-init-delay" becomes "platformAdsInitDelay".
std::string JsonKey(const char* name) {
    std::string out = "platform";
    bool upper = true;
    for (const char* c = name; *c; ++c) {
        if (*c == '-') {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return out;
}

// "ads-init-delay" becomes "RIVERTOWN_PLATFORM_ADS_INIT_DELAY".
std::string EnvName(const char* name) {
    std::string out = "RIVERTOWN_PLATFORM_";
    for (const char* c = name; *c; ++c)
        out += *c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return out;
}

std::string Option(const char* name) {
    return std::string("--platform-") + name;
}

void ApplyOne(SettingsValues& v, const Entry& e, const std::string& text, const char* source) {
    if (e.apply(v, text)) return;
    // The value stays out of the log: it may be a secret.
    engine::Debug::LogWarning(std::string("platform setting \"") + e.name + "\" from " + source +
                              " is not valid; keeping the earlier value");
}

// Created with the defaults on first use, so Current works before Load has run.
SettingsValues& CurrentRef() {
    static SettingsValues values;
    return values;
}

}  // namespace

bool Settings::IsOption(const std::string& arg) {
    // 11 is the length of "--platform-", so the bare prefix with no name after it does not count
    // as an option.
    return arg.starts_with("--platform-") && arg.size() > 11;
}

SettingsValues Settings::Read(const std::string& settingsFile, const std::vector<std::string>& args) {
    SettingsValues v;
    if (!settingsFile.empty()) {
        // The shared reader never throws: a folder or an unreadable file in its place is only a warning.
        const engine::JsonFileRead file = engine::ReadJsonObjectFile(settingsFile);
        if (file.state == engine::JsonFileState::Read) {
            const nlohmann::json& j = file.value;
            for (const Entry& e : kEntries) {
                auto it = j.find(JsonKey(e.name));
                if (it == j.end()) continue;
                // Numbers are turned back into text so that they meet the same checks as the other
                // sources: 0.5 arrives as "0.5". Other JSON types are passed as empty text, which
                // the number, delay and choice parsers refuse.
                if (it->is_string())
                    ApplyOne(v, e, it->get<std::string>(), "settings.json");
                else if (it->is_number())
                    ApplyOne(v, e, it->dump(), "settings.json");
                else
                    ApplyOne(v, e, "", "settings.json");
            }
        } else if (file.state == engine::JsonFileState::NotAnObject) {
            engine::Debug::LogWarning("settings.json is not a JSON object; platform settings skipped");
        } else if (file.state == engine::JsonFileState::Unreadable) {
            engine::Debug::LogWarning("settings.json cannot be read (" + file.reason +
                                      "); platform settings skipped");
        }
    }
    for (const Entry& e : kEntries) {
        // A variable that is set but empty counts as unset and gives no warning.
        if (const char* env = std::getenv(EnvName(e.name).c_str()); env != nullptr && *env != '\0')
            ApplyOne(v, e, env, "the environment");
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!IsOption(a)) continue;
        const Entry* found = nullptr;
        std::string value;
        bool hasValue = false;
        for (const Entry& e : kEntries) {
            const std::string opt = Option(e.name);
            if (a == opt) {
                found = &e;
                if (i + 1 < args.size()) {
                    // Advancing i consumes the value, so the outer loop does not look at it again.
                    // With "--platform-login" followed by "cancel", the next round starts after
                    // "cancel".
                    value = args[++i];
                    hasValue = true;
                }
                break;
            }
            // The "=" is part of the match, so "--platform-login-error=x" is not taken for "login"
            // with a value.
            if (a.starts_with(opt + "=")) {
                found = &e;
                // Skips the "=" as well. "--platform-login=" therefore has a value, an empty one,
                // and the parser refuses it instead of the missing-value warning appearing.
                value = a.substr(opt.size() + 1);
                hasValue = true;
                break;
            }
        }
        if (!found) {
            // Cut at the "=" to keep the value out of the log. Without one, find returns npos and
            // the whole argument is printed.
            engine::Debug::LogWarning("unknown platform option " + a.substr(0, a.find('=')));
        } else if (!hasValue) {
            engine::Debug::LogWarning(Option(found->name) + " needs a value");
        } else {
            ApplyOne(v, *found, value, "the command line");
        }
    }
    return v;
}

void Settings::Load(const std::string& settingsFile, const std::vector<std::string>& args) {
    // Replaces all the current values, including those given to Set earlier.
    Set(Read(settingsFile, args));
}

const SettingsValues& Settings::Current() {
    return CurrentRef();
}

void Settings::Set(const SettingsValues& values) {
    // Assigns into the existing object, so a reference obtained from Current stays valid and shows
    // the new values.
    CurrentRef() = values;
}

}  // namespace platform
