/*
 * Drives the main screen from two sources: timers that rewrite the clock, tips and markers, and
 * notes from the managers that change one label at a time. Awake finds the child objects, wires
 * the buttons and subscribes to the notes. A loaded save then runs LoadStarData, which sets the
 * era name and the dock flag and starts a coroutine that registers the timers a second later. A
 * change in money, reputation, debt or silver plays a short count on its label and ends on the
 * exact value. Labels and objects are written mostly through two small helpers that skip an empty
 * reference.
 */
#include "GameScript/UI/MainPanel/UIMainPanel.h"

#include <cmath>
#include <exception>
#include <functional>

#include "Common/DataBase/ConfigData/BaseRenwu/BaseRenwuList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/TimerTypeManager.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameManage.h"
#include "GameScript/SceneScript/Drop/DropManage.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/Ads/AdsTaptap.h"
#include "GameScript/UI/GuidePanel/GuidePanel.h"
#include "GameScript/UI/JiaoyiPanel/UIJiaoyiManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UserinfoManage.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "logger/Logger.h"

namespace {

// An empty reference is skipped, so a label that was not bound costs its text and nothing else.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool show) {
    if (go) go->SetActive(show);
}

}  // namespace

// ---- the rules behind the labels ----

std::string UIMainPanel::MoneyText(int64_t money) {
    // The limit itself is still written in full: 1000000 stays "1000000", while 1000001 becomes
    // "100万". The division drops the remainder, so 1239999 reads "123万".
    if (money > 1000000) return std::to_string(money / 10000) + "万";
    return std::to_string(money);
}

std::array<int64_t, 10> UIMainPanel::AnimSteps(int32_t oldVal, int32_t newVal) {
    // A tenth of the change in single precision, rounded up (towards zero for a fall).
    const float diff = static_cast<float>(static_cast<int64_t>(newVal) - oldVal);
    const auto step = static_cast<int64_t>(std::ceil(diff * 0.1f));
    std::array<int64_t, 10> out{};
    int64_t running = oldVal;
    for (int64_t& v : out) {
        running += step;
        v = running;
    }
    return out;
}

// The game day is 240 seconds long here. At second 60 the result is -90 degrees, and at second 300
// the remainder is again 60, so the hand stands in the same place. The minus sign makes the turn
// clockwise.
float UIMainPanel::DialAngle(int64_t gameSeconds) {
    return -static_cast<float>(gameSeconds % 240) / 240.0f * 360.0f;
}

std::string UIMainPanel::PlayerName(const std::string& username, const std::string& uuid) {
    if (!username.empty()) return username;
    // Decoded first so that length and cut count whole characters; cutting the bytes could split a
    // multi-byte character.
    const std::u32string chars = engine::utf8::Decode(uuid);
    if (chars.size() < 6) return {};
    std::string out = "东家";
    for (size_t i = 0; i < 4; ++i) engine::utf8::Append(out, chars[i]);
    return out;
}

float UIMainPanel::RenwuFill(int32_t ing, int32_t nednum) {
    // Guards the division below against a zero need. The result has no upper limit here: 3 of 12
    // gives 0.25, but 15 of 10 gives 1.5.
    if (nednum <= 0) return 1.0f;
    return static_cast<float>(ing) / static_cast<float>(nednum);
}

// ---- waking ----

void UIMainPanel::Awake() {
    // Set before the rest of the setup, so that code reached from here can already find the screen
    // through Instance.
    Instance = this;
    BindChildren();
    WireButtons();
    // The guide's end, skipped or finished, brings the bottom bar at once, not only at the next start.
    ChangeNotes::Subscribe<GuideFinished>(this, [this](const GuideFinished&) { ShowDownNavObj(true); });
    // Release builds carry no developer button.
    if (!kDeveloperBuild) {
        if (engine::GameObject* gm = gameObject()->Find(kGmBtnPath)) engine::Object::Destroy(gm);
    }
    Listen();
}

// Ties each manager note to the part of the screen it changes. The numbers 1 to 4 passed to
// ShowTextAnim must agree with the cases in LabelOfKind, or a change would count on another
// value's label.
void UIMainPanel::Listen() {
    ChangeNotes::Subscribe<SaveLoaded>(this, [this](const SaveLoaded&) { LoadStarData(); });
    ChangeNotes::Subscribe<MoneyChanged>(
        this, [this](const MoneyChanged& n) { ShowTextAnim(1, n.oldValue, n.newValue); });
    ChangeNotes::Subscribe<ReputationChanged>(
        this, [this](const ReputationChanged& n) { ShowTextAnim(2, n.oldValue, n.newValue); });
    ChangeNotes::Subscribe<DebtChanged>(
        this, [this](const DebtChanged& n) { ShowTextAnim(3, n.oldValue, n.newValue); });
    ChangeNotes::Subscribe<SilverChanged>(
        this, [this](const SilverChanged& n) { ShowTextAnim(4, n.oldValue, n.newValue); });
    ChangeNotes::Subscribe<StockChanged>(this, [this](const StockChanged&) { ShowCangkuTip(); });
    ChangeNotes::Subscribe<TasksChanged>(this, [this](const TasksChanged&) { RenwuCon(); });
    ChangeNotes::Subscribe<AchievementReached>(this, [this](const AchievementReached&) { TipRenwu(true); });
    ChangeNotes::Subscribe<TitleChanged>(this, [this](const TitleChanged&) { PlaynameUpdate(); });
    ChangeNotes::Subscribe<MainLineChanged>(this, [this](const MainLineChanged& n) {
        TipRenwuzhu(n.title, n.ready);
        HideRenwuzhu(n.show);
    });
}

void UIMainPanel::OnDestroy() {
    // Cleared only when it still points at this object, so the end of an old screen cannot wipe
    // the reference of one that woke after it.
    if (Instance.get() == this) Instance.reset();
}

void UIMainPanel::LoadProperties(const engine::Props& props) {
    // A missing "isCz" resets the flag to false, whereas a missing "tGgTip" leaves the reference
    // as it was.
    isCz = props.Bool("isCz", false);
    if (props.Has("tGgTip")) tGgTip = props.Child("tGgTip");
}

// Looks up the objects the code writes to later, by path below this object. The paths must follow
// the asset's hierarchy: renaming or moving a child there needs the same change here and in
// kBoundPaths.
void UIMainPanel::BindChildren() {
    const engine::GameObject* root = gameObject();
    auto go = [root](std::string_view path) { return UITools::GetGameObject(path, root); };
    auto text = [root](std::string_view path) { return UITools::GetUIComponent<engine::Text>(path, root); };
    topMode_ = go("topMode");
    downMode_ = go("downMode");
    nameLab_ = text("topMode/touxiang/nameLab");
    qianLab_ = text("topMode/qian/qianLab");
    qianfz_ = go("topMode/qianfz");
    qianfzLab_ = text("topMode/qianfz/qianfzLab");
    shengwangLab_ = text("topMode/shengwang/shengwangLab");
    yinziLab_ = text("topMode/yinzi/yinziLab");
    shijianLab_ = text("topMode/shijian/shijianLab");
    timeSlid_ = go("topMode/shijian/timeSlid");
    lunboLab_ = text("downMode/lunboObj/lunboLab");
    renwuBtn_ = go("downMode/renwuBtn");
    renwuIng_ = UITools::GetUIComponent<engine::Image>("downMode/renwuBtn/ing", root);
    renwuTitle_ = text("downMode/renwuBtn/title");
    renwuTip_ = go("downMode/renwuBtn/tip");
    renwuzhuBtn_ = go("downMode/renwuzhuBtn");
    rwzhuLab_ = text("downMode/renwuzhuBtn/rwzhuLab");
    renwuzhuTip_ = go("downMode/renwuzhuBtn/tip");
    cangkuTip_ = go("downMode/cangkuBtn/tip");
    cangkuNumLab_ = text("downMode/cangkuBtn/numLab");
}

// The asset's buttons find these methods by the text given here, so renaming a method in C++ must
// leave its string alone unless the asset changes too.
void UIMainPanel::RegisterButtonCalls() {
    using engine::UIMethods;
    UIMethods::Register<UIMainPanel>("UIMainPanel", "OnMailBtn", &UIMainPanel::OnMailBtn);
    UIMethods::Register<UIMainPanel>("UIMainPanel", "OnGMToolBtn", &UIMainPanel::OnGMToolBtn);
    UIMethods::Register<UIMainPanel>("UIMainPanel", "OnCzBtn", &UIMainPanel::OnCzBtn);
    UIMethods::Register<UIMainPanel>("UIMainPanel", "OnScBtn", &UIMainPanel::OnScBtn);
    UIMethods::Register<UIMainPanel>("UIMainPanel", "OnAppBtn", &UIMainPanel::OnAppBtn);
}

namespace {

// The panel manager's opener, when there is a panel manager.
void Open(void (UIManager::*opener)()) {
    if (UIManager::Instance) (UIManager::Instance.get()->*opener)();
}

}  // namespace

void UIMainPanel::WireButtons() {
    const engine::GameObject* root = gameObject();
    // The notices handler runs long after this method has returned, so it holds a Ref it can test
    // instead of a bare this.
    engine::Ref<UIMainPanel> self(this);
    auto wire = [root](std::string_view path, std::function<void()> fn) {
        // A path without a button is passed over, and the remaining buttons are still wired.
        if (auto* b = UITools::GetUIComponent<engine::Button>(path, root))
            b->onClick.AddListener(std::move(fn));
    };
    wire("topMode/touxiang", [] { Open(&UIManager::OnJuesePanelShow); });
    wire("topMode/yinzi/yzBtn", [] {
        if (AdsTaptap::Instance) AdsTaptap::Instance->ShowAds(AdsType::yinziAdd);
    });
    wire("topMode/gonggaoBtn", [self] {
        Open(&UIManager::OnGonggaoPanel);
        if (self && self->tGgTip) self->tGgTip->SetActive(false);
    });
    wire("topMode/iconList/paihangBtn", [] { Open(&UIManager::OnPaihangPanel); });
    wire("topMode/iconList/qdmonthBtn", [] { Open(&UIManager::OnQdmonthPanel); });
    wire("downMode/renwuBtn", [] { Open(&UIManager::OnRenwuPanel); });
    wire("downMode/renwuzhuBtn", [] { Open(&UIManager::OnRenwuzhuPanel); });
    wire("downMode/homeBtn", [] { Open(&UIManager::OnHomePanel); });
    wire("downMode/laoliBtn", [] {
        if (UIManager::Instance) UIManager::Instance->OnLaoliPanel(0);
    });
    wire("downMode/cangkuBtn", [] {
        if (UIManager::Instance) UIManager::Instance->OnCangkuPanel(cangkuType::def);
    });
    wire("downMode/zhangmuBtn", [] { Open(&UIManager::OnZhangmuPanel); });
    wire("downMode/shezhiBtn", [] { Open(&UIManager::OnShezhiPanel); });
}

// ---- loading ----

void UIMainPanel::LoadStarData() {
    // The coroutine waits a second before it registers timers, so the era name and the dock flag
    // set below are ready before the first day tick reads them.
    StartCoroutine(IETimerRegist());
    SetShown(qianfz_, PlayerManage::QianFz > 0);
    nianhaoStr = UserinfoManage::NianhaoGet();
    RenwuCon();
    // With no production manager the flag is false, and the day tick then keeps the dock marker
    // hidden.
    isMatoushow = ShengchanManage::Instance != nullptr && ShengchanManage::Instance->GetScTypeNum() > 3;
    ShowCangkuTip();
    UIRenwuZhuManage::RenwuTipMb();
}

engine::Routine UIMainPanel::IETimerRegist() {
    co_await engine::WaitForSeconds(1);
    // Read after the wait, so a timer service that appears during that second is still found.
    // Without one the method ends before PlaynameUpdate too, and the name waits for a TitleChanged
    // note.
    TimerTypeManager* timers = TimerTypeManager::Instance;
    if (timers == nullptr) {
        Logger::LogWarn("> main screen: no timer service, its values stay as they are");
        co_return;
    }
    timers->setInterval(0.2f, TimerAction(this, &UIMainPanel::UIUpdate), 1, {});
    timers->setInterval(2, TimerAction(this, &UIMainPanel::UIUpdateDay), 0, {});
    timers->setInterval(10, TimerAction(this, &UIMainPanel::ShowLunbo), 0, {});
    PlaynameUpdate();
}

// ---- timers ----

void UIMainPanel::UIUpdate(const TimerArgs& /*args*/) {
    SetText(qianLab_, PlayerManage::Qianstr());
    SetText(qianfzLab_, std::to_string(PlayerManage::QianFz));
    SetText(shengwangLab_, std::to_string(PlayerManage::Shengwang));
    SetText(yinziLab_, std::to_string(PlayerManage::Yinzi));
}

void UIMainPanel::UIUpdateDay(const TimerArgs& /*args*/) {
    if (timeSlid_)
        timeSlid_->transform()->SetLocalRotation(
            engine::Quaternion::EulerZ(DialAngle(PlayerManage::GameTimeSc())));
    SetText(shijianLab_, nianhaoStr + " " + GameManage::TimeShichengZh());
    // Called for its effect, as nothing here reads a result; this tick is what drives the month
    // end.
    GameManage::IsTimeMonthOfDay();
    if (DropManage::Instance != nullptr) DropManage::Instance->NewDrop();

    JianzhuManage* town = JianzhuManage::Instance;
    // The marker is set on every tick, but the tip must appear once per caravan period. isTipmd
    // works as a latch: ticks outside the period arm it, and the first tick inside shows the tip
    // and disarms it. It starts as false, so a game that begins inside a caravan period shows the
    // marker without the tip.
    if (GameManage::IsTimeMadui()) {
        if (town != nullptr) town->ShowMadui(true);
        if (isTipmd) {
            if (town != nullptr) town->ShowJzTip(BuildType::madui);
            isTipmd = false;
        }
    } else {
        if (town != nullptr) town->ShowMadui(false);
        isTipmd = true;
    }
    // The same latch for the market day, with isTipgj, but with no marker to switch.
    if (GameManage::IsTimeGanji()) {
        if (isTipgj) {
            if (town != nullptr) town->ShowJzTip(BuildType::jishi);
            isTipgj = false;
        }
    } else {
        isTipgj = true;
    }
    // The parts above test the town one by one because the latches must move even without it; from
    // here on only the dock marker is left, which needs the town.
    if (town == nullptr) return;
    if (!isMatoushow) {
        town->ShowMatouTime("", false);
        return;
    }
    // A positive value is the time still to wait and is shown as a countdown; zero or less falls
    // through to the loading text.
    const int32_t away = UIJiaoyiManage::MatouNotiTime();
    if (away > 0) {
        town->ShowMatouTime(GameManage::TimeShijianZh(away), true);
        return;
    }
    town->ShowMatouTime("装船啦！", true);
}

void UIMainPanel::ShowLunbo(const TimerArgs& /*args*/) {
    // The list must hold at least one tip, since a count of 0 leaves no valid index. Each draw is
    // independent, so the same tip can come up twice in a row.
    const int count = static_cast<int>(CostData::TIPSLIST.size());
    SetText(lunboLab_, CostData::TIPSLIST[static_cast<size_t>(engine::Random::Range(0, count))]);
}

// ---- the count animation ----

engine::Text* UIMainPanel::LabelOfKind(int32_t kind) const {
    switch (kind) {
        case 1:
            return qianLab_;
        case 2:
            return shengwangLab_;
        case 3:
            return qianfzLab_;
        case 4:
            return yinziLab_;
        default:
            return nullptr;
    }
}

void UIMainPanel::ShowTextAnim(int32_t kind, int32_t oldVal, int32_t newVal) {
    // Refuses unknown kinds before a coroutine is started that would wait through ten steps with
    // no label to write to.
    if (kind < 1 || kind > 4) return;
    StartCoroutine(IETextAnim(kind, oldVal, newVal));
}

// Shows the ten values from AnimSteps at 0.1 second intervals, about a second in all, then the
// exact new value. Only money is shortened, and only at the end: a rise to 1500000 counts in full
// digits and settles on "150万".
engine::Routine UIMainPanel::IETextAnim(int32_t kind, int32_t oldVal, int32_t newVal) {
    const std::array<int64_t, 10> steps = AnimSteps(oldVal, newVal);
    for (int64_t v : steps) {
        // The label is fetched again on each step instead of being kept across the wait, during
        // which it may go away.
        if (engine::Text* label = LabelOfKind(kind)) label->SetText(std::to_string(v));
        co_await engine::WaitForSeconds(0.1f);
    }
    engine::Text* label = LabelOfKind(kind);
    if (label == nullptr) co_return;
    label->SetText(kind == 1 ? MoneyText(newVal) : std::to_string(newVal));
}

// ---- strips and marks ----

void UIMainPanel::PlaynameUpdate() {
    SetText(nameLab_, "");
    const auto user = UserinfoManage::GetUserinfoDb();
    // The user name may come from the server: its tags are shown as written.
    if (nameLab_) nameLab_->SetOutsideText(PlayerName(user->username, user->uuid));
}

// Fills the task strip from the first row in table order that has state 0 and is not one of the
// excluded ids; later rows are not looked at. With no such row the strip keeps its last content.
void UIMainPanel::RenwuCon() {
    for (const auto& row : TableRenwuList::GetAllItems()) {
        const int32_t rwid = row->rwid;
        if (row->state != 0 || rwid == 101 || rwid == 107 || rwid == 108 || row->id == 99) continue;
        auto task = BaseRenwuList::GetItemById(rwid);
        if (!task) return;  // the strip keeps what it showed
        SetText(renwuTitle_, task->title);
        const int32_t ing = row->ing;
        const int32_t nednum = task->nednum;
        if (renwuIng_) renwuIng_->SetFillAmount(RenwuFill(ing, nednum));
        // Uses the same two numbers as the fill, so a task that needs 0 has both a full bar and
        // the mark.
        if (ing >= nednum) SetShown(renwuTip_, true);
        return;
    }
}

// The mark appears as soon as the warehouse is exactly full: 50/50 shows it and 49/50 hides it.
// Runs on each StockChanged note and after a load.
void UIMainPanel::ShowCangkuTip() {
    const int32_t fill = UICangkuManage::CangkuNum();
    SetText(cangkuNumLab_, std::to_string(fill) + "/" + std::to_string(PlayerManage::Cangku));
    SetShown(cangkuTip_, fill >= PlayerManage::Cangku);
}

void UIMainPanel::HideRenwuzhu(bool show) {
    SetShown(renwuzhuBtn_, show);
}

void UIMainPanel::TipRenwuzhu(const std::string& text, bool ready) {
    SetText(rwzhuLab_, text);
    SetShown(renwuzhuTip_, ready);
}

void UIMainPanel::TipRenwu(bool show) {
    SetShown(renwuTip_, show);
}

// The bottom bar stays hidden only on a first login whose guide step 10 is not finished. The live
// guide panel is asked when there is one, otherwise the static check answers. The GuideFinished
// note shows the bar without coming through here.
void UIMainPanel::CheckShowNav() {
    const bool again = BasedataManage::TJNum(Tongji::loginnum) > 1;
    ShowDownNavObj(again ||
                   (GuidePanel::Instance ? GuidePanel::Instance->IsFinsh(10) : GuidePanel::IsFinishId(10)));
}

void UIMainPanel::ShowDownNavObj(bool show) {
    SetShown(downMode_, show);
}

void UIMainPanel::ShowScBtn() {}

// ---- buttons bound in the asset ----

void UIMainPanel::OnMailBtn() {
    Open(&UIManager::OnMailPanel);
}

void UIMainPanel::OnGMToolBtn() {
    Open(&UIManager::OnGMPanel);
}

void UIMainPanel::OnCzBtn() {
    if (UIManager::Instance) UIManager::Instance->OnChongzhiPanel(0);
}

// Opens the same window as OnCzBtn, but stays a method of its own because the asset binds it by
// its own name.
void UIMainPanel::OnScBtn() {
    if (UIManager::Instance) UIManager::Instance->OnChongzhiPanel(0);
}

// Does nothing, yet RegisterButtonCalls refers to it, so it cannot be removed alone.
void UIMainPanel::OnAppBtn() {}
