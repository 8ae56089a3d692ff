/*
 * Holds the preferences as one JSON object in memory and writes the whole object out after a
 * change. Every access goes through Values(), which loads the file at first use, after Reload() or
 * when the persistent folder has changed. The getters look up through Get() and check the stored
 * type; the setters change the object and then call Write().
 */
#include "engine/app/PlayerPrefs.h"

#include <ctime>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/JsonFile.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// The folder is the one the values were read from; a different current folder makes them stale.
struct State {
    bool loaded = false;
    std::string folder;
    nlohmann::json values = nlohmann::json::object();
};

State& S() {
    static State s;
    return s;
}

fs::path FilePath() {
    return fs::path(S().folder) / "PlayerPrefs.json";
}

// Where a damaged file goes: its name with the time it was found, and a counter when that exists too,
// so that no earlier set-aside copy is overwritten.
fs::path SetAsideName() {
    const std::time_t now = static_cast<std::time_t>(Time::UnixNow());
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &tm);
    const std::string base = FilePath().string() + ".damaged-" + stamp;
    fs::path name = base;
    std::error_code ec;
    // symlink_status looks at the name itself, so a dangling link also counts as taken. The first
    // name has no counter, hence the start at 2.
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n) name = base + "-" + std::to_string(n);
    return name;
}

nlohmann::json& Values() {
    State& s = S();
    std::string folder = Application::persistentDataPath();
    // The folder is asked for at each access, so switching it needs no call to Reload().
    if (s.loaded && folder == s.folder) return s.values;
    s.loaded = true;
    s.folder = folder;
    s.values = nlohmann::json::object();
    JsonFileRead file = ReadJsonObjectFile(FilePath());
    if (file.state == JsonFileState::Read) {
        s.values = std::move(file.value);
    } else if (file.state != JsonFileState::Missing) {
        const fs::path aside = SetAsideName();
        std::error_code ec;
        // The file is moved away before anything is written, so that the next Write() does not
        // replace the damaged text. If the move fails, the message leaves out the new name.
        fs::rename(FilePath(), aside, ec);
        Debug::LogError("preferences file " + FilePath().string() + " is damaged" +
                        (file.reason.empty() ? "" : " (" + file.reason + ")") + "; starting empty" +
                        (ec ? "" : ", the old one kept as " + aside.filename().string()));
    }
    return s.values;
}

void Write() {
    // Values() may load here, so a Save() before any other access writes back what the file held
    // and not an empty object.
    nlohmann::json& v = Values();
    // A text that is not UTF-8 must not make every later write throw; its bad bytes become U+FFFD.
    std::string text = v.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    try {
        engine::WriteFileAtomically(FilePath(), text);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("cannot write preferences: ") + e.what());
    }
}

// The pointer leads into the live object and holds only until the next change or load, so the
// callers copy the value at once.
const nlohmann::json* Get(const std::string& key) {
    nlohmann::json& v = Values();
    auto it = v.find(key);
    return it == v.end() ? nullptr : &*it;
}
}  // namespace

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    const nlohmann::json* j = Get(key);
    if (!j || !j->is_number_integer()) return defaultValue;
    // Read as 64 bits before the range check: a stored 3000000000 gives the default instead of a
    // cut number.
    int64_t v = j->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return defaultValue;
    return static_cast<int32_t>(v);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const nlohmann::json* j = Get(key);
    return j && j->is_number_float() ? static_cast<float>(j->get<double>()) : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const nlohmann::json* j = Get(key);
    return j && j->is_string() ? j->get<std::string>() : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    Values()[key] = value;
    Write();
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    // A whole number is still written with its fraction, 2 as 2.0, so it reads back as a float and
    // GetFloat accepts it.
    Values()[key] = static_cast<double>(value);
    Write();
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Write();
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Get(key) != nullptr;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    // Removing a key that is not there leaves the file untouched.
    if (Values().erase(key) > 0) Write();
}

void PlayerPrefs::DeleteAll() {
    Values() = nlohmann::json::object();
    Write();
}

void PlayerPrefs::Save() {
    Write();
}

void PlayerPrefs::Reload() {
    // The old values stay in memory until the next access replaces them.
    S().loaded = false;
}

}  // namespace engine
