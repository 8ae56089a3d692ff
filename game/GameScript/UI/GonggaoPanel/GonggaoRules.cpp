/*
 * Turns server replies into checked records and puts together the requests that ask for them.
 * ReadGgList takes each record through ReadInt and ReadText, and one bad member discards the
 * records read before it. Text limits are counted in UTF-16 units while the strings stay UTF-8, so
 * counting and cutting both step through the bytes with SeqLen. Both requests take their identity
 * from RequestIdentity.
 */
#include "GameScript/UI/GonggaoPanel/GonggaoRules.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "Common/DataBase/GameDBManager.h"
#include "ConstSystem/CostData.h"
#include "GameScript/ServerRequest.h"
#include "GameScript/UserinfoManage.h"
#include "logger/Logger.h"

namespace gonggao {

namespace {

// Length of the UTF-8 sequence led by `c`; 1 for a stray byte, so a broken text still moves on.
std::size_t SeqLen(unsigned char c) {
    // Judged by the lead byte alone: 0xE4 gives 3, while a continuation byte such as 0x80 falls
    // through to 1. Bytes from 0xF8 up fail this test and get their 1 from the next line.
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

bool ReadInt(const nlohmann::json& rec, const char* key, int32_t& out) {
    auto it = rec.find(key);
    if (it == rec.end() || !it->is_number_integer()) return false;
    // Large unsigned values are compared before any signed conversion, which could turn them
    // negative and let them pass. 3000000000 is refused here.
    if (it->is_number_unsigned()) {
        auto v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ReadText(const nlohmann::json& rec, const char* key, std::size_t units, std::string& out) {
    auto it = rec.find(key);
    if (it == rec.end() || !it->is_string()) return false;
    out = CutUtf16(it->get_ref<const std::string&>(), units);
    return true;
}

}  // namespace

std::size_t Utf16Units(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = SeqLen(static_cast<unsigned char>(text[i]));
        n += len == 4 ? 2 : 1;
        i += len;
    }
    return n;
}

std::string CutUtf16(std::string_view text, std::size_t units) {
    std::size_t n = 0, i = 0;
    while (i < text.size()) {
        std::size_t len = SeqLen(static_cast<unsigned char>(text[i]));
        std::size_t u = len == 4 ? 2 : 1;
        // Tested before adding, so a two-unit character is never split: with room for 2 units, "a"
        // and an emoji would make 3, and only "a" is kept.
        if (n + u > units) break;
        n += u;
        i += len;
    }
    // A lead byte at the very end can announce more bytes than are left, which carries i past the
    // text.
    if (i > text.size()) i = text.size();
    return std::string(text.substr(0, i));
}

std::optional<ggItem> ReadGgList(const std::string& reply) {
    auto wrapped = ServerRequest::WrapArray(reply, "gg");
    if (!wrapped) return std::nullopt;
    const nlohmann::json& list = (*wrapped)["gg"];
    ggItem item;
    for (const auto& rec : list) {
        // Checked before the record is read, so a malformed record beyond the limit doesn't spoil
        // the reply.
        if (item.gg.size() == kMaxRecords) {
            Logger::Log("> 列表条目过多，只显示前 " + std::to_string(kMaxRecords) + " 条");
            break;
        }
        ggData d;
        if (!rec.is_object() || !ReadInt(rec, "id", d.id) || !ReadInt(rec, "qu", d.qu) ||
            !ReadText(rec, "tit", kTitleUnits, d.tit) || !ReadText(rec, "desc", kBodyUnits, d.desc) ||
            !ReadInt(rec, "hg", d.hg)) {
            ServerRequest::LogFail(ServerRequest::kBadReply);
            return std::nullopt;
        }
        item.gg.push_back(std::move(d));
    }
    return item;
}

std::string DescText(std::string_view desc) {
    std::string out(desc);
    for (char& c : out)
        if (c == '#') c = '\n';
    return out;
}

float RowHeight(int32_t hg, float templateHeight) {
    return hg >= 1 && hg <= 4096 ? static_cast<float>(hg) : templateHeight;
}

Letter CheckLetter(std::string_view con) {
    std::size_t n = Utf16Units(con);
    if (n == 0) return Letter::Empty;
    // At most 99 units pass. Fifty emoji already count 100 and are too long.
    if (n >= 100) return Letter::TooLong;
    return Letter::Send;
}

Identity RequestIdentity() {
    if (GameDBManager::Instance().LastLoadResult != GameDBLoadResult::Loaded) return {};
    return {UserinfoManage::UserquGet(), UserinfoManage::UseridGet()};
}

std::shared_ptr<engine::HttpRequest> PostBugUp(const std::string& con) {
    Identity id = RequestIdentity();
    engine::Form form = {
        {"qu", std::to_string(id.qu)},
        {"userid", std::to_string(id.userid)},
        {"con", con},
    };
    return ServerRequest::Post(CostData::SERVER_Other() + "BugUp", form);
}

std::shared_ptr<engine::HttpRequest> PostList(const std::string& action) {
    Identity id = RequestIdentity();
    engine::Form form = {
        {"qu", std::to_string(id.qu)},
        {"userid", std::to_string(id.userid)},
    };
    return ServerRequest::Post(CostData::SERVER_Other() + action, form);
}

}  // namespace gonggao
