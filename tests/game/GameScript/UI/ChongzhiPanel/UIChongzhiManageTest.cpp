/*
 * Checks how recharge orders are read, shown, checked and granted. An order from the server passes
 * from JSON parsing through its digest to the status and buttons of its row, then through the
 * check before a claim, the check of the server's reply and the grant itself. The plain rules run
 * without a game, while tests on the Recharge fixture need a started game, a user, server settings
 * and a catalogue. The grant tests look at the saved tables as well as the player's fields,
 * because a grant must happen once and as a whole.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "Common/DataBase/GameDBManager.h"
#include "ConstSystem/UITools.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"
#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "GameEngine/GameManage.h"
#include "GameScript/ServerSettings.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/ChongzhiPanel/UIChongzhiManage.h"
#include "GameScript/UI/ChongzhiPanel/czData.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UserinfoManage.h"
#include "engine/core/GameObject.h"
#include "tests/support/game/ShellFixture.h"

namespace cz = UIChongzhiManage;

namespace {

// CzdataInit takes no state, so it is set afterwards. State 1 means on sale; 0 is a product off
// sale that older orders may still name.
czData P(int32_t id, int32_t num, int32_t song, int32_t price, int32_t state = 1) {
    czData d = GameManage::CzdataInit(id, num, song, price, "货");
    d.state = state;
    return d;
}

class Recharge : public shell_test::ShellFixture {
  protected:
    // The digests depend on the server settings and the user id, so both are in place before an
    // order is signed. The catalogue goes in last, after the game has started.
    void SetUp() override {
        ShellFixture::SetUp();
        gm = engine::GameObject::Create("Main Camera")->AddComponent<GameManage>();
        ServerSettings::Apply({"http://127.0.0.1:1", "abcdefghij", "klmnopqrs", "tuvwxyz012", ""});
        auto db = UserinfoManage::GetUserinfoDb();
        db->userid = 4711;
        db->qu = 3;
        db->SaveData();
        StartGameAtDay(1);
        gm->CzData = {P(9901, 1, 0, 12), P(9801, 120000, 5000, 6), P(9811, 200, 20, 10),
                      P(9812, 1500, 0, 68, 0)};
    }
    // The fault hook and the server settings outlive a single test, so both are cleared here, or
    // the next test would inherit them.
    void TearDown() override {
        GameDBManager::Instance().StepFault = nullptr;
        ServerSettings::Apply({});
        ShellFixture::TearDown();
    }
    // A confirmed order of that product, signed as the server signs it.
    static czdanData Paid(int32_t id, int32_t czid, int32_t ing = 3, int32_t state = 1) {
        // The defaults, step 3 and state 1, make an order that is ready to be claimed.
        czdanData o;
        o.id = id;
        o.userid = 4711;
        o.czid = czid;
        o.ing = ing;
        o.state = state;
        o.ingtime = 1700000000;
        // Signed last, from the values set above. A test that changes a signed field afterwards
        // gets an order with a stale digest.
        o.md = UserinfoManage::MdState(czid, ing, state, o.ingtime);
        return o;
    }
    static int Lines(const std::string& text) {
        int n = 0;
        for (const auto& l : TableZhangmuList::GetAllItems()) n += std::string(l->cont) == text;
        return n;
    }

    GameManage* gm = nullptr;
};

// One bad entry rejects the whole list, even with a good entry before it. Each row below spoils a
// single member of a copy of the good order.
TEST(RechargeReplies, OrdersAreReadWholeOrNotAtAll) {
    const auto good =
        nlohmann::json{{"id", 5},    {"userid", 4711},          {"czid", 9801},           {"ing", 1},
                       {"state", 0}, {"ingtime", 4102444800LL}, {"cztime", "2026-12-28"}, {"md", "x"}};
    struct Row {
        const char* what;
        nlohmann::json entry;
        bool read;
    };
    std::vector<Row> rows = {{"whole, 64-bit time", good, true}};
    auto without = good;
    without.erase("md");
    rows.push_back({"a member missing", without, false});
    auto asText = good;
    asText["ing"] = "1";
    rows.push_back({"a number as text", asText, false});
    auto negative = good;
    negative["ingtime"] = -1;
    rows.push_back({"a negative time", negative, false});
    auto wide = good;
    // One more than the largest signed 32-bit number, 2147483647. The time in the good order is
    // larger still and must be read, because that member is 64 bits wide.
    wide["id"] = 2147483648LL;
    rows.push_back({"an id beyond 32 bits", wide, false});
    for (const auto& row : rows) {
        auto list = czdanItem::FromJson({{"array", {good, row.entry}}});
        EXPECT_EQ(list.has_value(), row.read) << row.what;
    }
    EXPECT_EQ(czdanItem::FromJson({{"array", {good}}})->array[0].ingtime, 4102444800LL);

    // Too many orders are no error: the list is cut to kCzMaxRecords and the rest is dropped.
    nlohmann::json many = nlohmann::json::array();
    for (int i = 0; i < 250; ++i) many.push_back(good);
    EXPECT_EQ(czdanItem::FromJson({{"array", many}})->array.size(), kCzMaxRecords);
}

TEST(RechargeReplies, TextsAreCutAtSixtyFourUtf16UnitsOnAWholeCharacter) {
    EXPECT_EQ(CzCutText(std::string(70, 'a')), std::string(64, 'a'));
    std::string han;
    for (int i = 0; i < 70; ++i) han += "钱";
    // Each of these characters is one UTF-16 unit but three bytes in UTF-8, so 64 units are kept
    // as 192 bytes. A cut by bytes would keep far fewer.
    EXPECT_EQ(CzCutText(han).size(), 64u * 3);
    // A character beyond the basic plane takes two units: 63 letters leave room for none.
    EXPECT_EQ(CzCutText(std::string(63, 'a') + "\xF0\x9F\x92\xB0"), std::string(63, 'a'));
}

// The ids run from 9800 to 9819, both ends included, and negative amounts are dropped. The amount
// and its bonus must also fit 32 bits together: the maximum with a bonus of 1 goes, with 0 it
// stays. Being off sale is no reason to drop a product, as its orders still need it.
TEST(RechargeRules, ProductsWeDoNotSellOrThatOverflowAreDropped) {
    struct Row {
        czData p;
        bool kept;
    };
    const Row rows[] = {
        {P(9901, 1, 0, 12), true},
        {P(9800, 10, 0, 1), true},
        {P(9819, 10, 0, 1), true},
        {P(9812, 10, 0, 1, 0), true},
        {P(9799, 10, 0, 1), false},
        {P(9820, 10, 0, 1), false},
        {P(9801, -1, 0, 1), false},
        {P(9801, 1, -1, 1), false},
        {P(9801, 1, 0, -1), false},
        {P(9801, std::numeric_limits<int32_t>::max(), 1, 1), false},
        {P(9801, std::numeric_limits<int32_t>::max(), 0, 1), true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(cz::ProductKept(row.p), row.kept) << row.p.id << " " << row.p.num << " " << row.p.song;
}

TEST(RechargeRules, CardPopupAndRowTexts) {
    const czData copper = P(9801, 120000, 5000, 6);
    // 万 is ten thousand, so 120000 reads 12万 and a bonus of 20000 reads 2万, while 5000 stays in
    // digits.
    EXPECT_EQ(cz::CardPrice(copper), "12万");
    EXPECT_EQ(cz::CardSong(copper), "赠送5000");
    EXPECT_EQ(cz::CardSong(P(9801, 1, 20000, 1)), "赠送2万");
    EXPECT_EQ(cz::CardSong(P(9801, 1, 0, 1)), "");
    const auto buy = cz::BuyMode(copper, "3区,ID=4711");
    EXPECT_EQ(buy.amount, "12万铜钱");
    EXPECT_EQ(buy.song, "赠送" + UITools::FontColor("5000铜钱", "rh"));
    EXPECT_EQ(buy.icon, "czm_6");
    EXPECT_EQ(buy.info, "留言信息：3区,ID=4711");
    EXPECT_EQ(cz::BuyMode(P(9811, 200, 20, 10), "").amount, "200银子");
    // Id 0 belongs to no kind of product, so there is no unit to name and the text stays empty.
    EXPECT_TRUE(cz::BuyMode(P(0, 0, 0, 0), "").amount.empty());
    EXPECT_EQ(cz::RowNum(P(9901, 1, 0, 12)), "12￥ 首充礼包");
    EXPECT_EQ(cz::RowNum(copper), "6￥ 12万铜钱" + UITools::FontColor("赠送5000", "r"));
    EXPECT_EQ(cz::RowNum(czData{}), "0￥ 0") << "an order drawn before the catalogue";
}

// The expected values are written out, not computed by the same code. Otherwise signing and
// checking could change together and the other tests would still pass. They hold only for this
// fixture's user and settings.
TEST_F(Recharge, RequestAndRowDigestsAreMd5OfTheDocumentedTexts) {
    // Independent MD5s of "4711"+S1+"9801"+"1700000000" and of the row's concatenation.
    EXPECT_EQ(UserinfoManage::MdUp(9801, 1700000000), "79719bed17c731986121f2c1c3a6a275");
    EXPECT_EQ(UserinfoManage::MdState(9801, 3, 1, 1700000000), "2b88b260827d7468875ac5960ff88a24");
}

// RowState is given the validity and the grant as arguments, so combinations can be tried without
// touching the save. An invalid row or a granted one offers no button even at step 3 with state 1,
// and no row offers more than one.
TEST_F(Recharge, EachStepDrawsItsStatusAndButtons) {
    struct Row {
        int32_t ing, state;
        bool valid, granted;
        std::string status;
        bool pay, confirm, claim;
        std::string label;
    };
    const Row rows[] = {
        {1, 0, true, false, UITools::FontColor("等待支付", "g"), true, false, false, ""},
        {2, 0, true, false, "已经支付点击确认", false, true, false, "确认支付"},
        {3, 1, true, false, "待领取", false, false, true, ""},
        {3, 0, true, false, "等待管理员确认...", true, false, false, "重新支付"},
        {4, 1, true, false, "完成", false, false, false, ""},
        {3, 1, true, true, "完成", false, false, false, ""},
        {3, 1, false, false, "订单有误", false, false, false, ""},
        {7, 1, false, false, "订单有误", false, false, false, ""},
    };
    for (const auto& row : rows) {
        const auto look = cz::RowState(Paid(1, 9801, row.ing, row.state), row.valid, row.granted);
        EXPECT_EQ(look.status, row.status) << row.ing << "/" << row.state;
        EXPECT_EQ(look.pay, row.pay) << row.ing;
        EXPECT_EQ(look.confirm, row.confirm) << row.ing;
        EXPECT_EQ(look.claim, row.claim) << row.ing;
        EXPECT_EQ(look.payLabel, row.label) << row.ing;
    }
    // An unknown step counts as not known even when its digest is right.
    EXPECT_FALSE(cz::RowState(Paid(1, 9801, 7, 1), true, false).known);
}

TEST_F(Recharge, ARowIsTrustedOnlyWithItsOwnExactDigest) {
    czdanData o = Paid(1, 9801);
    EXPECT_TRUE(cz::OrderValid(o));
    czdanData upper = o;
    // The digest holds letters, so upper case really changes it; the comparison must be exact. The
    // cast to unsigned char is there because toupper is undefined for negative values.
    for (auto& c : upper.md) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_FALSE(cz::OrderValid(upper));
    czdanData moved = o;
    moved.state = 0;  // a row whose fields were changed after signing
    EXPECT_FALSE(cz::OrderValid(moved));
}

// The check comes before the request, since a claim that was sent but could not be granted in full
// would be lost to the player. The limits are tried on both sides.
TEST_F(Recharge, AClaimIsSentOnlyWhenItsGrantWouldGoThroughWhole) {
    struct Row {
        const char* what;
        czdanData order;
        bool valid;
        int32_t qian, yinzi, fill;
        cz::ClaimBlock block;
    };
    const Row rows[] = {
        {"claimable copper", Paid(1, 9801), true, 0, 0, 0, cz::ClaimBlock::none},
        {"an invalid row", Paid(1, 9801), false, 0, 0, 0, cz::ClaimBlock::notClaimable},
        {"not confirmed", Paid(1, 9801, 3, 0), true, 0, 0, 0, cz::ClaimBlock::notClaimable},
        {"product not in the catalogue", Paid(1, 9805), true, 0, 0, 0, cz::ClaimBlock::noProduct},
        {"off sale but known", Paid(1, 9812), true, 0, 0, 0, cz::ClaimBlock::none},
        {"copper past 32 bits", Paid(1, 9801), true, std::numeric_limits<int32_t>::max() - 124999, 0, 0,
         cz::ClaimBlock::overLimit},
        {"copper just fits", Paid(1, 9801), true, std::numeric_limits<int32_t>::max() - 125000, 0, 0,
         cz::ClaimBlock::none},
        {"silver past 9999", Paid(1, 9811), true, 0, 9780, 0, cz::ClaimBlock::overLimit},
        {"silver to 9999", Paid(1, 9811), true, 0, 9779, 0, cz::ClaimBlock::none},
        {"first pack at fill 441", Paid(1, 9901), true, 0, 0, 441, cz::ClaimBlock::warehouseFull},
        {"first pack at fill 440", Paid(1, 9901), true, 0, 0, 440, cz::ClaimBlock::none},
    };
    for (const auto& row : rows) {
        auto play = PlayerManage::GetPlayDb();
        play->qian = row.qian;
        play->SaveData();
        // Loads the saved copper into the player's fields before the silver is set by difference
        // and the filler goods are replaced. Without GoodDel the filler of the row before would
        // remain.
        PlayerManage::InitData();
        PlayerManage::YinziAdd(row.yinzi - PlayerManage::Yinzi);
        UICangkuManage::GoodDel(1131);
        if (row.fill > 0) UICangkuManage::GoodAdd(1131, row.fill - UICangkuManage::CangkuNum(), false);
        ASSERT_EQ(UICangkuManage::CangkuNum(), row.fill) << row.what;
        EXPECT_EQ(cz::ClaimCheck(row.order, row.valid), row.block) << row.what;
    }
    EXPECT_EQ(cz::ClaimBlockText(cz::ClaimBlock::noProduct), "正在加载商品信息，请稍后再试");
    EXPECT_EQ(cz::ClaimBlockText(cz::ClaimBlock::overLimit), "领取后将超出上限，请先使用后再领取");
    EXPECT_EQ(cz::ClaimBlockText(cz::ClaimBlock::warehouseFull), "仓库已经满！");
}

// Only the exact text counts: a change of case, an added space or line break, or the digest of
// another product is refused, as are the server's plain words and an empty reply.
TEST_F(Recharge, OnlyTheExactClaimDigestOfThisOrderIsGenuine) {
    const czdanData o = Paid(1, 9801);
    const std::string genuine = UserinfoManage::MdLq(9801, o.ingtime);
    std::string upper = genuine;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::pair<std::string, bool> rows[] = {
        {genuine, true},
        {upper, false},
        {genuine + "\n", false},
        {" " + genuine, false},
        {UserinfoManage::MdLq(9811, o.ingtime), false},
        {"nul", false},
        {"fail", false},
        {"", false},
    };
    for (const auto& [reply, ok] : rows) EXPECT_EQ(cz::ClaimGenuine(o, reply), ok) << reply;
}

// The copper grows by amount and bonus, 120000 + 5000, while the counters take one recharge and
// its price of 6.
TEST_F(Recharge, ACopperClaimGrantsOnceWithItsLedgerLineAndCounters) {
    const int32_t qian = PlayerManage::Qian;
    const auto res = cz::ClaimGrant(Paid(77, 9801));
    ASSERT_EQ(res.kind, cz::GrantResult::granted);
    EXPECT_EQ(PlayerManage::Qian, qian + 125000);
    EXPECT_EQ(Lines("充值铜钱￥6"), 1);
    EXPECT_EQ(BasedataManage::TJNum(Tongji::cznum), 1);
    EXPECT_EQ(BasedataManage::TJNum(Tongji::czsum), 6);
    EXPECT_EQ(res.box, "您充值的：\n12万铜钱已到账\n并赠送" + UITools::FontColor("5000", "r") + "铜钱。");
    EXPECT_TRUE(cz::Granted(77));
    EXPECT_FALSE(cz::Granted(7)) << "ids are whole";

    // A second press, a replayed reply: nothing more.
    for (int again = 0; again < 2; ++again)
        EXPECT_EQ(cz::ClaimGrant(Paid(77, 9801)).kind, cz::GrantResult::alreadyGranted);
    EXPECT_EQ(PlayerManage::Qian, qian + 125000);
    EXPECT_EQ(Lines("充值铜钱￥6"), 1);
    // The digest is still right, but the recorded grant now blocks the claim before anything is
    // sent.
    EXPECT_EQ(cz::ClaimCheck(Paid(77, 9801), true), cz::ClaimBlock::notClaimable);
}

// The contents of the pack are fixed: the catalogue entry has an amount of 1, yet 100000 copper
// and 100 silver arrive along with the goods.
TEST_F(Recharge, TheFirstPackGrantsExactlyItsGoodsAndNoLedgerLine) {
    const int32_t qian = PlayerManage::Qian, yinzi = PlayerManage::Yinzi;
    const size_t lines = TableZhangmuList::GetAllItems().size();
    const auto res = cz::ClaimGrant(Paid(5, 9901));
    ASSERT_EQ(res.kind, cz::GrantResult::granted);
    EXPECT_EQ(UICangkuManage::GoodNum(1131), 30);
    EXPECT_EQ(UICangkuManage::GoodNum(5202), 30);
    EXPECT_EQ(UICangkuManage::GoodNum(71005), 1);
    EXPECT_EQ(UICangkuManage::GoodNum(81002), 1);
    EXPECT_EQ(PlayerManage::Qian, qian + 100000);
    EXPECT_EQ(PlayerManage::Yinzi, yinzi + 100);
    EXPECT_EQ(TableZhangmuList::GetAllItems().size(), lines);
    EXPECT_FALSE(BasedataManage::ShoucState()) << "its card is hidden from now on";
    EXPECT_FALSE(res.refreshLabels);
}

TEST_F(Recharge, AKillInsideTheGrantLeavesTheSaveBeforeTheClaimAndARetryGrantsOnce) {
    const int32_t qian = PlayerManage::Qian;
    // The process dies at the ledger line, half way through the grant, once.
    auto fired = std::make_shared<bool>(false);
    GameDBManager::Instance().StepFault = [fired](std::string_view sql) {
        if (*fired || sql.find("table_zhangmu") == std::string_view::npos) return false;
        // Assigns and returns true in one step: this statement fails, and later ones go through.
        return *fired = true;
    };
    EXPECT_EQ(cz::ClaimGrant(Paid(9, 9801)).kind, cz::GrantResult::saveFailed);
    GameDBManager::Instance().StepFault = nullptr;
    // The copper, the grant mark and the ledger line must all be as before. If the mark alone
    // survived, the retry would be refused and the player would get nothing.
    EXPECT_EQ(PlayerManage::GetPlayDb()->qian, qian);
    EXPECT_FALSE(cz::Granted(9));
    EXPECT_EQ(Lines("充值铜钱￥6"), 0);

    EXPECT_EQ(cz::ClaimGrant(Paid(9, 9801)).kind, cz::GrantResult::granted);
    PlayerManage::InitData();  // a restart reads the save
    EXPECT_EQ(cz::ClaimGrant(Paid(9, 9801)).kind, cz::GrantResult::alreadyGranted);
    EXPECT_EQ(PlayerManage::Qian, qian + 125000);
}

TEST_F(Recharge, CountersSaturateInsteadOfWrapping) {
    // The first call brings the counter to the 32-bit maximum, so the next 6 would overflow in a
    // plain addition.
    BasedataManage::TJAdd(Tongji::czsum, std::numeric_limits<int32_t>::max());
    BasedataManage::TJAdd(Tongji::czsum, 6);
    EXPECT_EQ(BasedataManage::TJNum(Tongji::czsum), std::numeric_limits<int32_t>::max());
}

}  // namespace
