/*
 * Lets a tester overwrite the player's values and saved table rows from three input fields, in
 * developer builds only. A button reaches a method through the name tied to it in
 * RegisterButtonCalls. Most operations then take the same path: Number or Text reads a field, a
 * guard ends the call on unusable input or a row that isn't there, and the change runs inside
 * PlayerAction::Apply. Where something follows the change, such as a toast or hiding the panel, it
 * waits for Apply to return true. Edited rows need their SaveData within that same action.
 */
#ifdef RIVERTOWN_DEVELOPER_BUILD
#include "GameScript/UI/GMPanel/UIGMPanel.h"

#include "GameEngine/PlayerAction.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UI/GuidePanel/GuidePanel.h"
#include "GameScript/UI/JiaoyiPanel/UIJiaoyiManage.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuPanel/UIRenwuManage.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuManage.h"
#include "Common/DataBase/GameData/TableBasedata/TableBasedataList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuList.h"
#include "Common/DataBase/GameData/TableQdmonth/TableQdmonthList.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuList.h"
#include "Common/DataBase/GameData/TableRenwuzhu/TableRenwuzhuList.h"
#include "Common/DataBase/GameData/TableTimesave/TableTimesaveList.h"
#include "GameScript/ServerRequest.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "engine/core/Parse.h"
#include "logger/Logger.h"

// clang-format off
const UIWindow UIGMPanel::Window = UIWindow::Declare<UIGMPanel>("UIGMPanel", {
    .asset = "UIGMPanel", .layer = UILayer::Top, .sibling = 0, .close = UIClose::Hides,
    .paths = {"ckInput", "ckNumInput", "szInput"},
    .operations = {UIWindow::Op("PanelOpen", &UIGMPanel::PanelOpen),
                   UIWindow::Op("szQianAddBtn", &UIGMPanel::szQianAddBtn)}});
// clang-format on

void UIGMPanel::RegisterButtonCalls() {
    using engine::UIMethods;
    // The second string is what the asset's button carries. Renaming a method is harmless as long
    // as its string stays; changing the string cuts the button off until the asset is changed with
    // it.
    UIMethods::Register<UIGMPanel>("UIGMPanel", "PanelOpen", &UIGMPanel::PanelOpen);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "Hide", &UIGMPanel::Hide);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "ckCloseBtn", &UIGMPanel::ckCloseBtn);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "ckGoodAdd", &UIGMPanel::ckGoodAdd);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "szQianAddBtn", &UIGMPanel::szQianAddBtn);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "szQianFzBtn", &UIGMPanel::szQianFzBtn);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "szShengwangAdd", &UIGMPanel::szShengwangAdd);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "szYinziAdd", &UIGMPanel::szYinziAdd);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "szTiandiNumSet", &UIGMPanel::szTiandiNumSet);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "szFangziLv", &UIGMPanel::szFangziLv);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "szShouchong", &UIGMPanel::szShouchong);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "scClearAll", &UIGMPanel::scClearAll);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "delLaoli", &UIGMPanel::delLaoli);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "delZhangmu", &UIGMPanel::delZhangmu);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "ReGuideData", &UIGMPanel::ReGuideData);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "GuideFinsh", &UIGMPanel::GuideFinsh);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "JiaoyiNeedGood", &UIGMPanel::JiaoyiNeedGood);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "ReRenwu", &UIGMPanel::ReRenwu);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "sqlJianzhuTimeSet", &UIGMPanel::sqlJianzhuTimeSet);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "szRenwuzhu", &UIGMPanel::szRenwuzhu);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "szYaoqianTime", &UIGMPanel::szYaoqianTime);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "szEverydayTime", &UIGMPanel::szEverydayTime);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "szJianzhuClear", &UIGMPanel::szJianzhuClear);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "szBasedataClear", &UIGMPanel::szBasedataClear);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "haoPing", &UIGMPanel::haoPing);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "RenwuIngState", &UIGMPanel::RenwuIngState);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "ReFushuiYear", &UIGMPanel::ReFushuiYear);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "ReQdmonth", &UIGMPanel::ReQdmonth);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "ReMaduiTime", &UIGMPanel::ReMaduiTime);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "ReMaduiLvnum", &UIGMPanel::ReMaduiLvnum);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "ReJianzhuLingquTime", &UIGMPanel::ReJianzhuLingquTime);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "ReEveryDayShengchan", &UIGMPanel::ReEveryDayShengchan);
    UIMethods::Register<UIGMPanel>("UIGMPanel", "ReRenwuzhu", &UIGMPanel::ReRenwuzhu);
}

void UIGMPanel::Awake() {
    Instance = this;
}

void UIGMPanel::OnDestroy() {
    // Reset only while it still points here. If another panel has run Awake in the meantime,
    // destroying this one must leave the newer Instance in place.
    if (Instance.get() == this) Instance.reset();
}

// A missing object, an object without an InputField and an empty field all come back as the same
// empty string, so callers can't tell a wrong path from a blank input.
std::string UIGMPanel::Text(const char* field) const {
    engine::GameObject* go = gameObject()->Find(field);
    auto* input = go ? go->GetComponent<engine::InputField>() : nullptr;
    return input ? input->text() : std::string();
}

std::optional<int32_t> UIGMPanel::Number(const char* field) const {
    return engine::TryParseInt<int32_t>(Text(field));
}

void UIGMPanel::PanelOpen() {
    gameObject()->SetActive(true);
}

void UIGMPanel::Hide() {
    Window.Close(gameObject());
}

// ckInput gives the goods id and ckNumInput the amount. Both must parse before anything is
// touched, so a blank amount is not taken as 0.
void UIGMPanel::ckGoodAdd() {
    const auto id = Number("ckInput");
    const auto n = Number("ckNumInput");
    if (!id || !n) return;
    // The lambda borrows id and n by reference, as the other operations do with their locals, so
    // it must not be kept beyond this call.
    if (!PlayerAction::Apply([&] { UICangkuManage::GoodAdd(*id, *n, true); })) return;
    // The warehouse hides when closed: an open or hidden one lists the goods again.
    if (UICangkuPanel::Instance) UICangkuPanel::Instance->ShowGoodsList();
}

// Also declared among the window's operations, so its name appears both there and in
// RegisterButtonCalls and has to change in both.
void UIGMPanel::szQianAddBtn() {
    if (const auto v = Number("szInput")) PlayerAction::Apply([&] { PlayerManage::QianAdd(*v); });
}

void UIGMPanel::szQianFzBtn() {
    if (const auto v = Number("szInput")) PlayerAction::Apply([&] { PlayerManage::QianFzAdd(*v); });
}

void UIGMPanel::szShengwangAdd() {
    if (const auto v = Number("szInput")) PlayerAction::Apply([&] { PlayerManage::ShengwangAdd(*v); });
}

void UIGMPanel::szYinziAdd() {
    if (const auto v = Number("szInput")) PlayerAction::Apply([&] { PlayerManage::YinziAdd(*v); });
}

void UIGMPanel::szTiandiNumSet() {
    const auto v = Number("szInput");
    // The emptiness test comes first because *v may only be read when a number was parsed. Both
    // ends count: 1 and 9 go through, while 0 and 10 do nothing.
    if (!v || *v < 1 || *v > 9) return;
    PlayerAction::Apply([&] { PlayerManage::TiandiSet(*v); });
}

// The one value change here that bypasses PlayerAction::Apply, since nothing is saved.
void UIGMPanel::szFangziLv() {
    const auto v = Number("szInput");
    if (!v || *v < 1 || *v > 9) return;
    // In memory only: the next load reads the saved level again.
    PlayerManage::Fangzi = *v;
    // The coroutine is started on JianzhuManage and not on this panel, so it belongs to that
    // object's lifetime. With no such object the new level is still set, and only the reload is
    // left out.
    if (JianzhuManage::Instance) JianzhuManage::Instance->StartCoroutine(JianzhuManage::Instance->LoadHome());
}

void UIGMPanel::szShouchong() {
    // The number typed is the numeric value of a Tongji enumerator. The range includes both
    // loginnum and czShouchong, and the cast below is reached only for numbers that pass it.
    const auto v = Number("szInput");
    // Only a counter's id: 1009 names none.
    if (!v || *v < static_cast<int32_t>(Tongji::loginnum) || *v > static_cast<int32_t>(Tongji::czShouchong) ||
        *v == 1009)
        return;
    PlayerAction::Apply([&] { BasedataManage::TjRest(static_cast<Tongji>(*v)); });
}

void UIGMPanel::scClearAll() {
    // The plots re-derive inside the action: each makes its row again as a new game has it.
    if (!PlayerAction::Apply([] {
            // Clearing has to come before Init: the other way round it would wipe the rows Init
            // has just made. When no ShengchanManage exists, the table is cleared and nothing is
            // rebuilt here.
            ShengchanManage::ClearTableShengchanData();
            if (ShengchanManage::Instance) ShengchanManage::Instance->Init();
        }))
        return;
    // Reached only when the action went through. After a refused one the panel stays open, which
    // is how the tester can tell; delLaoli and delZhangmu behave the same way.
    Hide();
}

void UIGMPanel::delLaoli() {
    if (!PlayerAction::Apply([] { LaoliManage::RemoveLaoli(); })) return;
    Hide();
}

void UIGMPanel::delZhangmu() {
    if (!PlayerAction::Apply([] { UIZhangmuManage::ClearDataAll(); })) return;
    Hide();
}

void UIGMPanel::ReGuideData() {
    PlayerAction::Apply([] {
        // Two separate stores of guide progress are reset in one action, so they share a single
        // result.
        GuidePanel::ReGuideData();
        PlayerManage::GuideClear();
    });
}

void UIGMPanel::GuideFinsh() {
    PlayerAction::Apply([] { PlayerManage::GuideFinshAll(); });
}

void UIGMPanel::JiaoyiNeedGood() {
    UIJiaoyiManage::OnNextFromAds();  // one action of its own
}

void UIGMPanel::ReRenwu() {
    PlayerAction::Apply([] { UIRenwuManage::CreatData(); });
}

namespace {

// Both ends belong to the range: 10001 and 19999 are daily rows, 10000 and 20000 are not.
// szEverydayTime and ReEveryDayShengchan share this test, so they reach the same set of rows.
bool DailyRow(int32_t id) {
    return id >= 10001 && id <= 19999;
}

// Checks the form only, not the calendar. "20240131" passes and so does "99999999", while
// "2024-1-3" has eight characters but fails on its hyphens. Empty text fails on the length.
bool EightDigits(const std::string& s) {
    return s.size() == 8 && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// Here the two goods fields take on another meaning: ckInput is the row's id and ckNumInput the
// time to store.
void UIGMPanel::sqlJianzhuTimeSet() {
    const std::string idText = Text("ckInput");
    const std::string time = Text("ckNumInput");
    if (idText.empty()) return ServerAlert::Toast("请设置表ID");
    if (time.empty()) return ServerAlert::Toast("请设置表时间");
    const auto id = engine::TryParseInt<int32_t>(idText);
    // The time is parsed only to prove that it is an integer fitting 64 bits. The result is thrown
    // away, and the row gets the text exactly as typed.
    if (!id || !engine::TryParseInt<int64_t>(time)) return;
    auto row = TableJianzhuList::GetItemById(*id);
    if (!row) return;
    PlayerAction::Apply([&] {
        row->jztime = time;
        row->SaveData();
    });
}

// Looks rows up by rwid and not by their own id, so the whole table is walked without stopping at
// the first match. With no match the action runs and changes nothing.
void UIGMPanel::szRenwuzhu() {
    const auto rwid = Number("szInput");
    if (!rwid) return;
    PlayerAction::Apply([&] {
        for (const auto& row : TableRenwuzhuList::GetAllItems()) {
            if (row->rwid != *rwid) continue;
            row->state = 1;
            row->ing = 0;
            row->SaveData();
        }
    });
}

// The text is stored unparsed, so an empty field saves an empty strval. Row 2001 has to exist
// already, as it isn't created here.
void UIGMPanel::szYaoqianTime() {
    const std::string text = Text("szInput");
    auto row = TableBasedataList::GetItemById(2001);
    if (!row) return;
    if (!PlayerAction::Apply([&] {
            row->intval = 0;
            row->strval = text;
            row->SaveData();
        }))
        return;
    // Shown only after the action succeeded, so the toast confirms a change that was made.
    ServerAlert::Toast("摇钱树时间设置为：" + text);
}

void UIGMPanel::szEverydayTime() {
    const std::string day = Text("szInput");
    // A malformed day stops here, before any row is written, so the daily rows never get a mix of
    // old and unusable values from this button.
    if (!EightDigits(day)) return;
    PlayerAction::Apply([&] {
        for (const auto& row : TableBasedataList::GetAllItems()) {
            if (!DailyRow(row->ID)) continue;
            row->strval = day;
            row->SaveData();
        }
        // Called after the loop so that whatever it reads from the daily rows is already the typed
        // day. Called first, it would still meet the old ones.
        BasedataManage::EveryDayRest();
    });
}

// An empty field is answered with a toast, but text that is no integer and an id without a row
// both end silently.
void UIGMPanel::szJianzhuClear() {
    const std::string text = Text("szInput");
    if (text.empty()) return ServerAlert::Toast("请输入表的ID");
    const auto id = engine::TryParseInt<int32_t>(text);
    if (!id) return;
    if (auto row = TableJianzhuList::GetItemById(*id)) PlayerAction::Apply([&] { row->DeleteData(); });
}

// The same steps as szJianzhuClear, on the base data table: for example, typing 2001 removes the
// row that szYaoqianTime edits, after which that button does nothing until the row exists again.
void UIGMPanel::szBasedataClear() {
    const std::string text = Text("szInput");
    if (text.empty()) return ServerAlert::Toast("请输入表的ID");
    const auto id = engine::TryParseInt<int32_t>(text);
    if (!id) return;
    if (auto row = TableBasedataList::GetItemById(*id)) PlayerAction::Apply([&] { row->DeleteData(); });
}

void UIGMPanel::haoPing() {
    if (UIAlertPanel::Instance)
        UIAlertPanel::Instance->ShowDlg("请对我们的游戏5星好评，还可免费领取50声望哦！",
                                        AlertDlgType::haoping, "奖励", "前往");
}

void UIGMPanel::RenwuIngState() {
    // Works on the row with id 1 alone; the other task rows keep their state.
    if (auto row = TableRenwuList::GetItemById(1))
        PlayerAction::Apply([&] {
            row->state = 1;
            row->SaveData();
        });
}

void UIGMPanel::ReFushuiYear() {
    auto row = TableTimesaveList::GetItemById(5);
    // The short circuit keeps the action from starting without a row, since its lambda
    // dereferences it. The log line below is therefore written only after a deletion that went
    // through.
    if (!row || !PlayerAction::Apply([&] { row->DeleteData(); })) return;
    Logger::Log(">>> 删除赋税时间存储");
}

void UIGMPanel::ReQdmonth() {
    PlayerAction::Apply([] {
        // Rows are deleted while GetAllItems' result is being walked, so this loop relies on that
        // result staying valid as they go. ReEveryDayShengchan and ReRenwuzhu rely on it too.
        for (const auto& row : TableQdmonthList::GetAllItems()) row->DeleteData();
    });
}

void UIGMPanel::ReMaduiTime() {
    if (auto row = TableTimesaveList::GetItemById(8))
        PlayerAction::Apply([&] {
            // Row 8 is kept and its time emptied, unlike ReFushuiYear, which removes row 5
            // altogether. Code that looks the row up still finds it.
            row->timevalue = std::string();
            row->SaveData();
        });
}

void UIGMPanel::ReMaduiLvnum() {
    if (auto row = TableJianzhuList::GetItemById(8001))
        PlayerAction::Apply([&] {
            row->lv = 1;
            row->num = 1;
            row->SaveData();
        });
}

void UIGMPanel::ReJianzhuLingquTime() {
    PlayerAction::Apply([] {
        for (const auto& row : TableJianzhuList::GetAllItems()) {
            // Ids 801 to 899 with both ends, so 800 and 900 are left alone, and so is row 8001,
            // which ReMaduiLvnum resets.
            if (row->id < 801 || row->id > 899) continue;
            row->num = 0;
            row->SaveData();
        }
    });
}

// Removes the rows that szEverydayTime would only give another day. Afterwards that button finds
// no daily row to rewrite until some exist again.
void UIGMPanel::ReEveryDayShengchan() {
    PlayerAction::Apply([] {
        for (const auto& row : TableBasedataList::GetAllItems())
            if (DailyRow(row->ID)) row->DeleteData();
    });
}

// Empties the whole table, where szRenwuzhu only sets back the rows of one rwid.
void UIGMPanel::ReRenwuzhu() {
    PlayerAction::Apply([] {
        for (const auto& row : TableRenwuzhuList::GetAllItems()) row->DeleteData();
    });
}
#endif
