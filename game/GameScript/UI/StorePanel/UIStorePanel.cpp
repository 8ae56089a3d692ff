/*
 * Lists the goods of one type at a time, shows the tapped one in an info box and sells it for
 * silver or money. PanelOpen binds the widgets through Init, builds the rows with ShowList and
 * lights the matching tab. A row tap reaches EventItem, which keeps the good's id in ioTempid, and
 * OnIoBuyBtn buys by that id. godtype remembers the listed type, so that a purchase or a stock
 * change can rebuild the same list. bound_ turns true only once Init has found the widgets it
 * needs, and PanelOpen goes no further without it.
 */
#include "GameScript/UI/StorePanel/UIStorePanel.h"

#include <string>

#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/ChangeNotes.h"
#include "GameEngine/PlayerAction.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/StorePanel/UIStoreItem.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/UIManager.h"
#include "logger/Format.h"

// clang-format off
const UIWindow UIStorePanel::Window = UIWindow::Declare<UIStorePanel>("UIStorePanel", {
    .asset = "UIStorePanel", .layer = UILayer::Main, .close = UIClose::Destroys,
    .paths = {"bg/closeBtn", "temp", "temp/iconbg", "temp/icon", "temp/nameLab", "temp/priceLab",
              "temp/iconQian", "temp/iconYinzi", "temp/ishave", "Scroll View/Viewport/Content", "qianLab",
              "yinziLab", "yinziLab/yinziAdd", "TabMode", "TabMode/tabYifu", "TabMode/tabMaozi",
              "TabMode/tabXianglian", "TabMode/tabYaodai", "TabMode/tabYupei", "TabMode/tabWuqi",
              "TabMode/tabJiezhi", "infoMode", "infoMode/icon", "infoMode/tit", "infoMode/desc",
              "infoMode/yzLab", "infoMode/qianLab", "infoMode/infoClose", "infoMode/buyBtn"},
    .operations = {UIWindow::Op("PanelOpen", &UIStorePanel::PanelOpen), UIWindow::Op("ShowList", &UIStorePanel::ShowList),
                   UIWindow::Op("OnIoBuyBtn", &UIStorePanel::OnIoBuyBtn), UIWindow::Op("OnIoClose", &UIStorePanel::OnIoClose),
                   UIWindow::Op("OnNumUpdate", &UIStorePanel::OnNumUpdate)}});
// clang-format on

namespace {
// The warehouse fill above which GoodAdd refuses every addition.
constexpr int32_t kGoodAddLimit = 500;

int32_t Silver() {
    return PlayerManage::GetBasedataData(PlayerManage::BKEY_yinzi)->intval;
}
// "price/have", what the player has in red when it falls short.
std::string NeedHave(int32_t price, int32_t have) {
    // Having exactly the price is enough: price 300 with 120 held gives "300/120" with the 120 in
    // red, while 300 held gives a plain "300/300".
    return logfmt::Format("{0}/{1}", price,
                          have < price ? UITools::FontColor(have, "r") : std::to_string(have));
}
}  // namespace

void UIStorePanel::Awake() {
    Instance = this;
    _instance = this;
    // A good deleted or added elsewhere (the warehouse window) changes the held marks.
    ChangeNotes::Subscribe<StockChanged>(this, [this](const StockChanged&) {
        // A change can arrive before Init has found content and temp, which ShowList dereferences,
        // so it is ignored until then.
        if (bound_) ShowList(godtype);
    });
}

// Clears Instance only if it still points here: when another panel has already registered itself
// in Awake, the end of this one must not wipe that entry.
void UIStorePanel::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Shows nothing when there is no alert panel. The callers leave either way, so a refused purchase
// stays refused without its message.
void UIStorePanel::Box(const std::string& text, const std::string& title, const std::string& button) {
    if (UIAlertPanel::Instance) UIAlertPanel::Instance->ShowTipsBtn(text, title, button);
}

void UIStorePanel::PanelOpen(int32_t tab) {
    gameObject()->SetActive(true);
    Init();
    if (!bound_) return;
    ShowList(tab);
    godtype = tab;
    MarkTab(tab);
}

// Runs to its end once; later calls return at the top, so the listeners are attached a single
// time. When a required widget is missing it leaves before adding any listener, and the next
// PanelOpen looks everything up again without doubling a handler.
void UIStorePanel::Init() {
    if (bound_) return;
    const engine::GameObject* root = gameObject();
    closeBtn = UITools::GetUIComponent<engine::Button>("bg/closeBtn", root);
    yinziLab = UITools::GetUIComponent<engine::Text>("yinziLab", root);
    yinziAdd = UITools::GetUIComponent<engine::Button>("yinziLab/yinziAdd", root);
    qianLab = UITools::GetUIComponent<engine::Text>("qianLab", root);
    tabMode = UITools::GetGameObject("TabMode", root);
    tabYifu = UITools::GetUIComponent<engine::Toggle>("TabMode/tabYifu", root);
    tabMaozi = UITools::GetUIComponent<engine::Toggle>("TabMode/tabMaozi", root);
    tabXianglian = UITools::GetUIComponent<engine::Toggle>("TabMode/tabXianglian", root);
    tabYaodai = UITools::GetUIComponent<engine::Toggle>("TabMode/tabYaodai", root);
    tabYupei = UITools::GetUIComponent<engine::Toggle>("TabMode/tabYupei", root);
    tabWuqi = UITools::GetUIComponent<engine::Toggle>("TabMode/tabWuqi", root);
    tabjiezhi = UITools::GetUIComponent<engine::Toggle>("TabMode/tabJiezhi", root);
    temp = UITools::GetGameObject("temp", root);
    content = UITools::GetGameObject("Scroll View/Viewport/Content", root);
    infoMode = UITools::GetGameObject("infoMode", root);
    ioIcon = UITools::GetUIComponent<engine::Image>("infoMode/icon", root);
    ioTit = UITools::GetUIComponent<engine::Text>("infoMode/tit", root);
    ioDesc = UITools::GetUIComponent<engine::Text>("infoMode/desc", root);
    ioYzLab = UITools::GetUIComponent<engine::Text>("infoMode/yzLab", root);
    // ioSwLab is a second name for the silver label, not a widget of its own; text set through
    // either one lands in the same place.
    ioSwLab = ioYzLab;
    ioQianLab = UITools::GetUIComponent<engine::Text>("infoMode/qianLab", root);
    ioClose = UITools::GetUIComponent<engine::Button>("infoMode/infoClose", root);
    ioBuyBtn = UITools::GetUIComponent<engine::Button>("infoMode/buyBtn", root);
    if (!closeBtn || !yinziLab || !yinziAdd || !qianLab || !tabYifu || !tabMaozi || !tabXianglian ||
        !tabYaodai || !tabYupei || !tabWuqi || !tabjiezhi || !temp || !content || !infoMode || !ioIcon ||
        !ioTit || !ioDesc || !ioYzLab || !ioQianLab || !ioClose || !ioBuyBtn)
        return;
    // The seven tabs switch each other off, and a lit tab stays lit when tapped again.
    if (auto* group = UITools::GetUIComponent<engine::ToggleGroup>("TabMode", root))
        for (engine::Toggle* t : {tabMaozi.get(), tabYaodai.get(), tabWuqi.get(), tabjiezhi.get(),
                                  tabXianglian.get(), tabYupei.get(), tabYifu.get()})
            t->SetGroup(group);
    closeBtn->onClick.AddListener([this] { OnCloseBtn(); });
    yinziAdd->onClick.AddListener([this] { OnYinziAdd(); });
    tabMaozi->onValueChanged.AddListener([this](bool) { OnTabMaozi(); });
    tabYaodai->onValueChanged.AddListener([this](bool) { OnTabYaodai(); });
    tabWuqi->onValueChanged.AddListener([this](bool) { OnTabWuqi(); });
    tabjiezhi->onValueChanged.AddListener([this](bool) { OnTabJiezhi(); });
    tabXianglian->onValueChanged.AddListener([this](bool) { OnTabXianglian(); });
    tabYupei->onValueChanged.AddListener([this](bool) { OnTabYupei(); });
    tabYifu->onValueChanged.AddListener([this](bool) { OnTabYifu(); });
    ioClose->onClick.AddListener([this] { OnIoClose(); });
    ioBuyBtn->onClick.AddListener([this] { OnIoBuyBtn(); });
    // isCz is read only while binding, so a later change of it does not show or hide the button in
    // a window already bound.
    yinziAdd->gameObject()->SetActive(UIMainPanel::Instance && UIMainPanel::Instance->isCz);
    temp->SetActive(false);
    infoMode->SetActive(false);
    bound_ = true;
}

// Sets the toggles without notifying, so OnTab does not run and PanelOpen's list is not built a
// second time. For tab 104 the first pass switches off the six others and the second lights
// tabWuqi.
void UIStorePanel::MarkTab(int32_t tab) {
    const std::pair<engine::Toggle*, int32_t> tabs[] = {
        {tabMaozi.get(), kMaozi},   {tabYaodai.get(), kYaodai},       {tabWuqi.get(), kWuqi},
        {tabjiezhi.get(), kJiezhi}, {tabXianglian.get(), kXianglian}, {tabYupei.get(), kYupei},
        {tabYifu.get(), kYifu}};
    for (const auto& [toggle, type] : tabs)
        if (toggle && type != tab) toggle->SetIsOnWithoutNotify(false);
    for (const auto& [toggle, type] : tabs)
        if (toggle && type == tab) toggle->SetIsOnWithoutNotify(true);
}

void UIStorePanel::ShowList(int32_t tab) {
    // Since destruction waits for the end of the frame, childCount and the indexes hold still
    // while this loop counts up. The old rows are still children of content when the new ones are
    // added.
    for (int i = 0; i < content->childCount(); ++i) {
        engine::GameObject* child = content->GetChild(i);
        child->SetActive(false);  // off the screen now, destroyed at the end of the frame
        engine::Object::Destroy(child);
    }
    for (const auto& goods : BaseGoodsList::GetAllItems()) {
        if (goods->type != tab) continue;
        engine::GameObject* row = engine::Object::Instantiate(temp.get(), content.get());
        row->transform()->SetLocalPosition(engine::Vector3::zero());
        row->transform()->SetLocalScale(engine::Vector3::one());
        // Init keeps temp inactive as the pattern for the rows, so each copy is switched on here.
        row->SetActive(true);
        row->SetName("item" + std::to_string(static_cast<int32_t>(goods->id)));
        auto* item = row->AddComponent<UIStoreItem>();
        item->Init(goods);
        item->_eventst = [this](const std::shared_ptr<BaseGoodsData>& g) { EventItem(g); };
    }
    yinziLab->SetText(std::to_string(Silver()));
    qianLab->SetText(PlayerManage::Qianstr());
}

// Opens the info box for a good, including one already held; the refusal comes only in OnIoBuyBtn.
// Pricetype 1 is silver and any other value money, and only the label of that currency is shown.
void UIStorePanel::EventItem(const std::shared_ptr<BaseGoodsData>& goods) {
    if (!goods) return;
    ioTempid = goods->id;
    infoMode->SetActive(true);
    ioIcon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, std::to_string(ioTempid)));
    ioTit->SetText(std::string(goods->itemname) + "\n" + std::string(goods->desc));
    const int32_t price = goods->price;
    const bool silver = goods->pricetype == 1;
    ioYzLab->gameObject()->SetActive(silver);
    ioQianLab->gameObject()->SetActive(!silver);
    if (silver)
        ioYzLab->SetText(NeedHave(price, Silver()));
    else
        ioQianLab->SetText(NeedHave(price, PlayerManage::GetPlayDb()->qian));
}

// Looks the good up again by ioTempid. Each refusal shows its message and leaves before the
// charge, with the info box still open. The order of the tests picks the message: a good already
// held is reported as such even when the silver is short too.
void UIStorePanel::OnIoBuyBtn() {
    auto goods = BaseGoodsList::GetItemById(ioTempid);
    if (!goods) return;
    const int32_t id = goods->id;
    const int32_t price = goods->price;
    const bool silver = goods->pricetype == 1;
    // Checked whole on the stored values before anything is charged.
    if (UICangkuManage::IsHaveGood(id)) return Box("已经拥有该装备，不必再费钱了");
    if (UICangkuManage::BeibaoNum() >= PlayerManage::Beibao)
        return Box("背包容量不足，\n请先到【背包】中扩展背包容量");
    // Silver equal to the price is enough: at a price of 300, 299 is refused and 300 passes. For
    // money the decision is left to CanPay.
    if (silver ? Silver() < price : !PlayerManage::CanPay(price))
        return Box(silver ? "银子不足" : "金钱不足");
    // The test is strict, so a count of 500 passes and 501 is refused. Nothing after the charge
    // looks at whether GoodAdd took the piece, so its limit has to be tested before paying.
    if (UICangkuManage::CangkuNum() > kGoodAddLimit) return Box("仓库已经满！");
    // Payment and delivery go into one Apply call. Both currency functions take a change, hence
    // the minus sign: a price of 300 is passed as -300. If Apply returns false, no success message
    // appears and the info box stays open.
    if (!PlayerAction::Apply([&] {
            if (silver)
                PlayerManage::YinziAdd(-price);
            else
                PlayerManage::QianAdd(-price);
            UICangkuManage::GoodAdd(id, 1, true);
        }))
        return;
    OnNumUpdate();
    Box(logfmt::Format("成功购买{0}", std::string(goods->itemname)), "购买提示", "知道了");
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_renwufin");
    // A row sets its held mark only in its own Init, so the rows are rebuilt to show the mark on
    // the bought good.
    ShowList(godtype);
    infoMode->SetActive(false);
}

void UIStorePanel::OnIoClose() {
    infoMode->SetActive(false);
}

void UIStorePanel::OnCloseBtn() {
    Window.Close(gameObject());
}

void UIStorePanel::OnYinziAdd() {
    if (UIManager::Instance) UIManager::Instance->OnChongzhiPanel(0);
}

// Going from one tab to another changes two toggles, and both call their handlers. The isOn test
// drops the one going dark, so the list is built once, for the tab that was lit.
void UIStorePanel::OnTab(const engine::Ref<engine::Toggle>& toggle, int32_t tab) {
    if (!toggle || !toggle->isOn()) return;
    ShowList(tab);
    godtype = tab;
    if (SoundManager::Instance) SoundManager::Instance->PlayBtnSound();
}

void UIStorePanel::OnTabMaozi() {
    OnTab(tabMaozi, kMaozi);
}
void UIStorePanel::OnTabYaodai() {
    OnTab(tabYaodai, kYaodai);
}
void UIStorePanel::OnTabWuqi() {
    OnTab(tabWuqi, kWuqi);
}
void UIStorePanel::OnTabJiezhi() {
    OnTab(tabjiezhi, kJiezhi);
}
void UIStorePanel::OnTabXianglian() {
    OnTab(tabXianglian, kXianglian);
}
void UIStorePanel::OnTabYupei() {
    OnTab(tabYupei, kYupei);
}
void UIStorePanel::OnTabYifu() {
    OnTab(tabYifu, kYifu);
}

// This is also registered as a window operation, so it may be called before the labels are bound;
// it then does nothing.
void UIStorePanel::OnNumUpdate() {
    if (!bound_) return;
    yinziLab->SetText(std::to_string(Silver()));
    qianLab->SetText(std::to_string(PlayerManage::GetPlayDb()->qian));
}
