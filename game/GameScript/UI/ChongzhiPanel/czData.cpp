/*
 * Turns the server's JSON into product and order records, all or nothing: a missing field, a wrong
 * type or a number out of range yields nullopt, and one bad record refuses its whole list. The
 * Read helpers test a value before converting it, the record parsers combine them, and the list
 * parsers call the record parsers. Signs and ids of products are not judged here but later in
 * ProductKept.
 */
#include "GameScript/UI/ChongzhiPanel/czData.h"

#include <limits>

namespace {

bool ReadInt(const nlohmann::json& j, const char* key, int32_t& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    // The library keeps large positive numbers as unsigned, so they are compared before narrowing:
    // 3000000000 is refused instead of wrapping to a negative value.
    if (it->is_number_unsigned()) {
        auto u = it->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(u);
        return true;
    }
    auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ReadInt64(const nlohmann::json& j, const char* key, int64_t& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    if (it->is_number_unsigned()) {
        auto u = it->get<uint64_t>();
        // Above this bound a conversion to int64_t would turn the number negative.
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    out = it->get<int64_t>();
    return true;
}

bool ReadText(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::string CzCutText(const std::string& text) {
    size_t units = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The first byte of a UTF-8 character gives its length: 0xE9 shifted right by 4 is 0xE, so
        // 3 bytes.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        const size_t need = len == 4 ? 2 : 1;  // beyond the basic plane a character takes a pair
        // Stops before a character that would pass the limit or whose bytes run past the end, so
        // none is cut in half. "a银" takes 2 units and 4 bytes.
        if (units + need > kCzTextUnits || i + len > text.size()) break;
        units += need;
        i += len;
    }
    return text.substr(0, i);
}

std::optional<czData> czData::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    czData d;
    auto tit = j.find("tit");
    if (!ReadInt(j, "id", d.id) || !ReadInt(j, "num", d.num) || !ReadInt(j, "song", d.song) ||
        !ReadInt(j, "cz", d.cz) || !ReadInt(j, "state", d.state) || tit == j.end() || !tit->is_string())
        return std::nullopt;
    d.tit = CzCutText(tit->get<std::string>());
    return d;
}

std::optional<czItem> czItem::FromJson(const nlohmann::json& j) {
    // On a value that is not an object, find returns end, so it may run ahead of the type test.
    auto arr = j.find("array");
    if (!j.is_object() || arr == j.end() || !arr->is_array()) return std::nullopt;
    czItem item;
    for (const auto& e : *arr) {
        auto d = czData::FromJson(e);
        if (!d) return std::nullopt;
        // Records past the cap are dropped but still parsed, so a bad one among them refuses the
        // list too.
        if (item.array.size() < kCzMaxRecords) item.array.push_back(std::move(*d));
    }
    return item;
}

std::optional<czdanData> czdanData::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    czdanData d;
    if (!ReadInt(j, "id", d.id) || !ReadInt(j, "userid", d.userid) || !ReadInt(j, "czid", d.czid) ||
        !ReadInt(j, "ing", d.ing) || !ReadInt(j, "state", d.state) || !ReadInt64(j, "ingtime", d.ingtime) ||
        d.ingtime < 0 || !ReadText(j, "cztime", d.cztime) || !ReadText(j, "md", d.md))
        return std::nullopt;
    // Only the display time is cut; md stays whole because OrderValid compares it in full.
    d.cztime = CzCutText(d.cztime);
    return d;
}

std::optional<czdanItem> czdanItem::FromJson(const nlohmann::json& j) {
    auto arr = j.find("array");
    if (!j.is_object() || arr == j.end() || !arr->is_array()) return std::nullopt;
    czdanItem item;
    for (const auto& e : *arr) {
        auto d = czdanData::FromJson(e);
        if (!d) return std::nullopt;
        if (item.array.size() < kCzMaxRecords) item.array.push_back(std::move(*d));
    }
    return item;
}
