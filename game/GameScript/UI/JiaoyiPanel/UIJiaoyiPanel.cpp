/*
 * Runs the dock window from opening to closing: it refreshes or redraws the orders, builds their
 * cells, and trades goods for money or sails once everything is loaded. PanelOpen goes through
 * Init, which must run before a trade because it caches the bridge and equipment percents that the
 * tick and the payment use. Trades, sailings and new orders go through PlayerAction::Apply, after
 * which UIJiaoyiManage's arrays are read back from the row and the cells are drawn from them. The
 * one-second tick derives its time texts from the same row.
 */
#include "GameScript/UI/JiaoyiPanel/UIJiaoyiPanel.h"

#include <limits>
#include <string>

#include "Common/DataBase/GameData/TableJiaoyi/TableJiaoyiData.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayData.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/TimerTypeManager.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/Ads/AdsTaptap.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/JiaoyiPanel/UIJiaoyiItem.h"
#include "GameScript/UI/JiaoyiPanel/UIJiaoyiManage.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "engine/core/Transform.h"
#include "logger/Format.h"

// The paths paired with a member are the widgets this window uses itself. The bare paths under
// temp are the children that UIJiaoyiItem looks up in its copied cell, so renaming one means
// changing that class too.
const UIWindow UIJiaoyiPanel::Window = UIWindow::Declare<UIJiaoyiPanel>(
    "UIJiaoyiPanel", {.asset = "UIJiaoyiPanel",
                      .layer = UILayer::Main,
                      .close = UIClose::Hides,
                      .paths = {{"bg/closeBtn", &UIJiaoyiPanel::closeBtn},
                                {"okBtn", &UIJiaoyiPanel::okBtn},
                                {"okBtn/okLab", &UIJiaoyiPanel::okLab},
                                {"nextBtn", &UIJiaoyiPanel::nextBtn},
                                {"temp", &UIJiaoyiPanel::temp},
                                {"list", &UIJiaoyiPanel::listObj},
                                {"timeTips", &UIJiaoyiPanel::tTips},
                                {"desc", &UIJiaoyiPanel::desc},
                                {"tipdown", &UIJiaoyiPanel::dTipLab},
                                {"notTog", &UIJiaoyiPanel::notTog},
                                "temp/icon",
                                "temp/icon_fin",
                                "temp/count",
                                "temp/qian",
                                "temp/qian/qianLab"},
                      .operations = {UIWindow::Op("PanelOpen", &UIJiaoyiPanel::PanelOpen),
                                     UIWindow::Op("OnItemEventBtn", &UIJiaoyiPanel::OnItemEventBtn),
                                     UIWindow::Op("OnOkBtn", &UIJiaoyiPanel::OnOkBtn)}});

namespace {

void Toast(const std::string& text) {
    if (UIAlertPanel::Instance) UIAlertPanel::Instance->ShowTips(text);
}

void Box(const std::string& text, const std::string& title, const std::string& button) {
    if (UIAlertPanel::Instance) UIAlertPanel::Instance->ShowTipsBtn(text, title, button);
}

const char* const kBridgeTip = "修建【桥梁】可以缩短船舶返航时间";

}  // namespace

void UIJiaoyiPanel::Awake() {
    Instance = this;
    // Bind fills the widget fields from the paths in Window, so it has to come before the
    // listeners below use them.
    Window.Bind(this);
    closeBtn->onClick.AddListener([this] { OnCloseBtn(); });
    okBtn->onClick.AddListener([this] { OnOkBtn(); });
    nextBtn->onClick.AddListener([this] { OnNextBtn(); });
    notTog->onValueChanged.AddListener([this](bool val) { NotificationMatou(val); });
    // New orders, drawn here, by a video or by a tool, once their save has committed.
    ChangeNotes::Subscribe<JiaoyiOrdersDrawn>(this, [](const JiaoyiOrdersDrawn&) { Toast("已获得新订单"); });
}

void UIJiaoyiPanel::OnDisable() {
    // However the window is hidden, a hidden dock never ticks.
    if (TimerTypeManager::Instance) TimerTypeManager::Instance->Remove(Tick());
}

void UIJiaoyiPanel::PanelOpen() {
    gameObject()->SetActive(true);
    Init();
}

void UIJiaoyiPanel::Init() {
    temp->SetActive(false);
    tTips->SetText("计算行程中...");
    NeedGoodLoad();
    if (TimerTypeManager::Instance) TimerTypeManager::Instance->setInterval(1, Tick());
    if (SoundManager::Instance) SoundManager::Instance->PlaySceneSound("jz_matou");
    dTipLab->SetText(kBridgeTip);
    // These two calls refresh jzxl and jsbuf on each opening; the ship's return time and the
    // payment are worked out from the cached values, not from the current ones.
    LoadTips();
    jsBuf();
}

std::shared_ptr<TableJiaoyiData> UIJiaoyiPanel::GetJiaoyiDb() {
    // Taken afresh: a save reload replaces the cached rows.
    jiaoyiDb = UIJiaoyiManage::GetJiaoyiDb();
    return jiaoyiDb;
}

void UIJiaoyiPanel::NeedGoodLoad() {
    auto row = GetJiaoyiDb();
    const std::string start = row->startime;
    // No start time means nothing has been drawn yet; a full cycle means the old orders have
    // expired, loaded or not. Both cases draw afresh, and the check also runs after each
    // successful trade.
    if (start.empty() || GameManage::IsTimeFull(start, UIJiaoyiManage::LimOf(*row))) {
        OnNextChange();
    } else {
        UIJiaoyiManage::NeedGoodRead();
    }
    GetJiaoyiDb();
    ShowList();
}

void UIJiaoyiPanel::OnNextChange() {
    // CreatNeedGoodList fills the arrays inside the action, so after a failed save they could hold
    // orders the row never got; that is why they are read again whatever Apply returns.
    PlayerAction::Apply([] {
        UIJiaoyiManage::CreatNeedGoodList();
        UIChengjiuManage::IngAdd(ChengjiuId::adsnext, 1);
    });
    UIJiaoyiManage::NeedGoodRead();  // the orders as stored, drawn or not
    ShowList();
}

void UIJiaoyiPanel::LoadTips() {
    jzxl = PlayerManage::GdQiao();
    const std::string tip =
        jzxl <= 0 ? kBridgeTip : logfmt::Format("当前船舶返航时间缩短{0}%", UITools::FontColor(jzxl, "r"));
    dTipLab->SetText(logfmt::Format("提示：{0}\n新订单可以即刻发货。", tip));
}

void UIJiaoyiPanel::jsBuf() {
    // The three percents are added, not compounded: 5, 3 and 2 give 10, and a reward of 300 then
    // pays 330.
    jsbuf = UIJueseManage::ZbGetValue(ZbType::jiezhi) + UIJueseManage::ZbGetValue(ZbType::xianglian) +
            UIJueseManage::ZbGetValue(ZbType::yaodai);
    desc->SetText("限定时间内满足订单需求，成功后获得奖励银两。\n角色装备加成：交易价格上涨" +
                  UITools::FontColor(jsbuf, "r") + "%");
}

void UIJiaoyiPanel::ClearList() {
    // Counting upward works because Destroy leaves the children in place until the frame ends;
    // with immediate removal the loop would skip every second cell.
    for (int i = 0; i < listObj->childCount(); ++i) {
        engine::GameObject* cell = listObj->GetChild(i);
        cell->SetActive(false);  // gone from the screen now, destroyed at the end of the frame
        engine::Object::Destroy(cell);
    }
}

void UIJiaoyiPanel::ShowList() {
    ClearList();
    for (size_t i = 0; i < 3; ++i) {
        auto* item = CopyRow(temp, listObj, "item_" + std::to_string(i))->AddComponent<UIJiaoyiItem>();
        item->Init(UIJiaoyiManage::needGoodlist[i], UIJiaoyiManage::needGoodNum[i],
                   UIJiaoyiManage::needGoodQian[i], UIJiaoyiManage::needGoodState[i]);
        item->SetEventBtn([this](int32_t bt) { OnItemEventBtn(bt); });
    }
    const bool sail = UIJiaoyiManage::CanSail();
    okBtn->SetInteractable(sail);
    okLab->SetText(sail ? "启航" : "装货");
}

void UIJiaoyiPanel::OnItemEventBtn(int32_t id) {
    // Checked on the stored row: the tick may not have run since the window opened or the orders changed.
    auto row = GetJiaoyiDb();
    isBackState = UIJiaoyiManage::AwayLeft(*row, jzxl, GameManage::GetTimeNow()) > 0;
    if (isBackState) {
        Toast("商船返回途中，无法交易！");
        return;
    }
    UIJiaoyiManage::NeedGoodRead();
    // 3 is one past the last line and means not found. Only an open line matches, so a second
    // press on a good already loaded ends in a redraw, not in a second payment.
    size_t line = 3;
    for (size_t i = 0; i < 3 && line == 3; ++i)
        if (id != 0 && UIJiaoyiManage::needGoodlist[i] == id && UIJiaoyiManage::needGoodState[i] == 0)
            line = i;
    if (line == 3) {  // a cell drawn before the orders changed
        ShowList();
        return;
    }
    const int32_t num = UIJiaoyiManage::needGoodNum[line];
    // Labourers may have used the goods while the window was open.
    if (num <= 0 || UICangkuManage::GoodNum(id) < num) {
        Toast("所需数量不足");
        ShowList();
        return;
    }
    const int64_t pay = UIJiaoyiManage::OrderPay(UIJiaoyiManage::needGoodQian[line], jsbuf);
    if (!PlayerManage::CanTake(pay)) {  // refused before any goods leave
        Logger::LogWarnFormat("> 码头：交易被拒绝，金钱无法计入 {0} {1} {2}", id, num, pay);
        ShowList();
        return;
    }
    const auto pay32 = static_cast<int32_t>(pay);
    const std::string name = UICangkuManage::GoodName(id);
    // Goods, money, the loaded flag, the ledger entry and the statistic change in one action, so
    // that a failed save does not leave goods taken without payment.
    const bool saved = PlayerAction::Apply([&] {
        UICangkuManage::GoodAdd(id, -num, false);
        PlayerManage::QianAdd(pay32);
        if (line == 0) row->state1 = 1;
        if (line == 1) row->state2 = 1;
        if (line == 2) row->state3 = 1;
        row->SaveData();
        UIZhangmuManage::ZhangmuAdd("码头订单:" + name + " " + std::to_string(num) + "个", 1, pay32, 1,
                                    ZhangmuType::jiaoyi);
        BasedataManage::TJAdd(Tongji::matou, 1);
    });
    if (!saved) {
        UIJiaoyiManage::NeedGoodRead();
        ShowList();
        return;
    }
    Box(logfmt::Format("{0}吨{1}交易成功，获得 +{2}铜钱。\n角色装备加成：↑{3}%", num, name, pay32, jsbuf), "",
        "确定");
    // Draws the cell as loaded and enables sailing if it was the last one open; if the cycle has
    // run out meanwhile, new orders are drawn instead.
    NeedGoodLoad();
}

void UIJiaoyiPanel::InfoUpdate(const TimerArgs& /*obj*/) {
    auto row = GetJiaoyiDb();
    const std::optional<int64_t> start = UIJiaoyiManage::StartOf(*row);
    if (!start) return;
    const int64_t lim = UIJiaoyiManage::LimOf(*row);
    const int64_t pos = UIJiaoyiManage::CyclePosition(GameManage::GetTimeNow(), *start, lim);
    // A positive length never stops here, since the remainder is below it; a length of 0 gives the
    // seconds since the start, and -1 gives position 0.
    if (pos >= lim) return;  // a cycle without end (0) or standing still (-1)
    const int32_t away = UIJiaoyiManage::BackTime(jzxl);
    // With a trip of 480 and a cycle of 1000 seconds, position 100 shows 380 seconds to the return
    // and position 700 shows 300 seconds of trading.
    if (pos < away) {
        isBackState = true;
        btim = static_cast<int32_t>(away - pos);
        tTips->SetText("运输途中...\n返回时间：" + UITools::FontColor(GameManage::TimeShijianZh(btim), "g"));
        notTog->SetInteractable(true);
    } else {
        isBackState = false;
        btim = 0;
        tTips->SetText(logfmt::Format("交易剩余时间：{0}",
                                      UITools::FontColor(GameManage::TimeShijianZh(lim - pos), "r")));
        notTog->SetInteractable(false);
    }
}

void UIJiaoyiPanel::NotificationMatou(bool /*val*/) {
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_lock");
}

void UIJiaoyiPanel::OnOkBtn() {
    // The arrays are static and may be older than the row, so they are read again before CanSail
    // decides.
    UIJiaoyiManage::NeedGoodRead();
    if (UIJiaoyiManage::CanSail()) {
        // The new draw restarts the cycle, which sends the ship away. It shares one action with
        // the silver and the counters so that a failed save neither pays nor uses up the orders.
        const bool saved = PlayerAction::Apply([] {
            UIJiaoyiManage::CreatNeedGoodList();
            PlayerManage::YinziAdd(CostData::YINZI_jiaoyi);
            UIRenwuManage::RenwuIngAdd(RenwuId::matou, 1);
            UIChengjiuManage::IngAdd(ChengjiuId::matou, 1);
            BasedataManage::TJAdd(Tongji::matoufin, 1);
        });
        UIJiaoyiManage::NeedGoodRead();
        if (saved) {
            const std::string silver = logfmt::Format("+{0}", CostData::YINZI_jiaoyi);
            Box(logfmt::Format("码头订单完成\n奖励银两{0}", UITools::FontColor(silver, "r")), "交易成功",
                "知道了");
        }
        ShowList();
    }
    OnCloseBtn();
}

void UIJiaoyiPanel::OnCloseBtn() {
    if (TimerTypeManager::Instance) TimerTypeManager::Instance->Remove(Tick());
    Window.Close(gameObject());
}

void UIJiaoyiPanel::OnNextBtn() {
    // Nothing is drawn here: the new orders come from UIJiaoyiManage::OnNextFromAds once the video
    // is watched, and the next opening reads them from the row.
    if (AdsTaptap::Instance) AdsTaptap::Instance->ShowAds(AdsType::JiaoyiNext);
    OnCloseBtn();
}
