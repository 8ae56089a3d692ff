/*
 * Decides what the recharge window shows and whether a paid order may be turned into goods.
 * Products from the server pass KeepProducts before they enter the catalogue that GameManage
 * holds, and the claim functions look them up there by czid. A claim runs in a fixed order:
 * ClaimCheck before the request goes out, ClaimGenuine on the reply, then ClaimGrant, which checks
 * again and books the goods. The guard against a second grant is the list of order ids kept in the
 * base data.
 */
#include "GameScript/UI/ChongzhiPanel/UIChongzhiManage.h"

#include <limits>
#include <string_view>

#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/PlayerAction.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "GameScript/UserinfoManage.h"
#include "logger/Format.h"
#include "logger/Logger.h"

namespace UIChongzhiManage {

namespace {

constexpr int32_t kYinziTop = 9999;
// The first pack's 60 units go in before its two pieces; the warehouse refuses any add above 500.
constexpr int32_t kShouchongFill = 440;
constexpr int32_t kShouchongQian = 100000;
constexpr int32_t kShouchongYinzi = 100;

czData Product(int32_t czid) {
    return GameManage::Instance != nullptr ? GameManage::Instance->CzdataGet(czid) : czData{};
}

bool InCatalogue(int32_t czid) {
    // The zero test is needed because an empty product reads with id 0 and would otherwise match
    // an order whose czid is 0.
    return czid != 0 && Product(czid).id == czid;
}

std::string SongWan(int32_t song) {
    return song > 0 ? "赠送" + WanText(song) : "";
}

// Whether the product's grant would go through whole on the stored values.
bool FitsWhole(const czData& p) {
    const int64_t total = int64_t{p.num} + p.song;
    // The first pack is measured by its fixed contents, not by num and song: if the copper fits,
    // 9899 silver plus 100 gives exactly 9999 and passes, while 9900 does not.
    if (p.id == kShouchong)
        return PlayerManage::CanTake(kShouchongQian) && PlayerManage::Yinzi + kShouchongYinzi <= kYinziTop;
    if (IsQianId(p.id)) return PlayerManage::CanTake(total);
    if (IsYinziId(p.id)) return int64_t{PlayerManage::Yinzi} + total <= kYinziTop;
    // An id outside the three kinds passes here, so ClaimCheck has to rule out unknown products
    // before it asks.
    return true;
}

// Appends to the stored list, so "5;" becomes "5;17;" for order 17. It must run inside
// ClaimGrant's transaction: a record saved apart from the goods could block an order that was
// never paid out, or leave one open to a second grant.
void RecordGrant(int32_t orderId) {
    auto row = BasedataManage::GetBdData(BKEY_CzGranted);
    row->strval = std::string(row->strval) + std::to_string(orderId) + ";";
    row->SaveData();
}

}  // namespace

bool IsQianId(int32_t id) {
    return id >= 9800 && id <= 9809;
}
bool IsYinziId(int32_t id) {
    return id >= 9810 && id <= 9819;
}

bool ProductKept(const czData& p) {
    if (p.id != kShouchong && !IsQianId(p.id) && !IsYinziId(p.id)) return false;
    if (p.num < 0 || p.song < 0 || p.cz < 0) return false;
    // Added in 64 bits so the test itself cannot overflow; this bound is what lets ClaimGrant add
    // num and song as int32_t.
    return int64_t{p.num} + p.song <= std::numeric_limits<int32_t>::max();
}

std::vector<czData> KeepProducts(const std::vector<czData>& list) {
    std::vector<czData> out;
    for (const auto& p : list) {
        if (ProductKept(p)) {
            out.push_back(p);
        } else {
            Logger::LogWarnFormat("> 充值商品无效，已忽略：{0} {1} {2} {3}", p.id, p.num, p.song, p.cz);
        }
    }
    return out;
}

std::string WanText(int32_t n) {
    // Exactly 10000 stays in digits, while 60000 becomes 6万.
    return n > 10000 ? std::to_string(n / 10000) + "万" : std::to_string(n);
}

std::string CardPrice(const czData& p) {
    return WanText(p.num);
}

std::string CardSong(const czData& p) {
    return SongWan(p.song);
}

std::string RowNum(const czData& p) {
    // The pack holds several goods at once, so its row names the pack instead of an amount.
    if (p.id == kShouchong) return logfmt::Format("{0}￥ 首充礼包", p.cz);
    const char* unit = IsQianId(p.id) ? "铜钱" : IsYinziId(p.id) ? "银子" : "";
    const std::string song = p.song > 0 ? UITools::FontColor(SongWan(p.song), "r") : "";
    return logfmt::Format("{0}￥ {1}{2}{3}", p.cz, WanText(p.num), unit, song);
}

bool OrderValid(const czdanData& order) {
    // The digest is worked out again from product, step, state and creation time, so a row altered
    // in one of these no longer matches the md it came with.
    return order.md == UserinfoManage::MdState(order.czid, order.ing, order.state, order.ingtime);
}

// The order of the tests matters: a row that fails its digest gets no buttons, a granted one is
// done, and only then does the server's step count. Step 3 splits on state: state 1 offers the
// claim, state 0 waits for confirmation and offers to pay again. Claim is offered under the same
// step and state that ClaimCheck asks for, so change both together.
RowLook RowState(const czdanData& order, bool valid, bool granted) {
    RowLook look;
    if (!valid) {
        look.status = "订单有误";
        return look;
    }
    if (granted) {  // claimed on this save: done, whatever the server still says
        look.status = "完成";
        return look;
    }
    switch (order.ing) {
        case 1:
            look.status = UITools::FontColor("等待支付", "g");
            look.pay = true;
            break;
        case 2:
            look.status = "已经支付点击确认";
            look.confirm = true;
            look.payLabel = "确认支付";
            break;
        case 3:
            if (order.state == 1) {
                look.status = "待领取";
                look.claim = true;
            } else {
                look.status = "等待管理员确认...";
                look.pay = true;
                look.payLabel = "重新支付";
                look.payAgain = true;
            }
            break;
        case 4:
            look.status = "完成";
            break;
        default:
            look.known = false;
            break;
    }
    return look;
}

BuyTexts BuyMode(const czData& p, const std::string& copyInfo) {
    BuyTexts t;
    if (IsQianId(p.id)) {
        t.amount = p.num > 10000 ? std::to_string(p.num / 10000) + "万铜钱" : std::to_string(p.num) + "铜钱";
        if (p.song > 0) {
            const std::string s =
                p.song > 10000 ? std::to_string(p.song / 10000) + "万铜钱" : std::to_string(p.song) + "铜钱";
            t.song = "赠送" + UITools::FontColor(s, "rh");
        }
    } else if (IsYinziId(p.id)) {
        t.amount = std::to_string(p.num) + "银子";
        if (p.song > 0) t.song = "赠送" + UITools::FontColor(std::to_string(p.song) + "银子", "rh");
    } else if (p.id == kShouchong) {
        t.amount = "\n大米30吨、人参30两、金镶白玉佩1个、\n紫边白袍1套、铜钱10万、银子100两";
    }
    // The picture is picked by price, not by product id: a price of 30 asks for czm_30.
    t.icon = "czm_" + std::to_string(p.cz);
    t.desc = logfmt::Format("是否花 {0} 购买 {1}{2}", UITools::FontColor(std::to_string(p.cz) + "元", "gh"),
                            UITools::FontColor(t.amount, "rh"), t.song);
    t.info = logfmt::Format("留言信息：{0}", copyInfo);
    return t;
}

// Compares whole entries, because a plain search for "5;" would also hit the end of "15;". With
// "15;7;" stored, order 7 is found and order 5 is not.
bool Granted(int32_t orderId) {
    const std::string ids = BasedataManage::GetBdData(BKEY_CzGranted)->strval;
    const std::string key = std::to_string(orderId) + ";";
    for (size_t at = 0; at < ids.size();) {
        const size_t end = ids.find(';', at);
        // A tail without its closing semicolon is not counted as an id.
        if (end == std::string::npos) break;
        if (std::string_view(ids).substr(at, end + 1 - at) == key) return true;
        at = end + 1;
    }
    return false;
}

ClaimBlock ClaimCheck(const czdanData& order, bool valid) {
    if (!valid || order.ing != 3 || order.state != 1 || Granted(order.id)) return ClaimBlock::notClaimable;
    // Must come before FitsWhole, which lets an unknown id through.
    if (!InCatalogue(order.czid)) return ClaimBlock::noProduct;
    const czData p = Product(order.czid);
    if (!FitsWhole(p)) return ClaimBlock::overLimit;
    // A count of 440 still passes and 441 is refused; the other products put nothing in the
    // warehouse.
    if (p.id == kShouchong && UICangkuManage::CangkuNum() > kShouchongFill) return ClaimBlock::warehouseFull;
    return ClaimBlock::none;
}

std::string ClaimBlockText(ClaimBlock block) {
    switch (block) {
        case ClaimBlock::noProduct:
            return "正在加载商品信息，请稍后再试";
        case ClaimBlock::overLimit:
            return "领取后将超出上限，请先使用后再领取";
        case ClaimBlock::warehouseFull:
            return "仓库已经满！";
        default:
            return "";
    }
}

bool ClaimGenuine(const czdanData& order, const std::string& reply) {
    return reply == UserinfoManage::MdLq(order.czid, order.ingtime);
}

GrantResult ClaimGrant(const czdanData& order) {
    GrantResult res;
    // Asked ahead of ClaimCheck, which would report a recorded order as notClaimable and hide that
    // it had been granted.
    if (Granted(order.id)) {
        Logger::Log("> 订单已领取：" + std::to_string(order.id));
        res.kind = GrantResult::alreadyGranted;
        return res;
    }
    // The reply came back later than the check: the stored values may have moved meanwhile.
    czdanData claimable = order;
    // With step and state forced to the claimable pair, the outcome below rests on the catalogue,
    // the limits and the warehouse.
    claimable.ing = 3;
    claimable.state = 1;
    res.block = ClaimCheck(claimable, true);
    if (res.block != ClaimBlock::none) {
        res.kind = GrantResult::refused;
        return res;
    }
    const czData p = Product(order.czid);
    const int32_t total = p.num + p.song;  // fits: the catalogue keeps no product whose sum overflows
    // No limit is tested inside, since the check above has just found that the whole amount fits.
    const bool saved = PlayerAction::Apply([&] {
        if (p.id == kShouchong) {
            UICangkuManage::GoodAdd(1131, 30, true);
            UICangkuManage::GoodAdd(5202, 30, true);
            UICangkuManage::GoodAdd(71005, 1, true);
            UICangkuManage::GoodAdd(81002, 1, true);
            PlayerManage::QianAdd(kShouchongQian);
            PlayerManage::YinziAdd(kShouchongYinzi);
            BasedataManage::TJAdd(Tongji::czShouchong, 1);
        } else if (IsQianId(p.id)) {
            PlayerManage::QianAdd(total);
            UIZhangmuManage::ZhangmuAdd("充值铜钱￥" + std::to_string(p.cz), 1, p.num, 1, ZhangmuType::jishi);
        } else if (IsYinziId(p.id)) {
            PlayerManage::YinziAdd(total);
            UIZhangmuManage::ZhangmuAdd("充值银子￥" + std::to_string(p.cz), 1, p.num, 1, ZhangmuType::jishi);
        }
        BasedataManage::TJAdd(Tongji::cznum, 1);
        BasedataManage::TJAdd(Tongji::czsum, p.cz);
        UIChengjiuManage::IngAdd(ChengjiuId::cz, p.cz);
        RecordGrant(order.id);
        ChangeNotes::Publish(TitleChanged{});
    });
    if (!saved) {
        res.kind = GrantResult::saveFailed;
        return res;
    }
    res.kind = GrantResult::granted;
    res.refreshLabels = p.id != kShouchong;
    if (p.id == kShouchong) {
        res.box = logfmt::Format(
            "获得首充礼包物资：\n{0}",
            UITools::FontColor("大米30吨、人参30两、\n金镶白玉佩1个、紫边白袍1套、\n铜钱10万、银子100两",
                               "r"));
    } else if (IsQianId(p.id)) {
        const std::string song =
            p.song > 0 ? "\n并赠送" + UITools::FontColor(WanText(p.song), "r") + "铜钱" : "";
        res.box = logfmt::Format("您充值的：\n{0}铜钱已到账{1}。", WanText(p.num), song);
    } else if (IsYinziId(p.id)) {
        const std::string song = p.song > 0 ? "\n并赠送" + std::to_string(p.song) + "银子" : "";
        res.box = logfmt::Format("您充值的：\n{0}银子已到账{1}。", p.num, song);
    }
    return res;
}

}  // namespace UIChongzhiManage
