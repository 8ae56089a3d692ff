/*
 * Runs the character window: a board of slots, a list of backpack cells and a list of styles, laid
 * over each other and switched by activating objects. A tap on a board slot stores it in
 * _zbtypeTemp, and the list handlers read it later to know which slot they change. Wearing an
 * item, buying a style and widening the backpack each make their changes inside
 * PlayerAction::Apply; the figure, labels and sounds follow only when it returns true. Notes
 * published elsewhere refresh the open window.
 */
#include "GameScript/UI/JuesePanel/UIJuesePanel.h"

#include <string>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Juese/JueseControl.h"
#include "GameScript/SceneScript/SceneManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/JuesePanel/JueseRules.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuManage.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/UIManager.h"
#include "engine/core/Transform.h"
#include "logger/Format.h"
#include "logger/Logger.h"

// clang-format off
const UIWindow UIJuesePanel::Window = UIWindow::Declare<UIJuesePanel>("UIJuesePanel", {
    .asset = "UIJuesePanel", .layer = UILayer::Main, .close = UIClose::Hides,
    .paths = {{"bg/closeBtn", &UIJuesePanel::closeBtn}, {"storeBtn", &UIJuesePanel::storeBtn},
              {"beibaoBtn", &UIJuesePanel::beibaoBtn}, {"zbMode", &UIJuesePanel::zbMode},
              "zbMode/zbMaozi", "zbMode/zbMaozi/bg", "zbMode/zbMaozi/icon", "zbMode/zbMaozi/lvLab", "zbMode/zbMaozi/nameLab",
              "zbMode/zbHead", "zbMode/zbHead/bg", "zbMode/zbHead/icon", "zbMode/zbHead/lvLab", "zbMode/zbHead/nameLab",
              "zbMode/zbHuzi", "zbMode/zbHuzi/bg", "zbMode/zbHuzi/icon", "zbMode/zbHuzi/lvLab", "zbMode/zbHuzi/nameLab",
              "zbMode/zbYifu", "zbMode/zbYifu/bg", "zbMode/zbYifu/icon", "zbMode/zbYifu/lvLab", "zbMode/zbYifu/nameLab",
              "zbMode/zbXianglian", "zbMode/zbXianglian/bg", "zbMode/zbXianglian/icon", "zbMode/zbXianglian/lvLab",
              "zbMode/zbXianglian/nameLab",
              "zbMode/zbWuqi", "zbMode/zbWuqi/bg", "zbMode/zbWuqi/icon", "zbMode/zbWuqi/lvLab", "zbMode/zbWuqi/nameLab",
              "zbMode/zbJiezhi", "zbMode/zbJiezhi/bg", "zbMode/zbJiezhi/icon", "zbMode/zbJiezhi/lvLab", "zbMode/zbJiezhi/nameLab",
              "zbMode/zbYaodai", "zbMode/zbYaodai/bg", "zbMode/zbYaodai/icon", "zbMode/zbYaodai/lvLab", "zbMode/zbYaodai/nameLab",
              "zbMode/zbYupei", "zbMode/zbYupei/bg", "zbMode/zbYupei/icon", "zbMode/zbYupei/lvLab", "zbMode/zbYupei/nameLab",
              {"faceMode", &UIJuesePanel::faceMode}, {"faceMode/fetemp", &UIJuesePanel::feTemp},
              "faceMode/fetemp/nameLab", "faceMode/fetemp/icon", "faceMode/fetemp/lock",
              {"faceMode/bg/title", &UIJuesePanel::feTitle},
              {"faceMode/Scroll View/Viewport/Content", &UIJuesePanel::feContent},
              {"faceMode/bg/closeBtn", &UIJuesePanel::feClose}, {"faceMode/buyDlg", &UIJuesePanel::feBuyDlg},
              {"faceMode/buyDlg/feDesc", &UIJuesePanel::feDesc}, {"faceMode/buyDlg/febuyBtn", &UIJuesePanel::feBuyBtn},
              {"faceMode/buyDlg/febuyClose", &UIJuesePanel::feBuyClose},
              {"cangkuMode", &UIJuesePanel::ckMode}, {"cangkuMode/temp", &UIJuesePanel::ckTemp},
              "cangkuMode/temp/nameLab", "cangkuMode/temp/icon", "cangkuMode/temp/lock",
              {"cangkuMode/Scroll View/Viewport/Content", &UIJuesePanel::ckContent},
              {"cangkuMode/bg/closeBtn", &UIJuesePanel::ckClose}, {"cangkuMode/tempadd", &UIJuesePanel::ckTempAdd},
              {"cangkuMode/numLab", &UIJuesePanel::numLab}, {"cangkuMode/numLab/beibaoAdd", &UIJuesePanel::ckAddBtn}},
    .operations = {UIWindow::Op("PanelOpen", &UIJuesePanel::PanelOpen), UIWindow::Op("ShowPanel", &UIJuesePanel::ShowPanel),
                   UIWindow::Op("OnSetEventZb", &UIJuesePanel::OnSetEventZb), UIWindow::Op("OnEventFe", &UIJuesePanel::OnEventFe),
                   UIWindow::Op("ShowBeibaoAll", &UIJuesePanel::ShowBeibaoAll)}});
// clang-format on

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// The index moves on while childCount is read again at each step, so this relies on Destroy
// leaving the child in its parent until the loop is over; a child detached at once would make the
// walk skip its neighbour. A null parent ends the loop before the first step.
void DestroyChildren(engine::GameObject* parent) {
    for (int i = 0; parent && i < parent->childCount(); ++i) engine::Object::Destroy(parent->GetChild(i));
}

void Box(const std::string& text) {
    if (UIAlertPanel::Instance) UIAlertPanel::Instance->ShowTipsBtn(text, "", "确定");
}

int32_t Silver() {
    return PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval;
}

// Either name may be null, which leaves out that kind of sound.
void Sound(const char* scene, const char* ui) {
    if (!SoundManager::Instance) return;
    if (scene) SoundManager::Instance->PlaySceneSound(scene);
    if (ui) SoundManager::Instance->PlayUISound(ui);
}

// The player's figure in the town, when there is one.
JueseControl* Figure() {
    // Null while no scene manager exists or it has no figure, so callers test the result before
    // dressing him.
    return SceneManage::Instance ? SceneManage::Instance->jueseMy.get() : nullptr;
}

}  // namespace

void UIJuesePanel::Awake() {
    // Bind comes first because the wiring and the template hiding below use the fields listed in
    // Window's paths.
    Window.Bind(this);
    Instance = this;
    // A button that was not found is passed over, so a changed prefab loses that one action and
    // not the whole window.
    auto wire = [](const engine::Ref<engine::Button>& b, auto fn) {
        if (b) b->onClick.AddListener(fn);
    };
    wire(closeBtn, [this] { OnCloseBtn(); });
    wire(storeBtn, [this] { OnStoreBtn(); });
    wire(beibaoBtn, [this] { ShowBeibaoAll(); });
    wire(feClose, [this] { OnFeClose(); });
    wire(feBuyBtn, [this] { OnFebuyBtn(); });
    wire(feBuyClose, [this] { OnFebuyClose(); });
    wire(ckClose, [this] { OnCangkuClose(); });
    wire(ckAddBtn, [this] { OnCkAddBtn(); });
    // The templates are never shown themselves, whichever view opens first.
    Show(ckTemp, false);
    Show(ckTempAdd, false);
    Show(feTemp, false);
    // A slot emptied elsewhere (a worn item deleted in the warehouse, a pendant a task took) shows at once;
    // what the window itself puts on shows as the window does it.
    ChangeNotes::Subscribe<EquipmentChanged>(this, [this](const EquipmentChanged& n) {
        // The raw stored value is read because ZbGetItem returns nothing for the style slots even
        // when they hold a style. A value other than 0 means something was put on, which OnEventCk
        // draws itself through ItemUpdate.
        if (!gameObject()->activeInHierarchy() || UIJueseManage::ZbGetFeGoodid(n.slot) != 0) return;
        if (UIJueseItem* entry = Entry(n.slot)) entry->Init(n.slot);
    });
    // A save loaded under the open window (a resume): the board and the bag are drawn from it afresh.
    ChangeNotes::Subscribe<SaveLoaded>(this, [this](const SaveLoaded&) {
        if (gameObject()->activeInHierarchy()) ShowPanel();
    });
    // Only the count label follows the stock. Cells already drawn stay as they are until the list
    // is opened again, which is why OnEventCk looks its row up once more.
    ChangeNotes::Subscribe<StockChanged>(this, [this](const StockChanged&) {
        if (ckMode && ckMode->activeInHierarchy()) ShowNum();
    });
}

void UIJuesePanel::OnDestroy() {
    // Cleared only while it still points here, so a panel destroyed late does not wipe the
    // Instance of its successor.
    if (Instance.get() == this) Instance.reset();
}

void UIJuesePanel::PanelOpen() {
    // The inner views are switched off before the window itself, so they do not come up with it at
    // its first showing.
    Init();
    gameObject()->SetActive(false);
}

void UIJuesePanel::Init() {
    Show(faceMode, false);
    Show(ckMode, false);
}

void UIJuesePanel::ShowPanel() {
    gameObject()->SetActive(true);
    // Views left open at the last closing are not shown again over a fresh board.
    Show(ckMode, false);
    Show(faceMode, false);
    Show(feBuyDlg, false);
    LoadZbList();
}

int32_t UIJuesePanel::ChangeType(std::string_view name) {
    return JueseRules::ChangeType(name);
}

void UIJuesePanel::LoadZbList() {
    if (!zbMode) return;
    // The entries are collected once and kept; later calls only run Init on them again. A name
    // without a child is skipped, so the list can be shorter than zbstr and Entry may find nothing
    // for a slot.
    if (_jueseItem.empty()) {
        for (std::string_view name : zbstr) {
            engine::GameObject* child = UITools::GetGameObject(name, zbMode.get());
            if (!child) continue;
            UIJueseItem* item = child->GetComponent<UIJueseItem>();
            // An entry component already on the child is reused, so it never gets a second one.
            if (!item) item = child->AddComponent<UIJueseItem>();
            item->SetEventZb([this](int32_t slot) { OnSetEventZb(slot); });
            _jueseItem.emplace_back(item);
        }
    }
    // The slot comes from the child's name, not from its place in zbstr, whose order differs from
    // the slot numbers: zbHead stands second there but is not slot 2.
    for (const auto& item : _jueseItem)
        if (item) item->Init(ChangeType(item->gameObject()->name()));
}

UIJueseItem* UIJuesePanel::Entry(int32_t slot) const {
    for (const auto& item : _jueseItem)
        if (item && item->_zbType == slot) return item.get();
    return nullptr;
}

void UIJuesePanel::OnSetEventZb(int32_t slot) {
    // Set before either list is built, because both filter their cells by it. It keeps its value
    // after the list closes.
    _zbtypeTemp = slot;
    if (slot == 9 || slot == 2) {
        if (feTitle) feTitle->SetText(slot == 9 ? "脸型" : "胡须");
        ShowFaceMode();
    } else {
        ShowBeibaoMode();
    }
}

engine::GameObject* UIJuesePanel::AddCell(engine::GameObject* temp, engine::GameObject* content,
                                          std::string name) {
    engine::GameObject* cell = engine::Object::Instantiate(temp, content);
    // Position and scale are reset so that the copy does not keep an offset or scale from the
    // template.
    cell->transform()->SetLocalPosition(engine::Vector3::zero());
    cell->transform()->SetLocalScale(engine::Vector3::one());
    // The templates were switched off in Awake, so the copy has to be switched on here.
    cell->SetActive(true);
    cell->SetName(std::move(name));
    return cell;
}

void UIJuesePanel::ShowNum() {
    if (numLab) numLab->SetText(JueseRules::BeibaoText(UICangkuManage::BeibaoNum(), PlayerManage::Beibao));
}

void UIJuesePanel::ShowBeibaoMode() {
    if (!ckMode || !ckTemp || !ckContent) return;
    Show(ckMode, true);
    // The list is built anew at each opening, so old cells go first; otherwise every opening would
    // add a second set.
    DestroyChildren(ckContent);
    int32_t cells = 0;
    for (const auto& row : TableCangkuList::GetAllItems()) {
        // Goods below 10001 are passed over before their slot is asked for. Of the rest, only
        // those belonging to the tapped slot get a cell.
        if (row->goodid < 10001 || JueseRules::SlotOfGood(row->goodid) != _zbtypeTemp) continue;
        engine::GameObject* cell = AddCell(ckTemp, ckContent, "ck" + std::to_string(row->id));
        auto* ck = cell->AddComponent<UIJueseItemCk>();
        // The cell carries the warehouse row id and not the goods id, since two rows of the same
        // good are separate items and the slot stores the row.
        ck->ShowItem(row->id, true);
        ck->_eventGood = [this](int32_t rowId) { OnEventCk(rowId); };
        ++cells;
    }
    // The number of matching cells decides whether an extra cell leading to the shop is added at
    // the end.
    if (JueseRules::ShowsAddCell(cells) && ckTempAdd) {
        engine::GameObject* add = AddCell(ckTempAdd, ckContent, "tempadd");
        if (auto* b = add->GetComponent<engine::Button>()) b->onClick.AddListener([this] { OnTempAdd(); });
    }
    ShowNum();
}

// Lists the goods of all slots and leaves _zbtypeTemp alone. The cells get _eventInfo in place of
// _eventGood, so a tap here cannot equip anything, and no shop cell is added because there is no
// single slot to shop for.
void UIJuesePanel::ShowBeibaoAll() {
    if (!ckMode || !ckTemp || !ckContent) return;
    Show(ckMode, true);
    DestroyChildren(ckContent);
    for (const auto& row : TableCangkuList::GetAllItems()) {
        if (row->goodid < 10001) continue;
        engine::GameObject* cell = AddCell(ckTemp, ckContent, "ck" + std::to_string(row->id));
        auto* ck = cell->AddComponent<UIJueseItemCk>();
        ck->ShowItem(row->id, false);
        ck->_eventInfo = [this](int32_t rowId) { EventInfo(rowId); };
    }
    ShowNum();
}

void UIJuesePanel::EventInfo(int32_t /*rowId*/) {
    Logger::Log("> 装备信息");
}

void UIJuesePanel::OnEventCk(int32_t rowId) {
    const int32_t slot = _zbtypeTemp;
    // The row is read again: a cell drawn before a deletion must not put a dead row id on the slot.
    auto row = TableCangkuList::GetItemById(rowId);
    // Lets through slots 1 and 3 to 8, and only for a good of that same slot. The style slots are
    // refused because they store a goods id, and a row id written there would be read as a style.
    if (!row || UIJueseManage::IsStyleSlot(slot) || slot < 1 || slot > 8 ||
        JueseRules::SlotOfGood(row->goodid) != slot) {
        Logger::LogFormat("> 装备已不在背包：{0} {1}", slot, rowId);
        return;
    }
    const int32_t goodid = row->goodid;
    // The slot write and, for slot 8, the task progress belong to one action. When Apply returns
    // false, the list stays open and neither figure nor board changes.
    if (!PlayerAction::Apply([&] {
            UIJueseManage::ZbSave(slot, rowId);
            if (slot == 8) UIRenwuZhuManage::IngRwz(1108, 1);
        }))
        return;
    if (JueseControl* fig = Figure()) {
        // Slot 8 changes the figure's clothing through a call of its own; the other slots pass
        // their number along with the good. Both take the goods id, not the row id.
        if (slot == 8) {
            fig->ChangeYifuType(goodid);
        } else {
            fig->ChangeZhuangbei(slot, goodid);
        }
    }
    if (UIJueseItem* entry = Entry(slot)) entry->ItemUpdate(row);
    Sound("sc_zhongzhi", nullptr);
    Show(ckMode, false);
}

void UIJuesePanel::ShowFaceMode() {
    if (!faceMode || !feTemp || !feContent) return;
    Show(faceMode, true);
    // A purchase box left open from an earlier visit is hidden, so it does not cover the new list.
    Show(feBuyDlg, false);
    DestroyChildren(feContent);
    for (const auto& good : BaseGoodsList::GetAllItems()) {
        // The cells come from the goods table and not from the warehouse, so all styles of the
        // slot are offered, whether bought before or not.
        if (good->id < 10001 || JueseRules::SlotOfGood(good->id) != _zbtypeTemp) continue;
        engine::GameObject* cell = AddCell(feTemp, feContent, "fe" + std::to_string(good->id));
        auto* ck = cell->AddComponent<UIJueseItemCk>();
        ck->ShowItemBase(good->id);
        ck->_eventGoodFe = [this](int32_t goodid) { OnEventFe(goodid); };
    }
}

void UIJuesePanel::OnEventFe(int32_t goodid) {
    auto good = BaseGoodsList::GetItemById(goodid);
    if (!good) return;
    // Remembered for OnFebuyBtn, which gets no argument. Closing the box does not clear it, so the
    // purchase checks it against the slot again.
    feBuyid = goodid;
    if (feDesc) feDesc->SetText(JueseRules::FeBuyDesc(good->pricetype, good->price));
    Show(feBuyDlg, true);
}

void UIJuesePanel::OnFebuyBtn() {
    const int32_t slot = _zbtypeTemp;
    auto good = BaseGoodsList::GetItemById(feBuyid);
    // Only a style of the slot being edited is bought (a box left from another slot buys nothing).
    if (!good || !UIJueseManage::IsStyleSlot(slot) || JueseRules::SlotOfGood(feBuyid) != slot ||
        good->price < 0)
        return;
    const int32_t goodid = feBuyid;
    const int32_t price = good->price;
    // Price type 1 is paid in silver, any other type in the money that CanPay checks.
    const bool silver = good->pricetype == 1;
    // Having exactly the price is enough in silver: with 50 and a price of 50 the purchase goes
    // on, with 49 the box tells what is short.
    if (silver ? Silver() < price : !PlayerManage::CanPay(price)) {
        Box(JueseRules::FeShortText(good->pricetype, price));
        return;
    }
    // Payment and slot change share one action, so the style is stored in the same step that
    // charges for it.
    if (!PlayerAction::Apply([&] {
            if (silver) {
                PlayerManage::YinziAdd(-price);
            } else {
                PlayerManage::QianAdd(-price);
            }
            UIJueseManage::ZbSave(slot, goodid);
        }))
        return;
    if (JueseControl* fig = Figure()) fig->ChangeZhuangbei(slot, goodid);
    Sound("sc_zhongzhi", nullptr);
    Show(feBuyDlg, false);
    Show(faceMode, false);
}

void UIJuesePanel::OnFebuyClose() {
    Show(feBuyDlg, false);
}

void UIJuesePanel::OnFeClose() {
    Show(faceMode, false);
}

void UIJuesePanel::OnCangkuClose() {
    Show(ckMode, false);
}

void UIJuesePanel::OnCkAddBtn() {
    // Checked before the action starts, so too little silver ends in a message and nothing is
    // charged.
    if (Silver() < JueseRules::kBeibaoPrice) {
        Box(logfmt::Format("扩展背包需要{0}个银子！\n请到【商铺】中获取银子",
                           UITools::FontColor(JueseRules::kBeibaoPrice, "r")));
        return;
    }
    if (!PlayerAction::Apply([] {
            PlayerManage::YinziAdd(-JueseRules::kBeibaoPrice);
            PlayerManage::BeibaoAdd();
        }))
        return;
    // The label is drawn again after BeibaoAdd, because it shows the capacity that has just
    // changed.
    ShowNum();
    Box("成功扩展一个背包容量");
    Sound(nullptr, "ui_renwufin");
}

void UIJuesePanel::OnStoreBtn() {
    if (UIManager::Instance) UIManager::Instance->OnStorePanel(108);
}

void UIJuesePanel::OnTempAdd() {
    // The shop page is 100 plus the slot, so slot 4 opens 104. Slot 8 gives 108, the same page as
    // the store button.
    if (UIManager::Instance) UIManager::Instance->OnStorePanel(100 + _zbtypeTemp);
    Show(ckMode, false);
}

void UIJuesePanel::OnCloseBtn() {
    Window.Close(gameObject());
}
