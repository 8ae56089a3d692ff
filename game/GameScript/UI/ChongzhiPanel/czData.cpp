#include "GameScript/UI/ChongzhiPanel/czData.h"

#include <limits>

namespace {

bool ReadInt(const nlohmann::json& j, const char* key, int32_t& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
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

}  // namespace

std::optional<czData> czData::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    czData d;
    auto tit = j.find("tit");
    if (!ReadInt(j, "id", d.id) || !ReadInt(j, "num", d.num) || !ReadInt(j, "song", d.song) ||
        !ReadInt(j, "cz", d.cz) || !ReadInt(j, "state", d.state) || tit == j.end() || !tit->is_string())
        return std::nullopt;
    d.tit = tit->get<std::string>();
    return d;
}

std::optional<czItem> czItem::FromJson(const nlohmann::json& j) {
    auto arr = j.find("array");
    if (!j.is_object() || arr == j.end() || !arr->is_array()) return std::nullopt;
    czItem item;
    for (const auto& e : *arr) {
        auto d = czData::FromJson(e);
        if (!d) return std::nullopt;
        item.array.push_back(std::move(*d));
    }
    return item;
}
