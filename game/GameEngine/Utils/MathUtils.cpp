/*
 * Turns text into numbers, vectors and rotations, and holds two small geometry helpers. ToVector3
 * and ToQuaternion both let Parts strip the brackets and split the text, check the number of
 * parts, and pass each part to ParseFloat. A wrong number of parts is logged and gives a neutral
 * value, while a malformed number throws.
 */
#include "GameEngine/Utils/MathUtils.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "logger/Logger.h"
#include "engine/core/Parse.h"

namespace {

// Trims the brackets and splits at ",", "，", "#" and "|".
std::vector<std::string> Parts(std::string_view text, std::string& trimmed) {
    while (!text.empty() && (text.front() == '[' || text.front() == '{')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ']' || text.back() == '}')) text.remove_suffix(1);
    // Handed back separately so that the callers can show the unsplit text in their error log.
    trimmed = std::string(text);
    // Starts with one empty part, so n separators give n + 1 parts: "1,,2" gives three, the middle
    // one empty, and an empty text gives one.
    std::vector<std::string> parts(1);
    constexpr std::string_view kWideComma = "，";
    for (size_t i = 0; i < text.size();) {
        // The wide comma takes several bytes in UTF-8, so it is compared as a string and skipped
        // as a whole.
        if (text.substr(i).starts_with(kWideComma)) {
            parts.emplace_back();
            i += kWideComma.size();
        } else if (text[i] == ',' || text[i] == '#' || text[i] == '|') {
            parts.emplace_back();
            ++i;
        } else {
            parts.back() += text[i++];
        }
    }
    return parts;
}

}  // namespace

// Vector texts may carry the "f" of float literals ("1.5f").
float MathUtils::ParseFloat(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != 'f') s += c;
    return engine::ParseFloat(s);
}

int MathUtils::ParseInt(std::string_view text) {
    return engine::ParseInt<int>(text);
}

engine::Vector3 MathUtils::ToVector3(std::string_view text) {
    std::string trimmed;
    auto p = Parts(text, trimmed);
    // "[1.5f,0,-2]" splits into "1.5f", "0" and "-2" and gives (1.5, 0, -2).
    if (p.size() == 3) return {ParseFloat(p[0]), ParseFloat(p[1]), ParseFloat(p[2])};
    Logger::LogErrorFormat(">>>>Vector string {0} is invalid!", trimmed);
    return engine::Vector3::zero();
}

engine::Quaternion MathUtils::ToQuaternion(std::string_view text) {
    std::string trimmed;
    auto p = Parts(text, trimmed);
    if (p.size() == 4) return {ParseFloat(p[0]), ParseFloat(p[1]), ParseFloat(p[2]), ParseFloat(p[3])};
    Logger::LogErrorFormat(">>>>Quaternion string {0} is invalid!", trimmed);
    return engine::Quaternion::identity();
}

float MathUtils::FlatDistance(engine::Vector3 from, engine::Vector3 to) {
    // The height difference is ignored: from (0, 10, 0) to (3, 0, 4) the result is 5.
    float dx = to.x - from.x, dz = to.z - from.z;
    return std::sqrt(dx * dx + dz * dz);
}

float MathUtils::DegreesToRadians(float degrees) {
    return degrees * 3.14159265358979f / 180.0f;
}
