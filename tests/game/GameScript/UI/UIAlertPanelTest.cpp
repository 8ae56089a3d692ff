#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/ServerRequest.h"
#include "GameScript/UI/Ads/AdsTaptap.h"
#include "GameScript/UI/Ads/CommentToApp.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/GoodsCountList.h"
#include "platform/CallLog.h"
#include "tests/support/game/WindowFixture.h"

namespace window_test {
namespace {

// A town object that acts on a tap as the plots do: only when no interface element lies under it.
struct TownProbe : engine::Component {
    int taps = 0;
    engine::Vector3 down;
    void OnMouseDown() override { down = engine::Input::mousePosition(); }
    void OnMouseUp() override {
        if (UIManager::IsPointerOverUIObject(engine::Input::mousePosition(), down) == 1) ++taps;
    }
};

class Alerts : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        StartGameAtDay(3);
        PlayerManage::GuideIs = false;  // a fresh game starts the guide; its tests are the guide's own
        platform::Reset();
        AdsTaptap::Instance = engine::GameObject::Create("Ads")->AddComponent<AdsTaptap>();
    }
    void TearDown() override {
        platform::Reset();
        AdsTaptap::Instance = nullptr;
        WindowFixture::TearDown();
    }
    UIAlertPanel& alert() { return *UIAlertPanel::Instance; }
    bool Shown(const std::string& group) const { return h.Find(kAlert + group)->activeInHierarchy(); }
    // The reward box's rows as "name:amount".
    std::vector<std::string> RewardRows() const {
        std::vector<std::string> rows;
        engine::GameObject* content = h.Find(kAlert + "iconMode/Scroll View/Viewport/Content");
        for (int i = 0; i < content->childCount(); ++i) {
            std::string row =
                kAlert + "iconMode/Scroll View/Viewport/Content/" + content->GetChild(i)->name();
            rows.push_back(h.LabelText(row + "/nameLab") + ":" + h.LabelText(row + "/numLab"));
        }
        return rows;
    }

    // The warehouse rows as goods and amounts, in order.
    static std::vector<GoodsCount> Held() {
        std::vector<GoodsCount> out;
        for (const auto& row : TableCangkuList::GetAllItems()) out.push_back({row->goodid, row->count});
        return out;
    }
    // A plot row.
    static void Plot(int32_t id, int32_t tdlock, int32_t type) {
        auto row = std::make_shared<TableShengchanData>();
        row->id = id;
        row->tdlock = tdlock;
        row->type = type;
        row->SaveData();
    }
    // Store-review prompts opened since the test began.
    static int Reviews() { return platform::CallLog::Count("review.open"); }
};

TEST_F(Alerts, ToastsRiseTogetherAndEachIsGoneOneSecondAfterItCame) {
    alert().ShowTips("获得新物品 粟");
    h.RunFrames(30);
    alert().ShowTipsPos("仓库已满，请增加仓库容量！", {100, 200, 0});  // the position is not used
    EXPECT_EQ(Toasts(h), (std::vector<std::string>{"获得新物品 粟", "仓库已满，请增加仓库容量！"}));
    engine::GameObject* layer = h.Find("CanvasTop/AlertPanel");
    engine::GameObject* second = layer->GetChild(layer->childCount() - 1);  // the newest toast
    h.RunFrames(1);
    float y = second->transform()->localPosition().y;
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(second->transform()->localPosition().y, y + 1);  // speed 1 per frame, from the middle
    EXPECT_FLOAT_EQ(second->transform()->localPosition().x, 0);
    h.RunSeconds(0.5);  // the first one came 32 frames earlier
    EXPECT_EQ(Toasts(h), std::vector<std::string>{"仓库已满，请增加仓库容量！"});
    h.RunSeconds(0.5);
    EXPECT_TRUE(Toasts(h).empty());
}

TEST_F(Alerts, ATapOnTheTownUnderAToastReachesTheTown) {
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 6.4f;
    cam->transform()->SetLocalPosition({0, 0, -10});
    engine::GameObject* plot = engine::GameObject::Create("Plot");
    plot->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
    auto* probe = plot->AddComponent<TownProbe>();
    h.RunFrames(1);
    alert().ShowTips("获得新物品 粟");  // in the middle of the screen, over the plot
    h.RunFrames(1);
    EXPECT_TRUE(h.Tap("Plot")) << h.TapMiss();
    EXPECT_EQ(probe->taps, 1);
    // A message box covers the town: the tap is the box's.
    alert().ShowTipsBtn("仓库已经满！", "", "确定");
    EXPECT_FALSE(h.Tap("Plot"));
    EXPECT_EQ(probe->taps, 1);
}

TEST_F(Alerts, MessageBoxShowsItsTextsAndItsButtonClosesIt) {
    alert().ShowTipsBtn("第一条", "标题", "知道了");
    alert().ShowTipsBtn("仓库已经满！", "", "确定");  // a second box replaces the first
    EXPECT_EQ(MessageBox(h), "仓库已经满！||确定");
    EXPECT_TRUE(h.Tap(kAlert + "tipsBtnMode/tbbtn")) << h.TapMiss();
    EXPECT_EQ(MessageBox(h), "");
    EXPECT_FALSE(GuidePanel::IsFinishId(5));  // no guide running: no step finished
    PlayerManage::GuideIs = true;
    alert().OnTbBtn();  // a stale press on the closed box closes nothing and finishes no step
    EXPECT_FALSE(GuidePanel::IsFinishId(5));
    PlayerManage::GuideIs = false;

    alert().ShowAdsReload("ignored");
    EXPECT_EQ(h.LabelText(kAlert + "tipsBtnMode/tbdesc"),
              "视频未加载成功，是否重新加载？\n还未成功请检查网络！");
}

TEST_F(Alerts, TheGameMessagesReachTheScreen) {
    Plot(1, 2, 101);  // three kinds of industry, one of them on two plots
    Plot(2, 2, 102);
    Plot(3, 2, 102);
    Plot(4, 2, 103);
    EXPECT_FALSE(UIManager::JiaoyiGate());
    EXPECT_EQ(MessageBox(h), "当前商品种类太过单一，无法满足订货商的需求。||确定");
    PlayerManage::Shengwang = 499;
    EXPECT_FALSE(UIManager::JingshangGate());
    EXPECT_EQ(MessageBox(h), "请提高你的声望到500时，再来外出经商做生意！|经商提示|知道了");
    ServerAlert::MessageBox("新增排行榜成功", "", "确定");
    EXPECT_EQ(MessageBox(h), "新增排行榜成功||确定");
    ServerAlert::Toast(ServerRequest::kNetFailTip);
    EXPECT_EQ(Toasts(h), std::vector<std::string>{"网络异常，请重试！"});
}

TEST_F(Alerts, EachDialogTypeActsOnlyThroughItsButtonOncePerShowing) {
    struct Case {
        AlertDlgType type;
        std::string text, title, button;
        int bought, reviews, reputation;
    };
    const Case cases[] = {
        {AlertDlgType::TiandiAdd, "是否花<color=#cc0000>300</color>铜钱购买此地", "", "确定", 1, 0, 0},
        {AlertDlgType::haoping, "请对我们的游戏5星好评，还可免费领取50声望哦！", "奖励", "前往", 0, 1, 50},
        {AlertDlgType::haopingnul, "抵制诱导好评，拒绝情绪发泄。", "请对我们的游戏做出评价吧", "去评价", 0, 1,
         0},
        {AlertDlgType::nul, "无事", "", "确定", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const int type = static_cast<int>(c.type);
        const int32_t owned = PlayerManage::Tiandi;
        const int reviewsBefore = Reviews();
        const int32_t before = PlayerManage::ShengwangGet();
        alert().ShowDlg(c.text, c.type, c.title, c.button);
        EXPECT_EQ(h.LabelText(kAlert + "dlgMode/dlgLab"), c.text) << type;
        EXPECT_EQ(h.LabelText(kAlert + "dlgMode/dlgtit"), c.title) << type;
        EXPECT_EQ(h.LabelText(kAlert + "dlgMode/dlgBtn/Text"), c.button) << type;
        EXPECT_TRUE(h.Tap(kAlert + "dlgMode/closeBtn")) << h.TapMiss();  // closing does nothing
        EXPECT_FALSE(Shown("dlgMode")) << type;
        EXPECT_EQ(PlayerManage::Tiandi - owned + Reviews() - reviewsBefore, 0) << type;
        for (int press = 1; press <= 2; ++press) {  // every time it is shown and pressed
            Plot(10 + press, 0, 0);                 // the plot last tapped, for sale at its price
            ShengchanManage::TiandiBuyid = 10 + press;
            alert().ShowDlg(c.text, c.type, c.title, c.button);
            EXPECT_TRUE(h.Tap(kAlert + "dlgMode/dlgBtn")) << h.TapMiss();
            EXPECT_FALSE(Shown("dlgMode")) << type;
            EXPECT_EQ(PlayerManage::Tiandi - owned, c.bought * press) << type;
            EXPECT_EQ(Reviews() - reviewsBefore, c.reviews * press) << type;
            EXPECT_EQ(PlayerManage::ShengwangGet(), before + c.reputation * press) << type;
            alert().OnBtnAds();  // a press queued behind the one that closed it acts no more
            EXPECT_EQ(PlayerManage::Tiandi - owned, c.bought * press) << type;
            EXPECT_EQ(PlayerManage::ShengwangGet(), before + c.reputation * press) << type;
        }
    }
}

TEST_F(Alerts, EachShowDlgBtnAddsOneMoreLoggingListener) {
    alert().ShowDlgBtn(nullptr);
    alert().ShowDlgBtn(nullptr);
    alert().ShowDlg("无事", AlertDlgType::nul, "", "确定");
    h.ClearConsole();
    EXPECT_TRUE(h.Tap(kAlert + "dlgMode/dlgBtn")) << h.TapMiss();
    int lines = 0;
    for (const auto& l : h.console()) lines += l.text.ends_with(">>>> dlg show ");
    EXPECT_EQ(lines, 2);
}

TEST_F(Alerts, RewardBoxShowsAmountsAboveZeroAndGrantsOnlyGoodsAboveZeroOnce) {
    alert().ShowIconDlg("报恩塔额外增加产量列表", "1111,5;0,3;1112,0;-4,2;99999,1;abc;1121,2,7;", "产量增收",
                        "收下");
    h.RunFrames(1);
    EXPECT_TRUE(Shown("iconMode"));
    EXPECT_EQ(h.LabelText(kAlert + "iconMode/tit"), "产量增收");
    EXPECT_EQ(h.LabelText(kAlert + "iconMode/desc"), "报恩塔额外增加产量列表");
    EXPECT_EQ(h.LabelText(kAlert + "iconMode/iBtn/Text"), "收下");  // the asset's own label
    // Goods without a row are shown by their id; the item that does not read is logged and left out.
    EXPECT_EQ(RewardRows(), (std::vector<std::string>{"粟:5", "0:3", "-4:2", "99999:1", "青菜:2"}));
    EXPECT_TRUE(h.ConsoleContains("> 物品列表格式错误：abc"));
    EXPECT_TRUE(h.Tap(kAlert + "iconMode/iBtn")) << h.TapMiss();
    EXPECT_FALSE(Shown("iconMode"));
    // Each granted with its tip; a goods id without a row is not kept by the warehouse.
    EXPECT_EQ(Held(), (std::vector<GoodsCount>{{1111, 5}, {1121, 2}}));
    EXPECT_EQ(Toasts(h), (std::vector<std::string>{"获得新物品 粟", "获得新物品 青菜"}));
    EXPECT_EQ(alert().godls, "");

    UICangkuManage::ClearCangku();
    alert().ShowIconDlg("什么也没有", "1111,0;", "", "收下");
    h.RunFrames(1);
    EXPECT_TRUE(RewardRows().empty());
    EXPECT_TRUE(h.Tap(kAlert + "iconMode/iBtn")) << h.TapMiss();
    EXPECT_TRUE(Held().empty());
}

TEST_F(Alerts, ASecondRewardBoxWhileOneIsPendingShowsAndGrantsBoth) {
    alert().ShowIconDlg("离线收益", "1111,5;", "挂机", "收下");
    alert().ShowIconDlg("报恩塔额外增加产量列表", "1112,3", "产量增收", "收下");
    alert().ShowIconDlg("经商所得", "1121,2;", "经商", "收下");
    h.RunFrames(1);
    EXPECT_EQ(h.LabelText(kAlert + "iconMode/tit"), "经商");
    EXPECT_EQ(h.LabelText(kAlert + "iconMode/desc"), "经商所得");
    EXPECT_EQ(RewardRows(), (std::vector<std::string>{"粟:5", "小麦:3", "青菜:2"}));
    EXPECT_TRUE(h.Tap(kAlert + "iconMode/iBtn")) << h.TapMiss();
    EXPECT_EQ(Held(), (std::vector<GoodsCount>{{1111, 5}, {1112, 3}, {1121, 2}}));
    alert().ShowIconDlg("下一次", "1131,1;", "", "收下");  // nothing of the last box is left
    h.RunFrames(1);
    EXPECT_EQ(RewardRows(), std::vector<std::string>{"大米:1"});
}

TEST_F(Alerts, ReloadButtonAsksForANewVideo) {
    h.Find(kAlert + "tipsAdsReload")->SetActive(true);  // nothing in the game shows it
    const int before = platform::CallLog::Count("ads.load");
    EXPECT_TRUE(h.Tap(kAlert + "tipsAdsReload/btn")) << h.TapMiss();
    EXPECT_FALSE(Shown("tipsAdsReload"));
    h.RunSeconds(3);  // the ad service starts, then the new video loads
    EXPECT_EQ(platform::CallLog::Count("ads.load") - before, 1);
}

}  // namespace
}  // namespace window_test
