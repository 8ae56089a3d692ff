/*
 * Runs the settings window: PanelOpen calls Init, which binds the widgets once and refreshes them
 * from the saved preferences and user data on each opening. Renaming, the letter and the redeem
 * code share one pattern: a busy flag is set, a coroutine posts to the server and then acts on the
 * text of the answer. A reset clears the game data, sets reset_ and holds the game on a dialog
 * that quits, so the three requests refuse to start from then on. Sound and volume changes are
 * saved to the preferences before SoundManager is told to update.
 */
#include "GameScript/UI/ShezhiPanel/UIShezhiPanel.h"

#include <string>
#include <vector>

#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanList.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"
#include "ConstSystem/CostData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/ServerRequest.h"
#include "GameScript/UI/Ads/AdsTaptap.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/GonggaoPanel/GonggaoRules.h"
#include "GameScript/UI/GoodsCountList.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuManage.h"
#include "GameScript/UI/TYDlgPanel.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "GameScript/UserinfoManage.h"
#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/Engine.h"
#include "logger/Logger.h"

// clang-format off
const UIWindow UIShezhiPanel::Window = UIWindow::Declare<UIShezhiPanel>("UIShezhiPanel", {
    .asset = "UIShezhiPanel", .layer = UILayer::Main, .close = UIClose::Destroys,
    .paths = {"bg/closeBtn", "userMode", "userMode/userLab", "userMode/nameInput", "userMode/nameBtn",
              "soundMode", "soundMode/togMusic", "soundMode/togSound", "soundMode/sldMusic",
              "gamedbMode", "gamedbMode/reStargame", "otherMode", "otherMode/haopinBtn", "otherMode/bugBtn",
              "bugMode", "bugMode/bInput", "bugMode/btit", "bugMode/bClose", "bugMode/bUpBtn",
              "tabObj", "tabObj/tab_nor", "tabObj/tab_more", "duihuanMode", "duihuanMode/dhInput",
              "duihuanMode/dhBtn", "exitMode/exitGame", "exitMode/exitTap"},
    .operations = {UIWindow::Op("PanelOpen", &UIShezhiPanel::PanelOpen),
                   UIWindow::Op("OnTabMore", &UIShezhiPanel::OnTabMore),
                   UIWindow::Op("OnBugBtn", &UIShezhiPanel::OnBugBtn),
                   UIWindow::Op("OnRestar", &UIShezhiPanel::OnRestar)}});
// clang-format on

namespace {

using engine::Button;
using engine::GameObject;

constexpr int32_t kTaskReview = 1104;
// Counted in UTF-16 units and inclusive: a name of exactly 8 is accepted.
constexpr int32_t kNameMax = 8;
// Exclusive, unlike the name limit: 99 units pass and 100 are refused.
constexpr int32_t kLetterMax = 100;

// Length in UTF-16 units, as the typed texts are counted.
int32_t Utf16Length(std::string_view s) {
    int32_t n = 0;
    for (size_t i = 0; i < s.size();) {
        // The lead byte alone gives the length of a character; four-byte ones count as two units,
        // a surrogate pair. 新手12 is 3+3+1+1 bytes and gives 4, a four-byte emoji gives 2. A stray
        // continuation byte moves on by one, so the loop still ends.
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t len = c < 0x80           ? 1
                           : (c >> 5) == 0x6  ? 2
                           : (c >> 4) == 0xE  ? 3
                           : (c >> 3) == 0x1E ? 4
                                              : 1;
        n += len == 4 ? 2 : 1;
        i += len;
    }
    return n;
}

// True for the empty text as well; only the four listed characters count as blank.
bool Blank(std::string_view s) {
    return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

void Box(const std::string& text, const std::string& title = "") {
    ServerAlert::MessageBox(text, title, "确定");
}

}  // namespace

void UIShezhiPanel::Awake() {
    Instance = this;
}

void UIShezhiPanel::OnDestroy() {
    // A newer window that has already taken over Instance keeps it.
    if (Instance.get() == this) Instance.reset();
}

void UIShezhiPanel::PanelOpen() {
    gameObject()->SetActive(true);
    Init();
}

// Shown to a player without a saved name: user id 42 gives 新手42. OnUpnameBtn compares against it
// to tell that nothing new was typed.
std::string UIShezhiPanel::DefaultName() const {
    return "新手" + std::to_string(UserinfoManage::UseridGet());
}

void UIShezhiPanel::Init() {
    GameObject* root = gameObject();
    // These listeners are added without clearing old ones, so running this block on each opening
    // would make one tap fire several times. The dialogs have their own checks below and are made
    // again if they are missing.
    if (!bound_) {
        bound_ = true;
        auto button = [root](std::string_view path, auto fn) {
            if (auto* b = UITools::GetUIComponent<Button>(path, root)) b->onClick.AddListener(fn);
        };
        userLab = UITools::GetUIComponent<engine::Text>("userMode/userLab", root);
        nameInput = UITools::GetUIComponent<engine::InputField>("userMode/nameInput", root);
        togMusic = UITools::GetUIComponent<engine::Toggle>("soundMode/togMusic", root);
        togSound = UITools::GetUIComponent<engine::Toggle>("soundMode/togSound", root);
        sldMusic = UITools::GetUIComponent<engine::Slider>("soundMode/sldMusic", root);
        soundMode = UITools::GetGameObject("soundMode", root);
        gamedbMode = UITools::GetGameObject("gamedbMode", root);
        otherMode = UITools::GetGameObject("otherMode", root);
        bugMode = UITools::GetGameObject("bugMode", root);
        bInput = UITools::GetUIComponent<engine::InputField>("bugMode/bInput", root);
        btit = UITools::GetUIComponent<engine::Text>("bugMode/btit", root);
        dhInput = UITools::GetUIComponent<engine::InputField>("duihuanMode/dhInput", root);
        tabNor = UITools::GetUIComponent<engine::Toggle>("tabObj/tab_nor", root);
        tabMore = UITools::GetUIComponent<engine::Toggle>("tabObj/tab_more", root);
        if (auto* tabs = UITools::GetUIComponent<engine::ToggleGroup>("tabObj", root)) {
            if (tabNor) tabNor->SetGroup(tabs);
            if (tabMore) tabMore->SetGroup(tabs);
        }
        button("bg/closeBtn", [this] { OnClose(); });
        button("userMode/nameBtn", [this] { OnUpnameBtn(); });
        button("gamedbMode/reStargame", [this] { OnRestar(); });
        button("otherMode/haopinBtn", [this] { OnHaopinBtn(); });
        button("otherMode/bugBtn", [this] { OnBugBtn(); });
        button("bugMode/bClose", [this] { OnBugClose(); });
        button("bugMode/bUpBtn", [this] { OnBupBtn(); });
        button("duihuanMode/dhBtn", [this] { OnDhBtn(); });
        button("exitMode/exitGame", [this] { QuitGame(); });
        button("exitMode/exitTap", [this] { OnExitTap(); });
        if (tabNor) tabNor->onValueChanged.AddListener([this](bool on) { OnTabNor(on); });
        if (tabMore) tabMore->onValueChanged.AddListener([this](bool on) { OnTabMore(on); });
        if (togMusic) togMusic->onValueChanged.AddListener([this](bool on) { OnTogMusic(on); });
        if (togSound) togSound->onValueChanged.AddListener([this](bool on) { OnTogSound(on); });
        if (sldMusic) sldMusic->onValueChanged.AddListener([this](float v) { OnSldMusic(v); });
    }
    if (!dlgPanel) {
        dlgPanel = CopyWindowInto<TYDlgPanel>(root);
        if (dlgPanel) dlgPanel->SetEventDlg([this] { OnDlgBtn(); });
    }
    // A second dialog of its own, since the first one's confirm button is tied to the reset. The
    // name sets the two copies under the same root apart.
    if (!dlgRename) {
        dlgRename = CopyWindowInto<TYDlgPanel>(root);
        if (dlgRename) {
            dlgRename->gameObject()->SetName("DlgRename");
            dlgRename->SetEventDlg([this] { OnDlgRename(); });
        }
    }
    const std::string name = UserinfoManage::UsernameGet();
    if (nameInput) nameInput->SetText(name.empty() ? DefaultName() : name);
    // The audio service's own defaults: a first opening switches nothing off.
    const int32_t music = engine::PlayerPrefs::GetInt("sz_music", 1);
    const int32_t sound = engine::PlayerPrefs::GetInt("sz_sound", 1);
    const float volume = engine::PlayerPrefs::GetFloat("sz_val", 0.3f);
    // The listeners are already attached, so setting a control here may also run its handler,
    // which saves the value just read and updates the sound.
    if (sldMusic) sldMusic->SetValue(volume);
    if (togMusic) togMusic->SetIsOn(music == 1);
    if (togSound) togSound->SetIsOn(sound == 1);
    if (bugMode) bugMode->SetActive(false);
    // Called by hand because a toggle that already stands on may send no change, yet the blocks
    // must match the chosen tab on each opening.
    if (tabNor) OnTabNor(tabNor->isOn());
    if (tabMore && tabMore->isOn()) OnTabMore(true);
    ShowUserInfo();
}

std::string UIShezhiPanel::MaskUuid(std::string_view uuid) {
    // Shows enough to recognise the code without giving it whole: abcdefghijkl becomes
    // abcd***ijkl. Up to 8 characters the two ends of four would cover the whole text, so only ***
    // is shown.
    if (uuid.empty()) return "";
    if (uuid.size() <= 8) return "***";
    return std::string(uuid.substr(0, 4)) + "***" + std::string(uuid.substr(uuid.size() - 4));
}

void UIShezhiPanel::ShowUserInfo() {
    if (!userLab) return;
    userLab->SetText("区号：" + std::to_string(UserinfoManage::UserquGet()) +
                     "\n用户ID:" + std::to_string(UserinfoManage::UseridGet()) + "\n唯一码：" +
                     MaskUuid(UserinfoManage::Uuid()));
}

void UIShezhiPanel::OnTabNor(bool on) {
    // Switching tabs also reports off for the tab being left. The tab being entered does all the
    // showing and hiding, so the off call is ignored.
    if (!on) return;
    if (soundMode) soundMode->SetActive(true);
    if (otherMode) otherMode->SetActive(true);
    if (gamedbMode) gamedbMode->SetActive(false);
}

void UIShezhiPanel::OnTabMore(bool on) {
    if (!on) return;
    if (soundMode) soundMode->SetActive(false);
    if (otherMode) otherMode->SetActive(false);
    if (gamedbMode) gamedbMode->SetActive(true);
}

void UIShezhiPanel::OnUpnameBtn() {
    if (renaming_ || !nameInput) return;
    const std::string& name = nameInput->text();
    if (name == DefaultName() || Blank(name)) {
        ServerAlert::Toast("请输入您要修改的名称");
        return;
    }
    if (Utf16Length(name) > kNameMax) {
        Box("名字太长了,尽量不要超过8个字", "提示");
        return;
    }
    // The first name is free and goes straight to the request. Once a name is saved, the dialog
    // offers a video first and OnDlgRename asks for it.
    if (UserinfoManage::UsernameGet().empty()) {
        OnRenameFromAds();
        return;
    }
    if (dlgRename) dlgRename->ShowInfo("观看一段视频可以免费修改名称！", "提示", "确定");
}

void UIShezhiPanel::OnDlgRename() {
    if (renaming_) return;
    if (AdsTaptap::Instance) AdsTaptap::Instance->ShowAds(AdsType::rename);
}

void UIShezhiPanel::OnRenameFromAds() {
    // Checked again here because time may pass between the tap on the rename button and this call,
    // and a reset may have happened meanwhile.
    if (renaming_ || reset_) return;
    // An id of 0 is treated as a failed connection, so nothing is posted.
    if (UserinfoManage::UseridGet() == 0) {
        ServerAlert::Toast(ServerRequest::kNetFailTip);
        return;
    }
    // Set before the coroutine starts: if it ended at once, setting the flag afterwards would
    // leave it stuck on.
    renaming_ = true;
    nameRun_ = StartCoroutine(IEUpName());
}

engine::Routine UIShezhiPanel::IEUpName() {
    // Clears the busy flag on each way out of the coroutine, the early co_return ones included, so
    // that a failed request can be tried again.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{renaming_};
    // Copied once, so the name sent and the name saved are the same even if the field is edited
    // during the wait.
    const std::string name = nameInput ? nameInput->text() : "";
    const std::string qu = std::to_string(UserinfoManage::UserquGet());
    const std::string userid = std::to_string(UserinfoManage::UseridGet());
    Logger::Log("> 修改名字：qu=" + qu + ",userid=" + userid + "name=" + name);
    auto req = ServerRequest::Post(
        CostData::SERVER_Login() + "UpUsername",
        {{"qu", qu}, {"userid", userid}, {"username", name}, {"uuid", UserinfoManage::Uuid()}});
    co_await req;
    const auto& r = req->Result();
    if (!r.ok) {
        ServerRequest::LogFail(r);
        co_return;
    }
    Logger::Log(">>> upnameWeb:" + r.text);
    if (r.text == "ok") {
        auto db = UserinfoManage::GetUserinfoDb();
        // The server accepts first and the save follows; if Apply fails, the field stays editable
        // and no success is shown.
        if (!PlayerAction::Apply([&] {
                db->username = name;
                db->SaveData();
            }))
            co_return;
        if (nameInput) nameInput->SetReadOnly(true);
        Box("名字修改成功！");
        if (UIMainPanel::Instance) UIMainPanel::Instance->PlaynameUpdate();
    } else if (r.text == "fail") {
        Box("名字修改失败，请重试！");
    } else {
        Box("名字修改失败");
    }
}

void UIShezhiPanel::OnTogMusic(bool on) {
    engine::PlayerPrefs::SetInt("sz_music", on ? 1 : 0);
    if (SoundManager::Instance) SoundManager::Instance->SoundUpdate();
}

void UIShezhiPanel::OnTogSound(bool on) {
    engine::PlayerPrefs::SetInt("sz_sound", on ? 1 : 0);
    if (SoundManager::Instance) SoundManager::Instance->SoundUpdate();
}

void UIShezhiPanel::OnSldMusic(float value) {
    // Set without notification, as a plain SetValue from inside the slider's own handler could
    // call it again.
    if (sldMusic) sldMusic->SetValueWithoutNotify(value);
    engine::PlayerPrefs::SetFloat("sz_val", value);
    if (SoundManager::Instance) SoundManager::Instance->SoundUpdate();
}

void UIShezhiPanel::OnRestar() {
    if (dlgPanel)
        dlgPanel->ShowInfo(UITools::FontColor("重置后将丢失所有数据，重新开始，请谨慎操作。", "r"), "警告",
                           "确定");
}

void UIShezhiPanel::OnDlgBtn() {
    // One dialog serves two questions. Before the reset its button confirms the clearing,
    // afterwards the same button quits the game.
    if (reset_) {
        QuitGame();
        return;
    }
    RestData();
}

void UIShezhiPanel::RestData() {
    if (reset_) return;
    // The stores are cleared within one Apply; if it fails, reset_ stays false and the game goes
    // on without the restart dialog.
    if (!PlayerAction::Apply([] {
            UserinfoManage::ClearData();
            PlayerManage::RestPlayDb();  // the play row, the time stamps and the guide
            LaoliManage::RemoveLaoli();
            for (const auto& row : TableShengchanList::GetAllItems()) row->DeleteData();
            UIZhangmuManage::ClearDataAll();
            UICangkuManage::ClearCangku();
            JianzhuManage::ClearData();
            UIRenwuManage::RenwuClearDataAll();
        }))
        return;
    CostData::LoginPrefabClear();
    // Raised only after the clearing worked. From here renaming, letters and codes are refused and
    // the dialog's button means quit. The seal below has to wait for the clearing too, since the
    // clearing itself writes the save.
    reset_ = true;
    // Nothing may write the save or move the town again before the quit: the new game is seeded on the
    // next start. Only the alert layer and the restart dialog go on.
    GameDBManager::Instance().SealWrites();
    Box("请重新启动游戏！！！");
    if (dlgPanel) {
        dlgPanel->ShowInfo("重新启动游戏", "", "确定");
        // It stays until the quit: closed, it would leave a held game with nothing to tap.
        if (GameObject* close = dlgPanel->gameObject()->Find("DlgMode/bg/closeBtn")) close->SetActive(false);
    }
    // Gathered last, when the dialog is in its final state; a missing panel is left out rather
    // than passed as null.
    std::vector<GameObject*> kept;
    if (UIAlertPanel::Instance) kept.push_back(UIAlertPanel::Instance->gameObject());
    if (dlgPanel) kept.push_back(dlgPanel->gameObject());
    engine::Engine::Instance().HoldAllBut(kept);
}

void UIShezhiPanel::OnHaopinBtn() {
    GameManage::Haopin();
    UIRenwuZhuManage::IngRwz(kTaskReview, 1);
}

void UIShezhiPanel::OnBugBtn() {
    if (!bugMode) return;
    const std::string name = UserinfoManage::UsernameGet();
    // The letter is signed with the saved name, or with the user id while there is none.
    if (btit) btit->SetText("书信人：" + (name.empty() ? std::to_string(UserinfoManage::UseridGet()) : name));
    bugMode->SetActive(true);
}

void UIShezhiPanel::OnBugClose() {
    if (bugMode) bugMode->SetActive(false);
}

void UIShezhiPanel::OnBupBtn() {
    if (sending_ || reset_ || !bInput) return;
    const std::string letter = bInput->text();
    if (letter.empty()) {
        Box("请输入需求提交的内容");
        return;
    }
    if (Utf16Length(letter) >= kLetterMax) {
        Box("提交的内容不用太长，也能看明白。");
        return;
    }
    sending_ = true;
    // The coroutine takes the text by value and keeps its own copy, which it needs once this
    // method and its local string are gone.
    bugRun_ = StartCoroutine(IEBugUp(letter));
}

engine::Routine UIShezhiPanel::IEBugUp(std::string letter) {
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{sending_};
    auto req = gonggao::PostBugUp(letter);
    co_await req;
    const auto& r = req->Result();
    if (!r.ok) {
        ServerRequest::LogFail(r);
        co_return;
    }
    // An ok closes the whole window, a fail only the letter box, and a failed transfer leaves both
    // open.
    if (r.text == "ok") {
        Box("给我们的信已经发送了，我们一定会认真处理，谢谢您的来信。");
        OnClose();
    } else if (r.text == "fail") {
        ServerAlert::Toast("发送失败！");
        OnBugClose();
    }
}

void UIShezhiPanel::OnDhBtn() {
    if (redeeming_ || reset_ || !dhInput) return;
    const std::string code = dhInput->text();
    if (code.empty()) {
        Box("请输入兑换码");
        return;
    }
    if (UserinfoManage::UseridGet() == 0) {
        ServerAlert::Toast(ServerRequest::kNetFailTip);
        return;
    }
    redeeming_ = true;
    dhRun_ = StartCoroutine(IEDuihuan(code));
}

bool UIShezhiPanel::GrantRedeem(std::string_view list, std::string& lines) {
    // Emptied at once and filled only after a successful Apply, so a failed grant hands back no
    // reward text. The lines are gathered in out meanwhile.
    lines.clear();
    std::string out;
    const bool ok = PlayerAction::Apply([&] {
        for (const GoodsCount& g : GoodsCountList::Read(list)) {
            // Three ids are paid here: 9996 money, 9997 silver, 9998 reputation. Others, and
            // counts of zero or less, are skipped without stopping the rest of the list.
            const bool grant = g.goodid == 9996 || g.goodid == 9997 || g.goodid == 9998;
            if (!grant || g.count <= 0) continue;
            int64_t shown = g.count;
            if (g.goodid == 9996) {
                if (!PlayerManage::CanTake(g.count)) continue;  // QianAdd would refuse it
                PlayerManage::QianAdd(g.count);
                out += "铜钱 +";
            } else if (g.goodid == 9997) {
                // YinziAdd may credit something other than the amount asked, so the line shows the
                // measured difference: an award of 50 that moves the balance from 90 to 100 reads
                // +10.
                const int64_t before = PlayerManage::Yinzi;
                PlayerManage::YinziAdd(g.count);
                shown = PlayerManage::Yinzi - before;
                out += "银子 +";
            } else {
                PlayerManage::ShengwangAdd(g.count);
                out += "声望 +";
            }
            out += UITools::FontColor(std::to_string(shown), "r") + "\n";
        }
    });
    if (ok) lines = out;
    return ok;
}

engine::Routine UIShezhiPanel::IEDuihuan(std::string code) {
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{redeeming_};
    auto req = ServerRequest::Post(CostData::SERVER_Czd() + "Duihuan",
                                   {{"qu", std::to_string(UserinfoManage::UserquGet())},
                                    {"userid", std::to_string(UserinfoManage::UseridGet())},
                                    {"uuid", UserinfoManage::Uuid()},
                                    {"code", code}});
    co_await req;
    const auto& r = req->Result();
    if (!r.ok) {
        ServerRequest::LogFail(r);
        co_return;
    }
    const std::string& text = r.text;
    // The answer faile closes the window; after nofind or havedh it stays open for another try.
    if (text == "faile") {
        Box("无效的兑换码");
        OnClose();
    } else if (text == "nofind") {
        Box("没有此兑换码！");
    } else if (text == "havedh") {
        Box("已经兑换过了");
    } else if (text.rfind("con=", 0) == 0) {
        std::string lines;
        // substr(4) drops the con= mark and leaves the goods list. After a failed grant the
        // routine ends with the typed code still in the field.
        if (!GrantRedeem(std::string_view(text).substr(4), lines)) co_return;
        if (dhInput) dhInput->SetText("");
        Box(lines, "获得奖励");
    }
}

void UIShezhiPanel::QuitGame() {
    Logger::Log("Quit game");
    engine::Application::Quit();
}

void UIShezhiPanel::OnExitTap() {
    // The sign-out is asked for first, so that the quit does not come before it.
    if (AdsTaptap::Instance) AdsTaptap::Instance->LoginOut();
    QuitGame();
}

void UIShezhiPanel::OnClose() {
    Window.Close(gameObject());
}
