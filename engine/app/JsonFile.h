#pragma once
// Reading a small JSON file that holds one object (preferences, settings) without ever throwing: a file
// that is missing, cannot be read (a folder, no permission) or holds something else than a JSON object
// is reported by its state, and the caller goes on with its defaults.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

enum class JsonFileState { Missing, Read, Unreadable, NotAnObject };

struct JsonFileRead {
    JsonFileState state = JsonFileState::Missing;
    // The object when Read, else an empty object.
    nlohmann::json value = nlohmann::json::object();
    // Why an unreadable file could not be read. Never any of the file's contents, which may be secret.
    std::string reason;
};

JsonFileRead ReadJsonObjectFile(const std::filesystem::path& file);

}  // namespace engine
