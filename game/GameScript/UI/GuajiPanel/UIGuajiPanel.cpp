/*
 * Pays for the time the app was closed and reports it in a window that may close itself. PanelOpen
 * wires the buttons, then GuajiGetInfo calls GuajiStore, which works out each field hand's
 * harvest, puts it in the warehouse and returns the figures; the window only draws them. The
 * stored goods ids and amounts stay in two parallel lists, which OnAdsReturn turns into the text
 * of the doubled reward. OnCloseBtn is the common exit, and it restarts the idle period before
 * closing.
 */
#include "GameScript/UI/GuajiPanel/UIGuajiPanel.h"

#include <algorithm>

#include "Common/DataBase/ConfigData/BaseLaoli/BaseLaoliList.h"
#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiList.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameDBTransaction.h"
#include "GameEngine/GameManage.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/Ads/AdsTaptap.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "engine/core/Transform.h"
#include "logger/Format.h"

const UIWindow UIGuajiPanel::Window = UIWindow::Declare<UIGuajiPanel>(
    "UIGuajiPanel", {.asset = "UIGuajiPanel",
                     .layer = UILayer::Top,
                     .sibling = 0,
                     .close = UIClose::Destroys,
                     .paths = {{"bg/closeBtn", &UIGuajiPanel::closeBtn},
                               {"adsBtn", &UIGuajiPanel::adsBtn},
                               {"otherLab", &UIGuajiPanel::otherLab},
                               {"tips", &UIGuajiPanel::tips},
                               {"temp", &UIGuajiPanel::temp},
                               "temp/nameLab",
                               "temp/goodLab",
                               "temp/numLab",
                               {"Scroll View/Viewport/Content", &UIGuajiPanel::content}},
                     .operations = {UIWindow::Op("PanelOpen", &UIGuajiPanel::PanelOpen)}});

void UIGuajiPanel::Awake() {
    Instance = this;
    Window.Bind(this);
}

void UIGuajiPanel::OnDestroy() {
    // Cleared only while it still points here, so a window that woke later keeps its place.
    if (Instance.get() == this) Instance.reset();
}

void UIGuajiPanel::PanelOpen() {
    gameObject()->SetActive(true);
    Init();
    // Comes last because it may close the window again.
    GuajiGetInfo();
}

void UIGuajiPanel::Init() {
    if (closeBtn) {
        closeBtn->onClick.RemoveAllListeners();
        closeBtn->onClick.AddListener([this] { OnCloseBtn(); });
    }
    if (adsBtn) {
        adsBtn->onClick.RemoveAllListeners();
        adsBtn->onClick.AddListener([this] { OnAdsBtn(); });
    }
    if (temp) temp->SetActive(false);
}

void UIGuajiPanel::GuajiGetInfo() {
    const GuajiIncome g = GuajiStore();
    // With nobody hired the rows and lists are left untouched, since the window is going away.
    if (!g.hired) {
        OnCloseBtn();
        return;
    }
    ListClear();
    for (const GuajiIncome::Row& r : g.rows) LoadTemp(r.laoli, r.good, r.num, r.stored);
    // Kept in the window because the video returns later, when the reckoning itself is gone.
    noInGet = g.noInGet;
    godls = g.godls;
    numls = g.numls;
    itemnum = g.itemnum;
    if (otherLab) otherLab->SetText(HeadingText(g.t));
    // Speaks for the last hand reckoned, not for the whole list.
    if (tips) tips->SetText(StatusText(noInGet));
    // Nothing stored: no video for an empty list, and the report goes at once.
    if (itemnum == 0) {
        if (adsBtn) adsBtn->gameObject()->SetActive(false);
        OnCloseBtn();
        return;
    }
    if (adsBtn) adsBtn->gameObject()->SetActive(true);
    if (UIMainPanel::Instance) UIMainPanel::Instance->ShowCangkuTip();
}

void UIGuajiPanel::OnAdsBtn() {
    if (AdsTaptap::Instance) AdsTaptap::Instance->ShowAds(AdsType::guaji);
}

void UIGuajiPanel::OnAdsReturn() {
    std::string list;
    // Builds the form GoodsCountList reads: ids 1111 and 1112 with amounts 5 and 3 give
    // "1111,5;1112,3;". Stopping at the shorter list keeps each id with its own amount.
    for (size_t i = 0; i < godls.size() && i < numls.size(); ++i)
        list += std::to_string(godls[i]) + "," + std::to_string(numls[i]) + ";";
    if (UIAlertPanel::Instance) {
        UIAlertPanel::Instance->ShowIconDlg("挂机收益双倍奖励,超出仓库的奖励也一并收下，请及时扩充您的仓库。",
                                            list, UITools::FontColor("双倍奖励", "r"), "收下");
    }
    UIRenwuManage::RenwuIngAdd(RenwuId::guaji, 1);
    // Emptied once the reward text is built, so a repeated call would have no goods to name.
    godls.clear();
    numls.clear();
    if (UIMainPanel::Instance) UIMainPanel::Instance->ShowCangkuTip();
    OnCloseBtn();
}

void UIGuajiPanel::OnCloseBtn() {
    // The absence is paid: the idle period starts again now (a kill later still counts from here).
    PlayerManage::GuajiTimeSave();
    // The window is declared to be destroyed on closing, so nothing below uses its members.
    Window.Close(gameObject());
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_renwufin");
}

void UIGuajiPanel::ListClear() {
    ClearRows(content);
}

void UIGuajiPanel::LoadTemp(const std::string& laoli, const std::string& good, int32_t num, bool stored) {
    if (!temp || !content) return;
    engine::GameObject* row = CopyRow(temp, content);
    if (auto* t = UITools::GetUIComponent<engine::Text>("nameLab", row)) t->SetText(laoli);
    if (auto* t = UITools::GetUIComponent<engine::Text>("goodLab", row)) t->SetText(good);
    if (auto* t = UITools::GetUIComponent<engine::Text>("numLab", row))
        t->SetText(stored ? UITools::FontColor(num, "g") : UITools::FontColor("未入库", "r"));
}

GuajiIncome UIGuajiPanel::GuajiStore() {
    GameDBTransaction tx;
    GuajiIncome out;
    // The inner max keeps the upper bound from going below 0, which std::clamp requires. With a
    // limit of 7200, an absence of 10000 counts as 7200 and a negative one as 0.
    out.t = std::clamp<int64_t>(PlayerManage::GuajiTimeNum(), 0, std::max(0, PlayerManage::GuajiTimeMax));
    // Must follow the reading of the elapsed time above, which depends on the stamp.
    PlayerManage::GuajiTimeClear();
    for (const auto& row : TableLaoliList::GetAllItems()) {
        auto laoli = BaseLaoliList::GetItemById(row->renid);
        if (!laoli) continue;
        // Set before the plot is looked at, so a hand without a working plot still counts as
        // hired.
        out.hired = true;
        const int32_t plotId = row->work;
        auto plot = TableShengchanList::GetItemById(plotId);
        if (!plot || plot->type == 0) continue;
        auto industry = BaseTiandiList::GetItemById(plot->type);
        if (!industry) continue;
        const int64_t delay = LaoliManage::WorkXiaolvFromTiandi(plotId);
        const int64_t cycle = int64_t{industry->gotime} + 2 * delay;
        // Only whole cycles pay, and a cycle of 0 or less pays nothing instead of dividing by it.
        // With t 3600, gotime 100 and delay 10 the cycle is 120 and n is 30.
        const int32_t n = cycle > 0 ? static_cast<int32_t>(std::max<int64_t>(0, out.t / cycle)) : 0;
        // Read anew for each hand, because the goods stored for earlier hands have used up room.
        // Hands early in the table therefore fill the warehouse first.
        const int32_t free = PlayerManage::Cangku - UICangkuManage::CangkuNum();
        const int32_t good = industry->good;
        const std::string goodName = UICangkuManage::GoodName(good);
        if (free <= 0) {
            out.noInGet = 0;
            // A lost harvest is listed but kept out of godls and numls, so the video does not
            // double it.
            if (n >= 1) out.rows.push_back({laoli->mingzi, goodName, n, false});
            continue;
        }
        const int32_t num = std::min(free, n);
        // Overwritten by each hand that gets this far. Room for 12 against a harvest of 30 stores
        // 12 and sets 1; a harvest of 0 sets 2 and adds no row.
        out.noInGet = free < n ? 1 : 2;
        if (num <= 0) continue;
        UICangkuManage::GoodAdd(good, num, true);
        BasedataManage::EveryDayGoodNum(good, num);
        // These two lists and itemnum grow together, so itemnum equals the length of each.
        out.godls.push_back(good);
        out.numls.push_back(num);
        out.rows.push_back({laoli->mingzi, goodName, num, true});
        ++out.itemnum;
    }
    return out;
}

std::string UIGuajiPanel::HeadingText(int64_t t) {
    return logfmt::Format("在你离开 {0} 的时间中， 共生产了收益如下：", GameManage::TimeShijianZh(t));
}

// Any value other than 1 or 2 gets the full-warehouse text, including the 0 a fresh reckoning
// starts with.
std::string UIGuajiPanel::StatusText(int32_t noInGet) {
    if (noInGet == 1) return "仓库已满，部分收益未能入库";
    if (noInGet == 2) return "仓库够大，还能收纳很多果实";
    return UITools::FontColor("仓库已满，所有收成就打水漂了，真可惜", "r");
}
