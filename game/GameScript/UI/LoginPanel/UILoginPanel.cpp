/*
 * Leads the player from sign-in through loading the save into the game. Init starts the
 * configuration load, LoginCallback turns the sign-in button into a start button, and a start runs
 * through StartLoad, its coroutine and LoadGameDB to Update, which fills the bar and closes the
 * screen. The flags configReady_, loadRuns_ and loadFailed_ decide whether a start is accepted,
 * and a failed save load is final for this screen. The zone list beside it is built from a text
 * and sets the zone used for registration.
 */
#include "GameScript/UI/LoginPanel/UILoginPanel.h"

#include <exception>
#include <string>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/GameDBManager.h"
#include "engine/ui/RectTransform.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/ServerSettings.h"
#include "GameScript/UI/LoginPanel/UILoginItem.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UserinfoManage.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/Parse.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "logger/Logger.h"

// The two entries under quMode/temp have no member, because each copied zone row finds its own
// Text and hot by these names.
const UIWindow UILoginPanel::Window = UIWindow::Declare<UILoginPanel>(
    "UILoginPanel", {.asset = "UILoginPanel",
                     .layer = UILayer::Top,
                     .sibling = 3,
                     .close = UIClose::Destroys,
                     .paths = {{"starBtn", &UILoginPanel::starBtn_},
                               {"starBtn/Text", &UILoginPanel::starLab_},
                               {"mailBtn", &UILoginPanel::mailBtn_},
                               {"vesionLab", &UILoginPanel::vesionLab_},
                               {"sliderMode", &UILoginPanel::sliderMode_},
                               {"sliderMode/sl", &UILoginPanel::sl_},
                               {"tipLab", &UILoginPanel::tipLab_},
                               {"quBtn", &UILoginPanel::quBtn_},
                               {"quBtn/quLab", &UILoginPanel::quLab_},
                               {"quMode", &UILoginPanel::quMode_},
                               {"quMode/bg/quClose", &UILoginPanel::quClose_},
                               {"quMode/temp", &UILoginPanel::temp_},
                               "quMode/temp/Text",
                               "quMode/temp/hot",
                               {"quMode/quList/Viewport/Content", &UILoginPanel::quContent_}},
                     .operations = {UIWindow::Op("PanelOpen", &UILoginPanel::PanelOpen),
                                    UIWindow::Op("LoginCallback", &UILoginPanel::LoginCallback),
                                    UIWindow::Op("LoadGamedbAndPlay", &UILoginPanel::LoadGamedbAndPlay),
                                    UIWindow::Op("OnQuBtn", &UILoginPanel::OnQuBtn),
                                    UIWindow::Op("ShowQulist", &UILoginPanel::ShowQulist)}});

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// True for an empty text as well, so IsInteger passes it too; callers that need a digit test for
// emptiness themselves. A sign is refused: -5 fails.
bool AllDigits(std::string_view s) {
    for (char c : s)
        if (!IsDigit(c)) return false;
    return true;
}

}  // namespace

// ---- text checks ----

bool UILoginPanel::IsInteger(std::string_view text) {
    return AllDigits(text);
}

// Here precision limits the digits before the point and scale those after it. With 3 and 2, the
// texts 123, 123.45 and 12. pass, while 1234, .5 and 1.234 fail.
bool UILoginPanel::IsNumber(std::string_view text, int precision, int scale) {
    if (precision == 0 && scale == 0) return false;
    auto wholeOk = [precision](std::string_view w) {
        return !w.empty() && static_cast<int>(w.size()) <= precision && AllDigits(w);
    };
    // A text without a point is settled here, whatever the scale.
    if (wholeOk(text)) return true;
    if (scale <= 0) return false;
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos) return false;
    // Cut at the first point only, so a second one, as in 1.2.3, lands in this part and fails the
    // digit test.
    const std::string_view frac = text.substr(dot + 1);
    return wholeOk(text.substr(0, dot)) && static_cast<int>(frac.size()) <= scale && AllDigits(frac);
}

// Reads a list of zone ids parted by semicolons, keeping their order. Empty parts and parts with
// anything but digits are dropped without an error.
std::vector<UILoginPanel::QuPart> UILoginPanel::QulistParts(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t semi = text.find(';', start);
        parts.push_back(
            text.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start));
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    // Signed on purpose: with a single part, count - 3 is -2 and the part counts as new, where an
    // unsigned value would wrap round to a huge number.
    const auto count = static_cast<int64_t>(parts.size());
    std::vector<QuPart> out;
    for (int64_t i = 0; i < count; ++i) {
        const std::string_view part = parts[static_cast<size_t>(i)];
        if (part.empty() || !IsInteger(part)) continue;
        const auto zone = engine::TryParseInt<int32_t>(part);
        if (!zone) continue;  // digits beyond the range of a zone id
        // The last two positions are new, counted before bad parts are dropped. In
        // 1001;1002;1003;1004 those are 1003 and 1004; in 1001;1002;1003; the empty end takes a
        // position, so only 1003 is new.
        out.push_back({*zone, i > count - 3});
    }
    return out;
}

// ---- waking and opening ----

void UILoginPanel::Awake() {
    Instance = this;
    Window.Bind(this);
    // The configuration loader's developer log line; a closed screen shows nothing.
    ConfigDBManager::Instance().OnLogText = [self =
                                                 engine::Ref<UILoginPanel>(this)](const std::string& text) {
        if (self) self->ShowGmLog(text);
    };
    ChangeNotes::Subscribe<LoginTipAsked>(this, [this](const LoginTipAsked& n) { ShowTip(n.text); });
    // Acceptance arrives as a note, so the press that asked for the sign-in does not wait for an
    // answer.
    ChangeNotes::Subscribe<LoginAccepted>(this, [this](const LoginAccepted&) { LoginCallback(); });
}

void UILoginPanel::OnDestroy() {
    // Leaves Instance alone if another login screen has already taken it.
    if (Instance.get() == this) Instance.reset();
}

void UILoginPanel::PanelOpen() {
    gameObject()->SetActive(true);
    Init();
}

void UILoginPanel::Init() {
    // The guard also keeps the listeners below from being added twice when PanelOpen runs again.
    if (inited_) return;  // one configuration load per run
    inited_ = true;

    engine::Ref<UILoginPanel> self(this);
    if (starBtn_)
        starBtn_->onClick.AddListener([self] {
            if (self) self->OnStarBtn();
        });
    if (mailBtn_)
        mailBtn_->onClick.AddListener([self] {
            if (self) self->OnMailBtn();
        });
    if (quClose_)
        quClose_->onClick.AddListener([self] {
            if (self) self->OnQuClose();
        });
    if (quBtn_)
        quBtn_->onClick.AddListener([self] {
            if (self) self->OnQuBtn();
        });

    if (starLab_) starLab_->SetText("登录");
    if (vesionLab_) vesionLab_->SetText("版本 1.01");
    ShowTip("请先登录Taptap账号");
    // A static function that goes through Instance, so the callback may outlive this screen: once
    // Instance is reset it does nothing.
    GameDBManager::Instance().OnVersionText = &UILoginPanel::VersionText;
    // Runs while the player signs in; a start is refused until it has set configReady_.
    StartCoroutine(IEConfigLoad());
}

// Folds two failures into one path: a load that throws, and one that returns without an open
// database. The screen stays usable for signing in, but a start only repeats the tip.
engine::Routine UILoginPanel::IEConfigLoad() {
    std::string error;
    try {
        co_await ConfigDBManager::Instance().LoadDataAysnc();
    } catch (const std::exception& ex) {
        error = ex.what();
    }
    if (error.empty() && !ConfigDBManager::Instance().IsConnected())
        error = "the configuration database is not open";
    if (!error.empty()) {
        configFailed_ = true;
        Logger::LogError("> 配置读取失败：" + error);
        ShowTip(kConfigFailTip);
        co_return;
    }
    configReady_ = true;
}

// ---- signing in ----

void UILoginPanel::OnStarBtn() {
    if (GameManage::Instance != nullptr) GameManage::Instance->TapLogin();
}

void UILoginPanel::LoginCallback() {
    // A second acceptance changes nothing, so the tip and the button of a load already under way
    // are left alone.
    if (loggedIn_) return;
    loggedIn_ = true;
    if (starLab_) starLab_->SetText("开始");
    // A configuration that failed to load stays named in the tip line.
    ShowTip(configFailed_ ? kConfigFailTip : "登录成功，开始游戏");
    if (!starBtn_) return;
    // The sign-in handler has to go, or each start would call TapLogin as well.
    starBtn_->onClick.RemoveAllListeners();
    engine::Ref<UILoginPanel> self(this);
    starBtn_->onClick.AddListener([self] {
        if (self) self->LoadGamedbAndPlay();
    });
}

// ---- loading ----

void UILoginPanel::LoadGamedbAndPlay() {
    // A second load meanwhile would repeat the catch-up and the porters' sale.
    if (loadRuns_ || loadFailed_) return;
    // While the configuration still loads a press is simply dropped and the player presses again;
    // after a failure the tip is repeated.
    if (!configReady_) {
        if (configFailed_) ShowTip(kConfigFailTip);
        return;
    }
    StartLoad();
}

void UILoginPanel::StartLoad() {
    // Set before the coroutine starts, so a press during its waits is turned away.
    loadRuns_ = true;
    if (sliderMode_) sliderMode_->SetActive(true);
    StartCoroutine(IELoadGamedbAndPlay());
}

// Anything but Loading ends the wait, a failure included; the coroutine then tells the results
// apart.
bool UILoginPanel::SaveLoadOver() {
    return GameDBManager::Instance().LastLoadResult != GameDBLoadResult::Loading;
}

engine::Routine UILoginPanel::IELoadGamedbAndPlay() {
    GameManage* shell = GameManage::Instance;
    if (shell == nullptr) {
        LoadFailedWith("no game manager");
        co_return;
    }
    shell->GameDataLoad(false);
    // The load takes at least this second on screen, then as long as the result stays Loading.
    co_await engine::WaitForSeconds(1);
    co_await engine::WaitUntil(&UILoginPanel::SaveLoadOver);
    GameDBManager& db = GameDBManager::Instance();
    if (db.LastLoadResult != GameDBLoadResult::Loaded) {
        LoadFailedWith(db.LastLoadError.empty() ? "the save did not load" : db.LastLoadError);
        co_return;
    }
    // Placed after the load because it reads the user id, which is kept in the save.
    StartRegistration();
    LoadGameDB();
}

// Setting loadFailed_ makes both a start press and ReLinkData return at once from here on.
void UILoginPanel::LoadFailedWith(const std::string& why) {
    loadFailed_ = true;
    Logger::LogError("> 存档读取失败：" + why);
    // A restart alone cannot mend the save: the player is told what is wrong and where the file was
    // kept, untouched, for whoever can look at it.
    const GameDBManager& db = GameDBManager::Instance();
    // Other causes, such as an absent game manager or a new game that was not seeded, have no save
    // problem to describe, so the general tip has to do.
    if (db.LastLoadResult != GameDBLoadResult::Failed) {
        ShowTip(kSaveFailTip);
        return;
    }
    if (sliderMode_) sliderMode_->SetActive(false);
    if (tipLab_) {
        // Four lines, the path among them, in the room under "开始" that the bar no longer needs.
        tipLab_->SetFontSize(24);
        if (auto* rt = dynamic_cast<engine::RectTransform*>(tipLab_->transform())) {
            rt->SetSizeDelta({640, 150});
            rt->SetAnchoredPosition({0, -410});
        }
    }
    ShowTip(kSaveFailTip + "\n" + db.SaveProblemText() + "\n存档保留在：" + db.GetSavePath());
}

void UILoginPanel::StartRegistration() {
    // Once per run, without waiting for it; a later start tries again while the save has no user id.
    if (registStarted_ || !ServerSettings::HasBase() || UserinfoManage::UseridGet() != 0) return;
    registStarted_ = true;
    // Started on the game manager because registration may still run when the bar is full and this
    // screen closes.
    if (GameManage::Instance != nullptr)
        GameManage::Instance->StartCoroutine(UserinfoManage::IEUserRegist(qusel, nullptr));
}

// Decides what a loaded save leads to. A freshly seeded game gets its sound settings and a tip,
// and isLoading stays false, so the bar does not move until another press. An existing save goes
// on to InitGameData and the bar. A save neither seeded nor begun is treated as a failed load.
void UILoginPanel::LoadGameDB() {
    GameManage* shell = GameManage::Instance;
    const bool seeded = shell != nullptr && shell->IsNewGameSeeded();
    if (seeded) {
        // Starting values for a new game, stored before SoundUpdate is called so that it can apply
        // them.
        engine::PlayerPrefs::SetInt(CostData::SHEZHI_Key_Music, 1);
        engine::PlayerPrefs::SetInt(CostData::SHEZHI_Key_Sound, 1);
        engine::PlayerPrefs::SetFloat(CostData::SHEZHI_Key_Val, 0.3f);
        if (SoundManager::Instance) {
            SoundManager::Instance->SoundUpdate();
            SoundManager::Instance->PlayBtnSound();
        }
    } else if (UserinfoManage::NanduGet() == 0 || shell == nullptr) {
        // The post-load step could not seed the new game: going on would play an empty save.
        LoadFailedWith("the new game was not seeded");
        return;
    } else {
        // Not enough by itself to move the bar: Update also waits for gamedb, which is set further
        // down.
        isLoading = true;
        shell->InitGameData();
    }
    // Returns before gamedb is set, so Update leaves the bar alone and the screen stays open with
    // its start button disabled.
    if (!GameManage::sevtime && CostData::KongzhiGet("zbsj", "0") == "1") {
        if (starBtn_) starBtn_->SetInteractable(false);
        return;
    }
    gamedb = true;
    ShowTips();
    if (SoundManager::Instance) SoundManager::Instance->PlayBtnSound();
    // The seeded game waits for the next press, which loads it.
    if (seeded) loadRuns_ = false;
}

void UILoginPanel::ShowTips() {
    const int count = static_cast<int>(CostData::TIPSLIST.size());
    // TIPSLIST must hold at least one tip, as the drawn index is used directly.
    ShowTip(CostData::TIPSLIST[static_cast<size_t>(engine::Random::Range(0, count))]);
}

// The bar runs on a timer and measures no real progress. Five steps of a fifth each, with 0.1 to
// 0.5 seconds between them, take roughly 0.4 to 2 seconds from the first to the last.
void UILoginPanel::Update() {
    if (!isLoading || !gamedb) return;
    const float now = engine::Time::time();
    if (now > ttemp && loadSteps_ < 5) {
        ++loadSteps_;
        // Worked out from the step count, so step 3 gives 0.6 and rounding errors do not add up.
        loadnum = static_cast<float>(loadSteps_) * 0.2f;
        if (sl_) sl_->SetFillAmount(loadnum);
        ttemp = now + engine::Random::Range(0.1f, 0.5f);
    }
    // Five steps fill the bar, whatever the rounding of the fill.
    if (loadSteps_ >= 5) {
        // Cleared first, so a later frame cannot finish the load a second time.
        isLoading = false;
        FinishLoad();
    }
}

void UILoginPanel::FinishLoad() {
    if (UIMainPanel::Instance) UIMainPanel::Instance->CheckShowNav();
    Window.Close(gameObject());
}

// Loads the save afresh: the connection is dropped and isDataload cleared before the same
// StartLoad as a normal start. Refused while a load runs, as that one is using the connection.
void UILoginPanel::ReLinkData() {
    if (loadRuns_ || loadFailed_) return;
    GameDBManager::Instance().Disconnect();
    if (GameManage::Instance != nullptr) GameManage::Instance->isDataload = false;
    StartLoad();
}

// ---- labels ----

void UILoginPanel::VersionText(const std::string& text) {
    if (Instance) Instance->VersionUpdate(text);
}

void UILoginPanel::VersionUpdate(const std::string& text) {
    if (vesionLab_) vesionLab_->SetText("版本 " + text);
}

void UILoginPanel::ShowGmLog(const std::string& /*text*/) {}

void UILoginPanel::OnStarVersion() {}

void UILoginPanel::ShowTip(const std::string& text) {
    if (tipLab_) tipLab_->SetText(text);
}

void UILoginPanel::ShowTipLog(const std::string& text) {
    if (Instance) Instance->ShowTip(text);
}

// ---- mail and zones ----

void UILoginPanel::OnMailBtn() {
    if (UIManager::Instance) UIManager::Instance->OnMailPanel();
}

void UILoginPanel::OnQuBtn() {
    if (quMode_) quMode_->SetActive(true);
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_lock");
}

void UILoginPanel::OnQuClose() {
    if (quMode_) quMode_->SetActive(false);
}

void UILoginPanel::OnQuSel(int32_t zone) {
    // StartRegistration later passes this zone on, so a choice made after registration has started
    // no longer reaches it.
    qusel = zone;
    if (quLab_) quLab_->SetText(std::to_string(zone) + "区");
    if (quMode_) quMode_->SetActive(false);
    CostData::LoginQuSave(zone);
    isChangeQu = true;
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_lock");
}

void UILoginPanel::ShowQulist(const std::string& text) {
    if (!quContent_ || !temp_) return;
    ClearRows(quContent_);
    bool any = false;
    int32_t last = 0;
    for (const QuPart& part : QulistParts(text)) {
        CopyRow(temp_, quContent_, std::to_string(part.zone))
            ->AddComponent<UILoginItem>()
            ->Init(part.zone, part.isNew);
        last = part.zone;
        any = true;
    }
    // Without a save on the device the last valid zone becomes the choice: 1001;1002 gives 1002.
    // With a save qusel is left as it is, and a list without a valid zone never sets it to 0.
    if (any && !GameDBManager::Instance().IsHaveGamedb()) qusel = last;
}
