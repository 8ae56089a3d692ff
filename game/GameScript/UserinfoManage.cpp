/*
 * Keeps the player's account row and builds the hashes that go with server requests. The getters
 * and setters go through GetUserinfoDb, which creates the row on first use. IEUserRegist asks the
 * server for an account and stores the ids it returns. MdUp, MdState and MdLq then hash the stored
 * userid with salts from ServerSettings and the caller's values, so they belong after
 * registration.
 */
#include "GameScript/UserinfoManage.h"

#include <openssl/evp.h>

#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoList.h"
#include "ConstSystem/CostData.h"
#include "GameEngine/GameManage.h"
#include "GameScript/ServerSettings.h"
#include "GameScript/ServerRequest.h"
#include "engine/app/Application.h"
#include "logger/Logger.h"
#include "engine/core/Parse.h"

namespace {

// The account is a single row, and GetUserinfoDb reaches it by this key.
constexpr int32_t kUserinfoKey = 1;

std::string NowText() {
    return std::to_string(GameManage::GetTimeNow());
}

// The first `count` characters of a UTF-8 text (a broken sequence counts as one character per byte).
std::string FirstChars(const std::string& s, std::size_t count) {
    std::size_t i = 0;
    // Counts characters, not bytes, so the cut does not split a valid one: the first 4 of a text
    // in three-byte characters are 12 bytes. A shorter text comes back whole.
    for (std::size_t n = 0; n < count && i < s.size(); ++n) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xE4 >> 4 is 14, so three bytes. A byte that fits no
        // pattern, such as a stray continuation byte, counts as one.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the text counts as one byte, which keeps the loop below
        // from reading past the end.
        if (i + len > s.size()) len = 1;
        for (std::size_t k = 1; k < len; ++k) {
            // A following byte must have 10 as its top two bits. If one does not, the step shrinks
            // to one byte and the scan goes on right after the lead byte.
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                len = 1;
                break;
            }
        }
        i += len;
    }
    return s.substr(0, i);
}

// Decimal digits only, within the 32-bit range.
std::optional<int32_t> ParseId(const std::string& s) {
    // Signs, spaces and empty text are turned away before parsing, so "-5" and "12a" give no id.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return engine::TryParseInt<int32_t>(s);
}

}  // namespace

std::shared_ptr<TableUserinfoData> UserinfoManage::GetUserinfoDb() {
    // These values are for a new row; an existing one keeps what it has, including its
    // regiter_time.
    return TableUserinfoList::GetOrCreate(kUserinfoKey, [](TableUserinfoData& db) {
        db.id = kUserinfoKey;
        db.nandu = 0;
        db.regiter_time = NowText();
        db.guaji_time = NowText();
    });
}

int32_t UserinfoManage::UserquGet() {
    return GetUserinfoDb()->qu;
}
int32_t UserinfoManage::UseridGet() {
    return GetUserinfoDb()->userid;
}
std::string UserinfoManage::UsernameGet() {
    return GetUserinfoDb()->username;
}

std::string UserinfoManage::Uuid() {
    return engine::SystemInfo::deviceUniqueIdentifier();
}

int32_t UserinfoManage::NanduGet() {
    return GetUserinfoDb()->nandu;
}

void UserinfoManage::NanduSet(int32_t val) {
    auto db = GetUserinfoDb();
    db->nandu = val;
    db->SaveData();
}

std::string UserinfoManage::NianhaoGet() {
    switch (NanduGet()) {
        case 1:
            return CostData::NIANHAO_1;
        case 2:
            return CostData::NIANHAO_2;
        case 3:
            return CostData::NIANHAO_3;
        // Values outside 1 to 3, among them the 0 of a new row, give an empty text.
        default:
            return "";
    }
}

void UserinfoManage::AdsOtherAdd() {
    auto db = GetUserinfoDb();
    db->adsother = db->adsother + 1;
    db->SaveData();
}

void UserinfoManage::AdsSpeedAdd() {
    auto db = GetUserinfoDb();
    db->adsspeed = db->adsspeed + 1;
    db->SaveData();
}

void UserinfoManage::AdsMatouAdd() {
    auto db = GetUserinfoDb();
    db->adsmatou = db->adsmatou + 1;
    db->SaveData();
}

void UserinfoManage::PlayNo(int32_t isp) {
    auto db = GetUserinfoDb();
    db->play = isp;
    db->SaveData();
}

int32_t UserinfoManage::IsPlay() {
    return GetUserinfoDb()->play;
}

void UserinfoManage::ClearData() {
    auto db = GetUserinfoDb();
    // A reset touches nandu and guaji_time alone. The userid, qu, name and ad counts stay, so the
    // player keeps the account.
    db->nandu = 0;
    db->guaji_time = NowText();
    db->SaveData();
    Logger::Log(">重置游戏：UserinfoData ClearData");
}

std::string UserinfoManage::Md5Check(const std::string& input) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int len = 0;
    // EVP_Digest reports the length through len: 16 bytes for MD5, so the result is 32 hex digits.
    // A failure throws, since an empty text would otherwise pass for a hash.
    if (EVP_Digest(input.data(), input.size(), digest.data(), &len, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 is not available");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        // The high half comes first, so the byte 0x3f becomes "3f".
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

std::string UserinfoManage::MdUp(int32_t czid, int64_t ingtime) {
    const auto& s = ServerSettings::Current();
    // The parts are joined without separators, and the hash depends on their exact order. Whoever
    // checks it must join them the same way, so a change here has to be made on both sides.
    return Md5Check(std::to_string(UseridGet()) + s.salt1 + std::to_string(czid) + std::to_string(ingtime));
}

std::string UserinfoManage::MdState(int32_t czid, int32_t ing, int32_t state, int64_t sjc) {
    const auto& s = ServerSettings::Current();
    // Starts like MdUp, then puts salt2 where MdLq puts salt3, so with different salts the two
    // kinds of request hash different texts for the same czid.
    return Md5Check(std::to_string(UseridGet()) + s.salt1 + std::to_string(czid) + s.salt2 +
                    std::to_string(ing) + std::to_string(state) + std::to_string(sjc));
}

std::string UserinfoManage::MdLq(int32_t czid, int64_t ingtime) {
    const auto& s = ServerSettings::Current();
    // The device id goes in last, which ties the hash to this device; it is the same id that
    // IEUserRegist sends.
    return Md5Check(std::to_string(UseridGet()) + s.salt1 + std::to_string(czid) + s.salt3 +
                    std::to_string(ingtime) + Uuid());
}

const std::string& UserinfoManage::KeyGamemm() {
    return ServerSettings::Current().keyGamemm;
}

std::string UserinfoManage::PaihangName() {
    auto db = GetUserinfoDb();
    std::string name = db->username;
    if (!name.empty()) return name;
    // Without a name, the fixed prefix takes the first four characters of the stored uuid:
    // "a1b2c3d4" adds "a1b2". An empty uuid leaves the prefix by itself.
    return "新东家" + FirstChars(db->uuid, 4);
}

engine::Routine UserinfoManage::IEUserRegist(int32_t qusel, std::shared_ptr<bool> registered) {
    // Read once before the request, so the id stored at the end is the one that was sent.
    std::string uuid = Uuid();
    Logger::Log("> Login creat new db: qu=" + std::to_string(qusel));
    auto req = ServerRequest::Post(CostData::SERVER_Login() + "Zhuce",
                                   {{"qu", std::to_string(qusel)}, {"uuid", uuid}});
    co_await req;
    // Each early exit from here on leaves the row and the registered flag untouched, so the caller
    // sees a failure as a flag that did not turn true.
    if (!req->ok()) {
        ServerRequest::LogFail(req->error());
        co_return;
    }
    const std::string reply = req->text();
    if (reply == "rsb") {
        Logger::Log(">>> zhuce fail");
        co_return;
    }
    std::size_t comma = reply.find(',');
    if (comma == std::string::npos) co_return;
    Logger::Log("> 注册：" + reply);
    // The reply is read as userid,qu, and anything after a second comma is ignored. For "1024,3,x"
    // the commas are at 4 and 6, so qu is the one character at 5.
    std::size_t next = reply.find(',', comma + 1);
    auto userid = ParseId(reply.substr(0, comma));
    auto qu =
        ParseId(reply.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1));
    // Both numbers must parse before the row is touched, so a half-readable reply stores nothing.
    if (!userid || !qu) co_return;
    auto db = GetUserinfoDb();
    db->userid = *userid;
    db->qu = *qu;
    db->uuid = uuid;
    db->SaveData();
    // Raised after the save, so a caller that sees true finds the new ids in the row. The pointer
    // may be null when the caller does not need the result.
    if (registered) *registered = true;
}
