#pragma once
// Key/value preferences: int, float and text, kept in <persistentDataPath>/PlayerPrefs.json. Every change is
// written at once, atomically (a temporary file renamed into place), so nothing is lost at a crash. A
// file that cannot be read or holds no JSON object is logged, moved aside to
// PlayerPrefs.json.damaged-<yyyyMMddTHHmmss> (with "-2", "-3", ... when that name is taken) and the
// preferences start empty. A key holds one type; reading it as another type gives the default.
#include <cstdint>
#include <string>

namespace engine {

class PlayerPrefs {
  public:
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetInt(const std::string& key, int32_t value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file (changes are written anyway; kept for game code that calls it).
    static void Save();
    // Forgets what is in memory; the next access reads the file again (tests, restarts). Also happens
    // by itself when the persistent folder changes.
    static void Reload();
};

}  // namespace engine
