/*
 * Drives the recharge window by taps against a loopback server whose answers come from a script,
 * and checks both what the player sees and what the server was asked. The fixture starts a game
 * for a player with a user id and one product in the catalogue. A test then places orders in the
 * script, moves them on and runs frames until the window catches up. The server answers on its own
 * thread, so an order has to change in the script before the reload that should show it. Money,
 * ledger and posted forms are checked beside the labels.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Common/DataBase/GameData/TableZhangmu/TableZhangmuList.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameManage.h"
#include "GameScript/ServerSettings.h"
#include "GameScript/UI/ChongzhiPanel/UIChongzhiManage.h"
#include "GameScript/UI/ChongzhiPanel/UIChongzhiPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UserinfoManage.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"
#include "engine/app/Application.h"
#include "engine/core/Ref.h"
#include "tests/support/game/RechargeScript.h"
#include "tests/support/game/WindowFixture.h"
// after the fixture: the driver uses the save rows it includes
#include "tests/support/game/WindowDriver.h"

namespace {

class RechargeWindow : public window_test::WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        engine::GameObject::Create("Main Camera")->AddComponent<GameManage>();
        window_test::CloseLoginScreen(h);
        ServerSettings::Apply(recharge_test::TestSettings(server.BaseUrl()));
        // The user id and qu are saved before the game starts; the text "3区,ID=4711" that a
        // purchase puts on the clipboard is made of these two values.
        auto db = UserinfoManage::GetUserinfoDb();
        db->userid = 4711;
        db->qu = 3;
        db->SaveData();
        StartGameAtDay(1);
        // These arguments come back in the tests: 120000 is shown as "12万", 5000 as the gift, both
        // together are the 125000 that a claim credits, and 6 is the price in the ledger line.
        czData copper = GameManage::CzdataInit(9801, 120000, 5000, 6, "一串铜钱");
        copper.state = 1;
        script.catalogue = {copper};
        script.Publish();
    }
    void TearDown() override {
        // The settings do not belong to the fixture, so they are emptied here, while the server
        // they name still exists.
        ServerSettings::Apply({});
        WindowFixture::TearDown();
    }
    // Frames until the condition holds (the server answers on its own thread).
    bool RunUntil(const std::function<bool()>& done) { return h.RunFramesUntil(done); }
    size_t Asked(const std::string& action) const {
        size_t n = 0;
        // The comparison adds 1 for each request with that action. The result is a running total,
        // not the number since the last call, so a test expects 1 after opening and 3 after the
        // confirm.
        for (const auto& r : server.Received()) n += r.action == action;
        return n;
    }

    // Members are built in the order declared and destroyed in reverse, so the server has to stay
    // above the script that is built on it.
    testsupport::LoopbackServer server;
    recharge_test::RechargeScript script{server};
    // The card's path ends in the product id and the row's in the order id, so they must agree
    // with the 9801 given to CzdataInit and the 41 given to Place.
    const std::string card = "CzList/Viewport/Content/cz9801/";
    const std::string row = "GetList/Viewport/Content/dan41/";
};

TEST_F(RechargeWindow, BuyPayReportConfirmAndClaimByTaps) {
    window_test::Window<UIChongzhiPanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnChongzhiPanel, 0));
    ASSERT_TRUE(RunUntil([&] { return w.Find(card) && Asked("GetCzOrder") == 1; }));
    EXPECT_EQ(w.Label(card + "priceLab"), "12万");
    EXPECT_EQ(w.Label(card + "songLab"), "赠送5000");
    EXPECT_FALSE(w.Shown("bg/tipLoad"));

    // The order has to be in the script before the tap: the purchase's answer makes the window
    // load its orders again, and row 41 is drawn from that load.
    script.Place(41, 9801, 1700000000);
    w.Tap(card + "bg");
    EXPECT_TRUE(w.Shown("buyMode"));
    EXPECT_EQ(engine::Clipboard::GetText(), "3区,ID=4711");
    EXPECT_EQ(w.Label("buyMode/maInfo"), "留言信息：3区,ID=4711");
    ASSERT_TRUE(RunUntil([&] { return w.Find(row) != nullptr; }));
    const auto made = server.Last("UpCzinfo");
    EXPECT_EQ(made.FieldNames(), (std::vector<std::string>{"qu", "userid", "uuid", "czid", "md", "ingtime"}));
    // The purchase form is signed over the time it carries itself, so the expected value is worked
    // out from the sent ingtime. The later forms are signed over the stored order's time,
    // 1700000000.
    EXPECT_EQ(made.Field("md"), UserinfoManage::MdUp(9801, std::stoll(made.Field("ingtime"))));
    EXPECT_TRUE(w.Shown("GetList")) << "switched to the orders";
    EXPECT_EQ(w.Label(row + "state"), UITools::FontColor("等待支付", "g"));
    w.Tap("buyMode/bg/maClose");

    // Pay, then confirm on the row: the popup reports this order.
    w.Tap(row + "zhifuBtn");
    EXPECT_EQ(w.Label(row + "state"), "确认支付");
    script.Step(41, 3, 0);
    w.Tap("buyMode/maBtn");
    // The third order list: one for the opening, one after the purchase and one after the confirm.
    // Waiting for it means that UpCzfin has been posted by the time its fields are read.
    ASSERT_TRUE(RunUntil([&] { return Asked("GetCzOrder") == 3; }));
    EXPECT_EQ(server.Last("UpCzfin").Field("id"), "41");
    EXPECT_EQ(server.Last("UpCzfin").Field("md"), UserinfoManage::MdUp(9801, 1700000000));
    ASSERT_TRUE(RunUntil([&] { return w.Label(row + "state") == "等待管理员确认..."; }));

    // The administrator confirms; the window opened again shows the claim.
    script.Confirm(41);
    w.Tap("bg/closeBtn");
    ASSERT_TRUE(w.Open(&UIManager::OnChongzhiPanel, 0));
    ASSERT_TRUE(RunUntil([&] { return w.Label(row + "state") == "待领取"; }));
    const int32_t qian = PlayerManage::Qian;
    w.Tap("tabObj/tab_dan");
    w.Tap(row + "lqBtn");
    w.TryTap(row + "lqBtn");  // a second press: on its way still, or under the box already
    script.Step(41, 4, 1);
    ASSERT_TRUE(RunUntil([&] { return !window_test::MessageBox(h).empty(); }));
    // Two presses may lead to one request only; a second CzLingqu fails here even if the money was
    // credited once.
    EXPECT_EQ(Asked("CzLingqu"), 1u);
    const std::vector<std::string> orderForm{"id", "qu", "userid", "uuid", "md"};
    EXPECT_EQ(server.Last("UpCzfin").FieldNames(), orderForm);
    EXPECT_EQ(server.Last("CzLingqu").FieldNames(), orderForm);
    EXPECT_EQ(server.Last("CzLingqu").Field("md"), UserinfoManage::MdUp(9801, 1700000000));
    EXPECT_EQ(PlayerManage::Qian, qian + 125000);
    EXPECT_EQ(w.Label("qianLab"), std::to_string(qian + 125000));
    EXPECT_EQ(window_test::MessageBox(h),
              "您充值的：\n12万铜钱已到账\n并赠送" + UITools::FontColor("5000", "r") + "铜钱。||确定");
    ASSERT_TRUE(RunUntil([&] { return w.Label(row + "state") == "完成"; }));
    EXPECT_FALSE(w.Shown(row + "lqBtn"));
    int lines = 0;
    // Each matching ledger line adds 1, so a claim that is booked twice fails just as one that is
    // not booked at all.
    for (const auto& l : TableZhangmuList::GetAllItems()) lines += std::string(l->cont) == "充值铜钱￥6";
    EXPECT_EQ(lines, 1);
}

// Both toggles are read after each tap, which catches a pair left on together as well as a tab
// that did not switch.
TEST_F(RechargeWindow, TheTwoTabsSwitchEachOtherOff) {
    window_test::Window<UIChongzhiPanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnChongzhiPanel, 0));
    auto on = [&](const char* tab) {
        return w.Find(std::string("tabObj/") + tab)->GetComponent<engine::Toggle>()->isOn();
    };
    w.Tap("tabObj/tab_dan");
    EXPECT_TRUE(on("tab_dan"));
    EXPECT_FALSE(on("tab_cz"));
    EXPECT_TRUE(w.Shown("GetList"));
    w.Tap("tabObj/tab_cz");
    EXPECT_TRUE(on("tab_cz"));
    EXPECT_FALSE(on("tab_dan"));
    EXPECT_TRUE(w.Shown("CzList"));
    EXPECT_FALSE(w.Shown("GetList"));
}

TEST_F(RechargeWindow, WithoutAnAnswerTheLoadingHintIsReadableAndClearOfTheOrdersHint) {
    ServerSettings::Apply({});  // no server: the product request fails at once
    window_test::Window<UIChongzhiPanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnChongzhiPanel, 0));
    h.RunFrames(5);
    ASSERT_TRUE(w.Shown("bg/tipLoad"));
    EXPECT_EQ(w.Label("bg/tipLoad"), "正在加载商品信息...");
    auto rect = [&](const char* path) {
        return static_cast<engine::RectTransform*>(w.Find(path)->transform())->WorldRect();
    };
    const engine::Rect load = rect("bg/tipLoad"), orders = rect("bg/tipCzls");
    EXPECT_GT(load.width, 300) << "room for its text";
    EXPECT_GT(load.height, 30);
    // The hints are clear of each other when one begins where the other ends or beyond: with y 100
    // and height 40, the other may start at 140 but not at 139.
    EXPECT_TRUE(load.y >= orders.y + orders.height || orders.y >= load.y + load.height)
        << "both hints can be shown on the orders tab";
    // Nothing drawn after the panel's frame paints over them: the two lists are see-through.
    engine::GameObject* root = w.Find("bg")->parent();
    bool afterBg = false;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject* c = root->GetChild(i);
        if (c->name() == "bg") afterBg = true;
        auto* img = c->GetComponent<engine::Image>();
        if (!afterBg || c->name() == "bg" || !c->activeSelf() || !img) continue;
        const engine::Rect r = static_cast<engine::RectTransform*>(c->transform())->WorldRect();
        for (const engine::Rect& hint : {load, orders}) {
            // The comparisons are strict, so rectangles that only share an edge do not count as
            // overlapping.
            const bool over = r.x < hint.x + hint.width && hint.x < r.x + r.width &&
                              r.y < hint.y + hint.height && hint.y < r.y + r.height;
            // An image may lie over a hint only when it paints nothing, that is, with no sprite
            // and an alpha of 0.
            EXPECT_FALSE(over && (img->sprite() || img->color().a > 0)) << c->name();
        }
    }
}

TEST_F(RechargeWindow, AnUnregisteredPlayerSeesProductsOnly) {
    auto db = UserinfoManage::GetUserinfoDb();
    // Replaces the 4711 that SetUp saved. The products still load, but the tap on the card ends in
    // a single toast.
    db->userid = 0;
    db->SaveData();
    window_test::Window<UIChongzhiPanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnChongzhiPanel, 0));
    ASSERT_TRUE(RunUntil([&] { return w.Find(card) != nullptr; }));
    w.Tap(card + "bg");
    h.RunFrames(5);
    EXPECT_FALSE(w.Shown("buyMode"));
    EXPECT_EQ(window_test::Toasts(h), std::vector<std::string>{"网络异常，请重试！"});
    EXPECT_EQ(Asked("GetCzOrder") + Asked("UpCzinfo"), 0u);
}

TEST_F(RechargeWindow, WithoutSaltsNoSignedExchangeLeavesAndNoRowIsDrawn) {
    // Only the address is given. The card still arrives, which shows that the server was reached,
    // so the count of 0 below does not come from a dead connection.
    ServerSettings::Apply({server.BaseUrl(), "", "", "", ""});
    window_test::Window<UIChongzhiPanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnChongzhiPanel, 0));
    ASSERT_TRUE(RunUntil([&] { return w.Find(card) != nullptr; }));
    EXPECT_EQ(Asked("GetCzOrder"), 0u);
    EXPECT_EQ(window_test::Toasts(h), std::vector<std::string>{"网络异常，请重试！"});
}

TEST_F(RechargeWindow, AClaimReplyThatIsNotTheExactDigestGrantsNothing) {
    script.Place(41, 9801, 1700000000);
    script.Confirm(41);
    const std::string genuine = UserinfoManage::MdLq(9801, 1700000000);
    std::string upper = genuine;
    // toupper is undefined for a negative char, hence the step through unsigned char.
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string problem = "领取的订单有问题，请重新再试!||确定";
    // Server reply and the box it must raise. "fail" and "nul" are reported as a failure; a reply
    // that differs from the digest in letter case, by a trailing newline or by its product (9811
    // for 9801) is reported as a problem with the order.
    const std::pair<std::string, std::string> rows[] = {
        {"fail", "失败||确定"},
        {"nul", "失败||确定"},
        {upper, problem},
        {genuine + "\n", problem},
        {UserinfoManage::MdLq(9811, 1700000000), problem},
        {"<html>", problem},
    };
    window_test::Window<UIChongzhiPanel> w(h);
    ASSERT_TRUE(w.Open(&UIManager::OnChongzhiPanel, 0));
    ASSERT_TRUE(RunUntil([&] { return w.Find(card) && w.Label(row + "state") == "待领取"; }));
    // The popup's button right after opening: no order picked, nothing sent.
    const engine::Ref<engine::GameObject> drawn = w.Find(row);
    w.Tap(card + "bg");
    w.Tap("buyMode/maBtn");
    h.RunFrames(5);
    EXPECT_EQ(Asked("UpCzfin"), 0u);
    // The card's tap placed an order, and its answer reloads the order list: the claims wait for the
    // rows drawn again, as a press that the reload lands under releases on a row that is gone.
    ASSERT_TRUE(RunUntil([&] { return !drawn && w.Label(row + "state") == "待领取"; }));
    w.Tap("tabObj/tab_dan");
    const int32_t qian = PlayerManage::Qian;
    for (const auto& [reply, box] : rows) {
        server.SetReply("QLTCzd", "CzLingqu", reply);
        w.Tap(row + "lqBtn");
        ASSERT_TRUE(RunUntil([&] { return !window_test::MessageBox(h).empty(); })) << reply;
        EXPECT_EQ(window_test::MessageBox(h), box) << reply;
        EXPECT_EQ(PlayerManage::Qian, qian) << reply;
        // The box has to be gone before the next reply, or the wait for a box would end at once on
        // the previous text.
        h.Tap(window_test::kAlert + "tipsBtnMode/tbbtn");
        h.RunFrames(2);
    }
    EXPECT_FALSE(UIChongzhiManage::Granted(41));
}

}  // namespace
