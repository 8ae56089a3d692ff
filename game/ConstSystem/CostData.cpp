/*
 * Supplies the text, address and price rules behind CostData. Endpoint getters join the stored
 * server base to fixed module paths, so SetServerBase must run before their results are usable.
 * The price functions pick a band by comparing against ascending or descending limits, which makes
 * the order of the tests part of the rule. The remaining functions read and write login
 * preferences, including one text of switches that is parsed again on each lookup.
 */
#include "ConstSystem/CostData.h"

#include <utility>

#include "GameScript/UI/PlayerManage.h"
#include "engine/app/PlayerPrefs.h"

namespace {
// The function-local static is built on the first call, so the base can be used whatever the
// initialisation order of other statics.
std::string& ServerBaseRef() {
    // Set from the server settings; empty until then, so that no request leaves.
    static std::string base;
    return base;
}
}  // namespace

const std::array<std::string, 36> CostData::TIPSLIST = {
    "集市每逢单数日为开市时间，以五的倍数为交易单位。",
    "起步太难，建议去借贷一资金吧！",
    "多做公益事业，造福苍生，可以赚取声望值",
    "升级住房，可以提高人口容纳量",
    "离线5分钟，可以自动产生收益",
    "自己干活太累，何不雇佣劳力？",
    "花钱如流水，每天30日为发工钱的日子",
    "扣压工钱，会影响自己的声望",
    "精打细算，每一笔帐都在帐目中存底",
    "建造高级的产业更赚钱",
    "贷款10个月后提前还款可以获得声望值奖励",
    "欠工钱太久，他们会罢工不干活",
    "有钱也别浪，不要急于建造多种产业",
    "植树造林可以有效减少野猪的破坏",
    "种植树木可以防御野猪搞破坏",
    "修建桥梁可以缩短船舶返航时间",
    "修建祠堂可以降低农田赋税",
    "修建凉亭可以降低雇佣金",
    "修建功德碑可以降低码头赋税",
    "修建牌坊可以降低集市的税收",
    "外出经商可以换取更多希有商品",
    "外出经商赚取中间商差价",
    "修建大河堤坝减少水患",
    "升级马队可以获得更多声望奖励",
    "马队出售商品不限制数量",
    "马队双倍出售可以声望和金钱双倍收益",
    "捕杀野猪还可以卖个好价钱",
    "享受两年田地免赋税政策",
    "集市出售数量高于20个时会压低价格",
    "部分商品在其它城市能卖个更好的价钱",
    "码头交易成功后可获得银两",
    "排行榜中可以显示您的装备了",
    "摇钱树可以每天领取奖励",
    "升级摇钱树可以免费领取更多铜钱或银子",
    "报恩塔可以每天增收产量",
    "升级报恩塔等级可以提高增收产量",
};

// Drops every trailing slash, since the endpoint paths begin with one: "host//" is stored as
// "host".
void CostData::SetServerBase(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    ServerBaseRef() = std::move(base);
}
const std::string& CostData::ServerBase() {
    return ServerBaseRef();
}

std::string CostData::SERVER_Time() {
    return ServerBase() + "/indexqlt.php?m=TimeApi&a=getTime";
}
// The address ends in an open "a=", so the caller has to append the action.
std::string CostData::SERVER_Login() {
    return ServerBase() + "/indexqlt.php?m=QLTTapLogin&a=";
}
std::string CostData::SERVER_PAIHANG() {
    return ServerBase() + "/indexqlt.php?m=QLTPaihang&a=";
}
std::string CostData::SERVER_Other() {
    return ServerBase() + "/indexqlt.php?m=QLTOther&a=";
}
std::string CostData::SERVER_Czd() {
    return ServerBase() + "/indexqlt.php?m=QLTCzd&a=";
}

// The first limit is exclusive and the later ones inclusive: 4 plots give 500, 5 give 1000, 20
// give 3000 and 21 give 5000.
int32_t CostData::TiandiCose(int32_t tdid) {
    if (tdid < 5) return 500;
    if (tdid <= 10) return 1000;  // 10 owned plots fall in the "5 to 10" band, like the later upper bounds
    if (tdid <= 20) return 3000;
    if (tdid <= 30) return 5000;
    if (tdid <= 40) return 8000;
    return 10000;
}

// Each limit belongs to the dearer band: a capacity of 99 costs 100, while 100 costs 200.
int32_t CostData::CANGKU_ADD_COST() {
    const int32_t cangku = PlayerManage::Cangku;
    if (cangku < 100) return 100;
    if (cangku < 200) return 200;
    if (cangku < 300) return 300;
    return 500;
}

// Here num only selects the factor and is not multiplied in: 21 goods at price 100 return 90, and
// 20 goods return 100.
int32_t CostData::JISHI_NumAndPrice(int32_t num, int32_t price) {
    float factor = 1.0f;
    if (num >= 120) {
        factor = 0.6f;
    } else if (num >= 80) {
        factor = 0.7f;
    } else if (num >= 40) {
        factor = 0.8f;
    } else if (num >= 21) {
        factor = 0.9f;
    }
    // Single precision on purpose: 90 at 0.7 is 63 here, 62 in double.
    const float value = factor * static_cast<float>(price);
    return static_cast<int32_t>(value);
}

// Scans the whole text, so the last matching pair wins: "a,1;b,2;a,3" gives "3" for "a". Items
// split at their first comma, so a value may itself contain commas.
std::string CostData::KongzhiFind(const std::string& text, const std::string& getit, const std::string& def) {
    std::string found;
    bool have = false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        const size_t comma = item.find(',');
        if (comma != std::string::npos && item.substr(0, comma) == getit) {
            found = item.substr(comma + 1);
            have = true;
        }
        // Steps past the separator; after the last item this is size + 1, which ends the loop.
        start = end + 1;
    }
    // An empty value counts as absent, so "a,1;a," yields def for "a".
    if (!have || found.empty()) return def;
    return found;
}

std::string CostData::KongzhiGet(const std::string& getit, const std::string& def) {
    return KongzhiFind(engine::PlayerPrefs::GetString(PREFS_LoginKongzhi, ""), getit, def);
}

// Replaces the whole switches text, so val must carry every pair that is to be kept.
void CostData::KongzhiSave(const std::string& val) {
    engine::PlayerPrefs::SetString(PREFS_LoginKongzhi, val);
}

int32_t CostData::LoginQu() {
    return engine::PlayerPrefs::GetInt(PREFS_LoginQu, NEW_GAMEDB_QUID);
}

void CostData::LoginQuSave(int32_t quid) {
    engine::PlayerPrefs::SetInt(PREFS_LoginQu, quid);
}

int32_t CostData::LoginQulast() {
    return engine::PlayerPrefs::GetInt(PREFS_LoginQulast, 0);
}

void CostData::LoginQuSavelast(int32_t quid) {
    engine::PlayerPrefs::SetInt(PREFS_LoginQulast, quid);
}

// Afterwards LoginQu() falls back to NEW_GAMEDB_QUID and LoginQulast() to 0; the saved switches
// stay.
void CostData::LoginPrefabClear() {
    engine::PlayerPrefs::DeleteKey(PREFS_LoginQu);
    engine::PlayerPrefs::DeleteKey(PREFS_LoginQulast);
}
