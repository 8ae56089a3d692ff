/*
 * Holds one current plot in shengchanId: the plots' calls set it, and the button group, the
 * industry list and the level-up box act on whatever it names. Changing the industry runs from
 * OnBuildBtn, which notes the old cost, through the list to OnItemClick, which hands the refund to
 * the build. A level-up is priced once for display and again on confirmation. Tips and bubbles are
 * copies of templates, placed at the screen point of a world position when they are made. Bind
 * must run before the widgets are used, so the entries that show something call it first.
 */
#include "GameScript/UI/ShengchanPanel/UIShengchanPanel.h"

#include <algorithm>

#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiList.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/Ads/AdsTaptap.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/GuidePanel/GuidePanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/ShengchanPanel/UIShengchanItem.h"
#include "GameScript/UI/ShengchanPanel/UIShengchanLingqu.h"
#include "GameScript/UI/UIAlertItem.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/UIWindow.h"
#include "GameScript/UI/UIManager.h"
#include "engine/scene/Scene.h"
#include "logger/Format.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Text;

// The industry id of grass: it has no level and no speed-up, and a change to it earns no
// reputation.
constexpr int32_t kGrass = 101;
// The level names; the text a level shows.
const char* const kLevelNames[] = {"初级", "中级", "高级"};

// Levels run from 0 to 2. The clamp keeps an out-of-range level inside the name table: -1 reads as
// 0 and 5 as 2.
const char* LevelName(int32_t level) {
    return kLevelNames[std::clamp(level, 0, 2)];
}

int32_t LevelTime(const BaseTiandiData& cfg, int32_t level) {
    return level <= 0 ? cfg.gotime : level == 1 ? cfg.gotime2 : cfg.gotime3;
}

void SetActive(const engine::Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void SetButton(const engine::Ref<Button>& b, bool shown) {
    if (b) b->gameObject()->SetActive(shown);
}

// Takes a member function pointer so that one helper can wire the panel's different buttons.
// Listeners are cleared first, which leaves one handler per button. The panel pointer is captured
// raw, so the buttons must not outlive the panel.
void Wire(const engine::Ref<Button>& b, UIShengchanPanel* panel, void (UIShengchanPanel::*fn)()) {
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([panel, fn] { (panel->*fn)(); });
}

std::shared_ptr<TableShengchanData> PlotRow(int32_t id) {
    return TableShengchanList::GetItemById(id);
}

// The plot's industry row, or nothing.
std::shared_ptr<BaseTiandiData> PlotIndustry(int32_t id) {
    // Type 0 means there is no industry on the plot, so the config is not asked. Callers test the
    // result for null before they use it.
    auto row = PlotRow(id);
    if (!row || row->type == 0) return nullptr;
    return BaseTiandiList::GetItemById(row->type);
}

UIAlertPanel* Alert() {
    return UIAlertPanel::Instance;
}

}  // namespace

void UIShengchanPanel::Awake() {
    Instance = this;
    // The town's building bubbles, as the buildings' manager announces them.
    ChangeNotes::Subscribe<BuildingMarkCleared>(this, [this](const BuildingMarkCleared& n) {
        // A negative slot stands for the whole town, any other for the bubbles of that one slot.
        if (n.slot < 0)
            ClearSceneToUI();
        else
            ClearSceneToUI(n.slot);
    });
    ChangeNotes::Subscribe<BuildingMarkShown>(this, [this](const BuildingMarkShown& n) {
        if (n.building)
            ShowSceneToUIing(n.at, n.slot);
        else
            ShowSceneToUI(n.at, n.slot, n.daysw);
    });
}

void UIShengchanPanel::OnDestroy() {
    // Cleared only while it still points here, so a newer panel that has already registered itself
    // is left alone.
    if (Instance.get() == this) Instance.reset();
}

void UIShengchanPanel::Start() {
    Bind();
}

void UIShengchanPanel::Bind() {
    // The flag makes the lookups and the wiring run once. Start is not the only caller: Awake
    // publishes Instance, so a plot or a building can ask for a tip or a bubble before Start has
    // run.
    if (bound_) return;
    bound_ = true;
    GameObject* root = gameObject();
    bsObj = UITools::GetGameObject("BuildSel", root);
    bsTemp = UITools::GetGameObject("BuildSel/temp", root);
    bsConstent = UITools::GetGameObject("BuildSel/Scroll View/Viewport/Content", root);
    bsCloseBtn = UITools::GetUIComponent<Button>("BuildSel/bg/closeBtn", root);
    tipdLab = UITools::GetUIComponent<Text>("BuildSel/bg/tipLab", root);
    bgCloseBtn = UITools::GetUIComponent<Button>("bgoodBg", root);
    bBtnObj = UITools::GetGameObject("bgoodObj", root);
    bScBtn = UITools::GetUIComponent<Button>("bgoodObj/btn01", root);
    bBtnLab = UITools::GetUIComponent<Text>("bgoodObj/btn01/Text", root);
    bScNedObj = UITools::GetGameObject("bgoodObj/btn01/nedbg", root);
    bScNedlab = UITools::GetUIComponent<Text>("bgoodObj/btn01/nedbg/nedLab", root);
    bSpeedBtn = UITools::GetUIComponent<Button>("bgoodObj/speedBtn", root);
    bBuildBtn = UITools::GetUIComponent<Button>("bgoodObj/buildBtn", root);
    brenBtn = UITools::GetUIComponent<Button>("bgoodObj/renBtn", root);
    bLevelBtn = UITools::GetUIComponent<Button>("bgoodObj/levelBtn", root);
    bLevelLab = UITools::GetUIComponent<Text>("bgoodObj/levelBtn/Text", root);
    buildUpMode = UITools::GetGameObject("LvupMode", root);
    buCloseBtn = UITools::GetUIComponent<Button>("LvupMode/bg/buCloseBtn", root);
    buIcon = UITools::GetUIComponent<engine::Image>("LvupMode/info/icon", root);
    buDescold = UITools::GetUIComponent<Text>("LvupMode/info/descold", root);
    buDescnew = UITools::GetUIComponent<Text>("LvupMode/info/descnew", root);
    buName = UITools::GetUIComponent<Text>("LvupMode/info/buName", root);
    buQianLab = UITools::GetUIComponent<Text>("LvupMode/info/qianLab", root);
    buSwLab = UITools::GetUIComponent<Text>("LvupMode/info/swLab", root);
    buUpBtn = UITools::GetUIComponent<Button>("LvupMode/info/upBtn", root);
    tipTemp = UITools::GetGameObject("tipTemp", root);
    tipKuang = UITools::GetGameObject("tipKuang", root);
    sceneToUiMode = UITools::GetGameObject("SceneToUiMode", root);
    suTlq = UITools::GetGameObject("SceneToUiMode/suTlq", root);
    suList = UITools::GetGameObject("SceneToUiMode/suList", root);

    Wire(bsCloseBtn, this, &UIShengchanPanel::OnBsCloseBtn);
    Wire(bgCloseBtn, this, &UIShengchanPanel::OnbgCloseBtn);
    Wire(bScBtn, this, &UIShengchanPanel::OnScBtn);
    Wire(bSpeedBtn, this, &UIShengchanPanel::OnSpeedBtn);
    Wire(bBuildBtn, this, &UIShengchanPanel::OnBuildBtn);
    Wire(brenBtn, this, &UIShengchanPanel::OnRenBtn);
    Wire(bLevelBtn, this, &UIShengchanPanel::OnLevelBtn);
    Wire(buCloseBtn, this, &UIShengchanPanel::OnBuCloseBtn);
    Wire(buUpBtn, this, &UIShengchanPanel::OnBulvUpBtn);
    // The parts that open on demand start hidden, and so do the templates, which serve only to be
    // copied. suList is not touched, because the live bubbles sit in it.
    SetActive(bsObj, false);
    SetActive(bsTemp, false);
    if (bgCloseBtn) bgCloseBtn->gameObject()->SetActive(false);
    SetActive(bBtnObj, false);
    SetActive(buildUpMode, false);
    SetActive(tipTemp, false);
    SetActive(tipKuang, false);
    SetActive(suTlq, false);
}

engine::Vector3 UIShengchanPanel::ScreenPoint(engine::Vector3 world) {
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the world position is returned as it is. Otherwise z is set to 0,
    // since the depth from the camera has no meaning in a flat overlay.
    if (!cam) return world;
    engine::Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y, 0};
}

// ---- floating tips ----

void UIShengchanPanel::ShowTip(const std::string& text, engine::Vector3 pos, float speed) {
    Bind();
    if (!tipTemp) return;
    // Each tip is a new copy with its own UIAlertItem, so several can be on screen together.
    GameObject* go = CopyRow(tipTemp, gameObject());
    go->transform()->SetPosition(ScreenPoint(pos));
    go->AddComponent<UIAlertItem>()->ShowMag(text, speed, true);
}

void UIShengchanPanel::ShowTipKuang(const std::string& text, engine::Vector3 pos) {
    Bind();
    if (!tipKuang) return;
    GameObject* go = CopyRow(tipKuang, gameObject());
    go->transform()->SetPosition(ScreenPoint(pos));
    go->AddComponent<UIAlertItem>()->ShowMagKuang(text, 0, true);
}

// ---- the button group over a plot ----

void UIShengchanPanel::bgoodShow(bool show, bool ren, bool sc, bool speed) {
    Bind();
    SetActive(bBtnObj, show);
    if (bgCloseBtn) bgCloseBtn->gameObject()->SetActive(show);
    SetButton(brenBtn, ren);
    SetButton(bScBtn, sc);
    SetButton(bSpeedBtn, speed);
    // The change button is switched on even when the group closes; its parent bBtnObj hides it
    // then.
    SetButton(bBuildBtn, true);
    // The level button depends on the row of shengchanId, so callers set that field before they
    // call this.
    auto row = PlotRow(shengchanId);
    if (!row || row->type == kGrass) {
        SetButton(bLevelBtn, false);
        return;
    }
    SetButton(bLevelBtn, true);
    const int32_t level = row->level;
    // Level 2 is the top, so the button then only shows the level. Levels 1 and 2 are coloured,
    // level 0 is plain text.
    if (bLevelBtn) bLevelBtn->SetInteractable(level < 2);
    if (bLevelLab) {
        bLevelLab->SetText(level <= 0   ? std::string(LevelName(0))
                           : level == 1 ? UITools::FontColor(LevelName(1), "r")
                                        : UITools::FontColor(LevelName(2), "y"));
    }
}

void UIShengchanPanel::ShowBuildClick(int32_t id, engine::Vector3 pos) {
    shengchanId = id;
    bgoodShow(true, true, true, false);
    if (bBtnObj) bBtnObj->transform()->SetPosition(ScreenPoint(pos));
    auto cfg = PlotIndustry(id);
    if (!cfg) return;
    if (bBtnLab) bBtnLab->SetText(UICangkuManage::GoodName(cfg->good));
    int32_t goodid = 0, count = 0;
    const bool needs = ShengchanManage::ParseGoodneed(cfg->goodneed, goodid, count);
    // The input badge appears for ids above 120 except 126, and only when a need could be parsed:
    // 121 with a need shows it, 120 and 126 do not.
    if (cfg->id > 120 && cfg->id != 126 && needs) {
        SetActive(bScNedObj, true);
        std::string line = UICangkuManage::GoodName(goodid) + " -" + std::to_string(count);
        if (goodid == 5005) line += "\n可前往宾州换取大豆";
        if (bScNedlab) bScNedlab->SetText(line);
    } else {
        SetActive(bScNedObj, false);
    }
}

void UIShengchanPanel::ShowShengchaning(int32_t id, engine::Vector3 pos, bool full) {
    shengchanId = id;
    // The speed-up is offered only when the plot is neither full nor grass; a missing row counts
    // as grass.
    auto row = PlotRow(id);
    const bool grass = !row || row->type == kGrass;
    bgoodShow(true, true, false, !full && !grass);
    if (bBtnObj) bBtnObj->transform()->SetPosition(ScreenPoint(pos));
    if (PlayerManage::GuideIs)
        if (GuidePanel* g = GuidePanel::Instance) g->ShowGuide(12);
}

void UIShengchanPanel::OnScBtn() {
    if (ShengchanManage::Instance) ShengchanManage::Instance->CreatShengchan(shengchanId);
    bgoodShow(false, false, false, false);
}

void UIShengchanPanel::OnRenBtn() {
    if (UIManager::Instance) UIManager::Instance->OnLaoliPanel(shengchanId);
    bgoodShow(false, false, false, false);
}

void UIShengchanPanel::OnSpeedBtn() {
    if (AdsTaptap::Instance) AdsTaptap::Instance->ShowAds(AdsType::ShengchanSpeed);
}

void UIShengchanPanel::OnSpeedAds() {
    // Paid for a video watched to its end, which may end after the plot itself finished.
    auto row = PlotRow(shengchanId);
    if (row && row->state == 1 && ShengchanManage::Instance) {
        ShengchanManage::Instance->ShengchangSpeed(shengchanId);
        UIChengjiuManage::IngAdd(ChengjiuId::adsspeed, 1);
    }
    bgoodShow(false, false, false, false);
}

void UIShengchanPanel::OnBuildBtn() {
    // Both values are taken before the list opens, while the plot still has its old industry;
    // after the build the old cost could no longer be asked for.
    oldBuildCost = ShengchanManage::Instance ? ShengchanManage::Instance->GetScCost(shengchanId) : 0;
    oldBuildId = shengchanId;
    OnBuildSel(shengchanId);
}

void UIShengchanPanel::OnbgCloseBtn() {
    bgoodShow(false, false, false, false);
    if (ShengchanManage::Instance) ShengchanManage::Instance->HideShengchanInfo(shengchanId);
}

// ---- the industry list ----

void UIShengchanPanel::OnBuildSel(int32_t id) {
    Bind();
    shengchanId = id;
    SetActive(bsObj, true);
    BsList();
    if (!tipdLab) return;
    const int32_t bonus = PlayerManage::GdCitang();
    tipdLab->SetText(bonus <= 0
                         ? std::string("提示：修建祠堂可以降低每年田地赋税")
                         : logfmt::Format("提示：当前田地赋税已降低{0}%", UITools::FontColor(bonus, "r")));
}

void UIShengchanPanel::BsClear() {
    if (!bsConstent) return;
    ClearRows(bsConstent);
}

void UIShengchanPanel::BsList() {
    BsClear();
    if (!bsTemp || !bsConstent) return;
    for (const auto& cfg : BaseTiandiList::GetAllItems()) {
        GameObject* go = CopyRow(bsTemp, bsConstent);
        go->SetName(std::to_string(cfg->id));  // rows by their industry
        auto* item = go->AddComponent<UIShengchanItem>();
        item->ItemInit(cfg->id, cfg->itemname);
        item->EventSc([this](int32_t industry) { OnItemClick(industry); });
    }
}

// A whole-number percentage with the remainder dropped: at a rate of 30, an old cost of 155 would
// give 4650 / 100 = 46.
int32_t UIShengchanPanel::ChangeRefund(int32_t oldCost) {
    return oldCost * CostData::SHENGCHAN_COST_buchang / 100;
}

void UIShengchanPanel::OnItemClick(int32_t id) {
    // A list opened by the change button for this plot pays part of the old industry back, saved with
    // the build.
    const bool change = oldBuildCost > 0 && oldBuildId == shengchanId;
    const int32_t refund = change ? ChangeRefund(oldBuildCost) : 0;
    const bool grass = id == kGrass;
    // It captures locals by reference, so CreatBuildType has to run it before returning and must
    // not keep it. With plot 7 opened by the change button at an old cost of 1000, change holds
    // only while shengchanId is still 7; a first build, with oldBuildCost at 0, writes nothing
    // here. A change to grass pays money but no reputation.
    auto refundWrites = [&] {
        if (!change) return;
        PlayerManage::QianAdd(refund);
        if (!grass) PlayerManage::ShengwangAdd(CostData::SHENGWANG_Shengchan_buchang);
    };
    const bool built =
        ShengchanManage::Instance && ShengchanManage::Instance->CreatBuildType(shengchanId, id, refundWrites);
    SetActive(bsObj, false);
    // The message follows the result of the build, so a refused change announces no refund.
    if (change && built) {
        const std::string text = grass ? logfmt::Format("金钱补贴：{0}", refund)
                                       : logfmt::Format("金钱补贴：{0}\n奖励声望：{1}", refund,
                                                        CostData::SHENGWANG_Shengchan_buchang);
        if (UIAlertPanel* a = Alert()) a->ShowTipsBtn(text, "升级产业成功", "确定");
    }
    // Cleared whether or not the build went through; a later list opened straight from a plot must
    // not inherit this refund.
    oldBuildCost = 0;
    oldBuildId = 0;
    bgoodShow(false, false, false, false);
}

void UIShengchanPanel::OnBsCloseBtn() {
    SetActive(bsObj, false);
    // A refund belongs to the list opened by the change button; closing the list ends it.
    oldBuildCost = 0;
    oldBuildId = 0;
}

// ---- the level-up box ----

bool UIShengchanPanel::LevelPrice(int32_t industryCost, int32_t level, int32_t& cost, int32_t& sw) {
    // At the top level cost and sw are left untouched, so callers either preset them or check the
    // result first.
    if (level >= 2) return false;
    // Widened so that the product with 3 cannot overflow before the halving. An industry cost of
    // 1001 asks 3003 / 2 = 1501 at level 0, with 2000 reputation, and 2002 at level 1, with 5000.
    const int64_t base = industryCost;
    if (level <= 0) {
        cost = static_cast<int32_t>(base * 3 / 2);
        sw = 2000;
    } else {
        cost = static_cast<int32_t>(base * 2);
        sw = 5000;
    }
    return true;
}

bool UIShengchanPanel::LevelPrice(int32_t& cost, int32_t& sw) const {
    // Also false when the plot has no row or no industry, so a true result means both outputs are
    // filled.
    auto row = PlotRow(shengchanId);
    auto cfg = PlotIndustry(shengchanId);
    return row && cfg && LevelPrice(cfg->cost, row->level, cost, sw);
}

void UIShengchanPanel::OnLevelBtn() {
    auto row = PlotRow(shengchanId);
    auto cfg = PlotIndustry(shengchanId);
    if (!row || !cfg) return;
    SetActive(buildUpMode, true);
    if (buIcon) buIcon->SetSprite(UITools::IconLoad(IconPath::Jianzhu, std::to_string(cfg->id)));
    if (buName) buName->SetText(cfg->itemname);
    const int32_t level = std::clamp<int32_t>(row->level, 0, 2);
    // Zeroed first, since LevelPrice writes nothing at the top level. The box then shows 0 as the
    // price, and more keeps the button disabled.
    nedcost = 0;
    nedsw = 0;
    const bool more = LevelPrice(nedcost, nedsw);
    if (buDescold)
        buDescold->SetText(logfmt::Format("当前产业\n{0}\n{1}\n{2}", LevelName(level),
                                          static_cast<int32_t>(cfg->cost),
                                          GameManage::TimeShijianZh(LevelTime(*cfg, level))));
    if (buDescnew)
        buDescnew->SetText(more ? logfmt::Format("升级产业\n{0}\n{1}\n{2}", LevelName(level + 1), nedcost,
                                                 GameManage::TimeShijianZh(LevelTime(*cfg, level + 1)))
                                : std::string());
    const bool money = PlayerManage::Qian >= nedcost;
    const bool sw = PlayerManage::Shengwang >= nedsw;
    // The required amount comes first. With 1500 needed, a player holding 1600 reads 1500/1500 and
    // one holding 900 reads 1500/900 with the 900 coloured.
    if (buQianLab)
        buQianLab->SetText(std::to_string(nedcost) + "/" +
                           (money ? std::to_string(nedcost) : UITools::FontColor(PlayerManage::Qian, "r")));
    if (buSwLab)
        buSwLab->SetText(std::to_string(nedsw) + "/" +
                         (sw ? std::to_string(nedsw) : UITools::FontColor(PlayerManage::Shengwang, "r")));
    if (buUpBtn) buUpBtn->SetInteractable(more && money && sw);
}

void UIShengchanPanel::OnBulvUpBtn() {
    SetActive(buildUpMode, false);
    auto row = PlotRow(shengchanId);
    if (!row) return;
    if (row->level >= 2) {
        if (UIAlertPanel* a = Alert()) a->ShowTips("产业已经为升级为最高级了");
        return;
    }
    // Asked again now: a month end may have taken money while the box was open.
    int32_t cost = 0, sw = 0;
    // Reputation is a threshold: it is compared here but not spent, and only the money is taken
    // below.
    if (!LevelPrice(cost, sw) || !PlayerManage::CanPay(cost) || PlayerManage::Shengwang < sw) return;
    // The level and its payment are made inside one Apply; a false result ends the method before
    // the message, the redraw and the sound.
    if (!PlayerAction::Apply([&] {
            row->level = row->level + 1;
            row->SaveData();
            PlayerManage::QianAdd(-cost);
        }))
        return;
    if (UIAlertPanel* a = Alert()) a->ShowTipsBtn("恭喜，产业升级成功！", "", "确定");
    bgoodShow(false, false, false, false);
    if (ShengchanManage::Instance) {
        ShengchanManage::Instance->HideShengchanInfo(shengchanId);
        ShengchanManage::Instance->TiandiUpdate(shengchanId);
    }
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_homelv");
}

void UIShengchanPanel::OnBuCloseBtn() {
    SetActive(buildUpMode, false);
}

// ---- bubbles over buildings ----

GameObject* UIShengchanPanel::Bubble(engine::Vector3 pos) {
    Bind();
    if (!suTlq || !suList) return nullptr;
    GameObject* go = CopyRow(suTlq, suList);
    go->transform()->SetPosition(ScreenPoint(pos));
    return go;
}

void UIShengchanPanel::ShowSceneToUI(engine::Vector3 pos, int32_t lqid, int32_t lvv) {
    // A building without daily reputation has nothing to collect and gets no bubble.
    if (lvv <= 0) return;
    // Raised by 0.3 so the bubble floats above the building. The raised point is also handed to
    // Init, so the reward tip starts where the bubble is.
    const engine::Vector3 raised{pos.x, pos.y + 0.3f, pos.z};
    if (GameObject* go = Bubble(raised)) {
        go->SetName(std::to_string(lqid));
        go->AddComponent<UIShengchanLingqu>()->Init(lqid, lvv, raised);
    }
}

void UIShengchanPanel::ShowSceneToUIing(engine::Vector3 pos, int32_t lqid) {
    const engine::Vector3 raised{pos.x, pos.y + 0.3f, pos.z};
    if (GameObject* go = Bubble(raised)) {
        auto* bubble = go->AddComponent<UIShengchanLingqu>();
        bubble->ShowJianzaoIng();
        // ShowJianzaoIng takes no slot, so it is set here; without it the bubble would keep slot 0
        // and a clear for its own slot would miss it.
        bubble->lqid = lqid;
    }
}

void UIShengchanPanel::ClearSceneToUI() {
    if (!suList) return;
    ClearRows(suList);
}

void UIShengchanPanel::ClearSceneToUI(int32_t slot) {
    if (!suList) return;
    // Matching goes by the bubble's lqid and not by the object's name, because the
    // under-construction bubbles are not named after their slot.
    for (int i = 0; i < suList->childCount(); ++i) {
        GameObject* go = suList->GetChild(i);
        auto* bubble = go->GetComponent<UIShengchanLingqu>();
        if (bubble && bubble->lqid == slot) engine::Object::Destroy(go);
    }
}
