/*
 * Reads the whole file into memory, then parses it, and turns each way of failing into a state
 * instead of an exception. The result starts as Missing with an empty object, so an early return
 * needs to set only what differs.
 */
#include "engine/app/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

JsonFileRead ReadJsonObjectFile(const std::filesystem::path& file) {
    JsonFileRead out;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return out;
    std::string text;
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            out.state = JsonFileState::Unreadable;
            // errno is read at once, before another call can change it.
            out.reason = std::strerror(errno);
            return out;
        }
        // A folder opens but fails at the first read, which the stream reports by throwing.
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            out.state = JsonFileState::Unreadable;
            out.reason = "read error";
            return out;
        }
    } catch (const std::exception& e) {
        out.state = JsonFileState::Unreadable;
        out.reason = e.what();
        return out;
    }
    // Without exceptions a broken text parses to a discarded value, which is no object either. So
    // an empty file, "{" and "[1]" all end as NotAnObject.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) {
        out.state = JsonFileState::NotAnObject;
        return out;
    }
    out.state = JsonFileState::Read;
    out.value = std::move(parsed);
    return out;
}

}  // namespace engine
