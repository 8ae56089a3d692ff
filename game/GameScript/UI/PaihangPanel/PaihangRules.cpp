/*
 * Turns the ranking server's text replies into checked records, and raw values into what the
 * ranking window shows. The two list readers wrap the reply as a JSON array and accept it whole or
 * not at all: one bad record among those read makes the result empty. The other functions handle
 * single values and share no state with the readers.
 */
#include "GameScript/UI/PaihangPanel/PaihangRules.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "GameScript/ServerRequest.h"
#include "GameScript/UI/GonggaoPanel/GonggaoRules.h"
#include "engine/core/Parse.h"
#include "logger/Logger.h"

namespace paihang {

namespace {

// Reads a whole number only if it fits T, and leaves out untouched on failure. Unsigned values get
// their own branch because a number above the int64_t range would turn negative if read as signed.
// For int32_t, 3000000000 is refused, and so is 5.0, which JSON holds as a float.
template <class T>
bool ReadInt(const nlohmann::json& rec, const char* key, T& out) {
    auto it = rec.find(key);
    if (it == rec.end() || !it->is_number_integer()) return false;
    if (it->is_number_unsigned()) {
        auto v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    }
    auto v = it->get<int64_t>();
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
    out = static_cast<T>(v);
    return true;
}

// A missing key, a null or a number fails, while an empty string passes.
bool ReadText(const nlohmann::json& rec, const char* key, std::string& out) {
    auto it = rec.find(key);
    if (it == rec.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool Unreadable() {
    ServerRequest::LogFail(ServerRequest::kBadReply);
    return false;
}

}  // namespace

// An empty array gives an item with no records, which callers can tell apart from nullopt, the
// sign of an unreadable reply.
std::optional<paihangItem> ReadList(const std::string& reply) {
    auto wrapped = ServerRequest::WrapArray(reply, "array");
    if (!wrapped) return std::nullopt;
    paihangItem item;
    for (const auto& rec : (*wrapped)["array"]) {
        // Tested before the record is read, so a bad record beyond the limit does not spoil the
        // list.
        if (item.array.size() == kMaxRecords) {
            Logger::Log("> 排行条目过多，只显示前 " + std::to_string(kMaxRecords) + " 条");
            break;
        }
        paihangData d;
        if (!rec.is_object() || !ReadInt(rec, "id", d.id) || !ReadInt(rec, "qu", d.qu) ||
            !ReadInt(rec, "userid", d.userid) || !ReadText(rec, "username", d.username) ||
            !ReadInt(rec, "qian", d.qian) || !ReadInt(rec, "info", d.info) ||
            !ReadInt(rec, "shengwang", d.shengwang)) {
            Unreadable();
            return std::nullopt;
        }
        // The name comes from outside, so its length is limited here before it reaches a label.
        d.username = gonggao::CutUtf16(d.username, kNameUnits);
        item.array.push_back(std::move(d));
    }
    return item;
}

// Works like ReadList, but stops at the limit without a log entry and keeps all nine values as the
// raw text received.
std::optional<zbItem> ReadZb(const std::string& reply) {
    auto wrapped = ServerRequest::WrapArray(reply, "array");
    if (!wrapped) return std::nullopt;
    zbItem item;
    for (const auto& rec : (*wrapped)["array"]) {
        if (item.array.size() == kMaxRecords) break;
        zbData d;
        if (!rec.is_object() || !ReadText(rec, "maozi", d.maozi) || !ReadText(rec, "huzi", d.huzi) ||
            !ReadText(rec, "yaodai", d.yaodai) || !ReadText(rec, "wuqi", d.wuqi) ||
            !ReadText(rec, "jiezhi", d.jiezhi) || !ReadText(rec, "xianglian", d.xianglian) ||
            !ReadText(rec, "yupei", d.yupei) || !ReadText(rec, "yifu", d.yifu) ||
            !ReadText(rec, "head", d.head)) {
            Unreadable();
            return std::nullopt;
        }
        item.array.push_back(std::move(d));
    }
    return item;
}

// Exactly 1000000 is still written in full; 2345678 becomes "234万", with the remainder dropped.
std::string QianText(int64_t qian) {
    if (qian <= 1000000) return std::to_string(qian);
    return std::to_string(qian / 10000) + "万";
}

// Accepts only the form "pm=12", which gives 12. "pm=0", "pm=", "pm=+3" and any other key give
// nullopt, since places start at 1 and carry no sign.
std::optional<int32_t> MyPlace(std::string_view reply) {
    const size_t eq = reply.find('=');
    if (eq == std::string_view::npos || reply.substr(0, eq) != "pm") return std::nullopt;
    std::string_view num = reply.substr(eq + 1);
    if (num.empty() || num.front() == '+' || num.front() == '-') return std::nullopt;
    auto n = engine::TryParseInt<int32_t>(num);
    if (!n || *n < 1) return std::nullopt;
    return n;
}

Slot SlotOf(std::string_view val) {
    if (val.empty()) return {};
    // Only the text before the first comma counts: "1203,5" gives icon 1203. Without a comma, find
    // returns npos and substr takes the whole text.
    std::string_view id = val.substr(0, val.find(','));
    if (id == "0") return {Slot::Empty, 0};
    auto n = engine::TryParseInt<int32_t>(id);
    if (n && *n > 0 && id.front() != '+') return {Slot::Icon, *n};
    // Text that is not a positive number, such as "abc" or "-4", is shown as an empty slot instead
    // of failing.
    return {Slot::Empty, 0};
}

}  // namespace paihang
