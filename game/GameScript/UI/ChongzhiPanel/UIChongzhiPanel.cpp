/*
 * Runs the recharge window as a set of server exchanges, each a coroutine that sends, waits and
 * then acts on a short text reply. Opening it requests products and, for a registered player,
 * orders; the kept products fill both the cards and GameManage's catalogue, from which the popup
 * and the claim check read. Tapping a card creates an order, the popup's button reports its
 * payment, and the claim button fetches the goods through UIChongzhiManage. Steps that change an
 * order reload the order list, so the rows are rebuilt rather than edited. The claim path relies
 * on how each row was last drawn and on the set of claims in flight.
 */
#include "GameScript/UI/ChongzhiPanel/UIChongzhiPanel.h"

#include <memory>
#include <string>

#include "ConstSystem/CostData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameManage.h"
#include "GameScript/ServerRequest.h"
#include "GameScript/UI/BasedataManage.h"
#include "GameScript/UI/ChongzhiPanel/UIChongzhiItem.h"
#include "GameScript/UI/ChongzhiPanel/UIChongzhiManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UserinfoManage.h"
#include "engine/app/Application.h"
#include "engine/core/Transform.h"
#include "logger/Format.h"
#include "logger/Logger.h"

// clang-format off
const UIWindow UIChongzhiPanel::Window = UIWindow::Declare<UIChongzhiPanel>("UIChongzhiPanel", {
    .asset = "UIChongzhiPanel", .layer = UILayer::Main, .close = UIClose::Destroys,
    .paths = {{"bg/tipLab", &UIChongzhiPanel::tipLab}, {"temp", &UIChongzhiPanel::temp},
              {"CzList", &UIChongzhiPanel::czList}, {"CzList/Viewport/Content", &UIChongzhiPanel::czContent},
              {"tempGet", &UIChongzhiPanel::tempGet}, {"GetList", &UIChongzhiPanel::getList},
              {"GetList/Viewport/Content", &UIChongzhiPanel::getContent}, {"bg/closeBtn", &UIChongzhiPanel::closeBtn},
              {"piaoLab", &UIChongzhiPanel::piaoLab}, {"qianLab", &UIChongzhiPanel::qianLab},
              {"bg/tipLoad", &UIChongzhiPanel::tipLoad}, {"bg/tipCzls", &UIChongzhiPanel::tipCzls},
              {"tabObj", &UIChongzhiPanel::tabs}, {"tabObj/tab_cz", &UIChongzhiPanel::tabCz}, {"tabObj/tab_dan", &UIChongzhiPanel::tabDan},
              {"buyMode", &UIChongzhiPanel::buyMode}, {"buyMode/bg/maClose", &UIChongzhiPanel::maClose},
              {"buyMode/maBtn", &UIChongzhiPanel::maBtn}, {"buyMode/maDesc", &UIChongzhiPanel::maDesc},
              {"buyMode/maInfo", &UIChongzhiPanel::maInfo}, {"buyMode/maIcon", &UIChongzhiPanel::maIcon},
              "temp/bg", "temp/titLab", "temp/priceLab", "temp/songLab", "temp/monLab", "temp/icon", "temp/scObj",
              "tempGet/lqBtn", "tempGet/zhifuBtn", "tempGet/zhifuBtn/Text", "tempGet/zhifuwanBtn",
              "tempGet/numLab", "tempGet/timeLab", "tempGet/state"},
    .operations = {UIWindow::Op("PanelOpen", &UIChongzhiPanel::PanelOpen),
                   UIWindow::Op("OnTabDan", &UIChongzhiPanel::OnTabDan),
                   UIWindow::Op("ShowBuyMode", &UIChongzhiPanel::ShowBuyMode)}});
// clang-format on

namespace {

const char* const kBox = "确定";

std::string Form(int64_t v) {
    return std::to_string(v);
}

// Ends a claim's in-flight mark however its routine ends.
struct ClaimMark {
    // A reference, so the destructor takes the id out of the panel's own claiming_ and not out of
    // a copy.
    std::set<int32_t>& set;
    int32_t id;
    ~ClaimMark() { set.erase(id); }
};

// An exchange about one of the player's orders (reporting its payment, claiming it), signed with the
// order's product and creation time.
std::shared_ptr<engine::HttpRequest> PostOrder(const std::string& action, const czdanData& order) {
    // The signature uses the order's stored ingtime, not the present time, unlike UpCzinfo, which
    // stamps a new order.
    return ServerRequest::Post(CostData::SERVER_Czd() + action,
                               {{"id", Form(order.id)},
                                {"qu", Form(UserinfoManage::UserquGet())},
                                {"userid", Form(UserinfoManage::UseridGet())},
                                {"uuid", UserinfoManage::Uuid()},
                                {"md", UserinfoManage::MdUp(order.czid, order.ingtime)}},
                               true);
}

void Upload() {
    // Started on GameManage and not on the panel, because the panel's routines end when the window
    // closes and the upload should still finish.
    if (GameManage::Instance) GameManage::Instance->StartCoroutine(GameManage::Instance->IEUserinfoUp());
}

}  // namespace

void UIChongzhiPanel::Awake() {
    // Binding comes first: the widgets used below are filled from the Window's path table.
    Window.Bind(this);
    Instance = this;
    // The two tabs switch each other off.
    tabCz->SetGroup(tabs.get());
    tabDan->SetGroup(tabs.get());
    closeBtn->onClick.AddListener([this] { OnClose(); });
    maClose->onClick.AddListener([this] { OnBuyClose(); });
    maBtn->onClick.AddListener([this] { OnMaBtn(); });
    tabCz->onValueChanged.AddListener([this](bool on) { OnTabCz(on); });
    tabDan->onValueChanged.AddListener([this](bool on) { OnTabDan(on); });
    // Held as a function so the target can be replaced; ShowBuyMode skips the copy when it is
    // empty.
    clipboard = [](const std::string& text) { engine::Clipboard::SetText(text); };
}

bool UIChongzhiPanel::Registered() {
    // Every unregistered player shares one identity and one digest: no orders for them.
    return UserinfoManage::UseridGet() != 0;
}

void UIChongzhiPanel::PanelOpen(int32_t flag) {
    // Set before Init, which reads it to choose the tab; a nonzero flag opens the window on the
    // orders.
    isCzls = flag != 0;
    gameObject()->SetActive(true);
    Init();
}

void UIChongzhiPanel::Init() {
    // The two templates stay hidden for good: ItemLoad and CzdanItem clone them and switch on the
    // clone.
    temp->SetActive(false);
    tempGet->SetActive(false);
    buyMode->SetActive(false);
    // Products and orders are requested side by side and may arrive in either order. If the orders
    // come first, their products are not in the catalogue yet, and a claim is answered with the
    // request to try again later.
    StartCoroutine(GetCzItem());
    MoneyLabels();
    StartOrders();
    const int32_t userid = UserinfoManage::UseridGet();
    // Region 3 and user 1024 give "3区,ID=1024". The popup shows this text and copies it, so that
    // the player can leave it as the payment message.
    copyInfo = logfmt::Format("{0}区,ID={1}", UserinfoManage::UserquGet(), userid);
    tipLab->SetText(logfmt::Format("充值流程：下单→扫码支付→确认支付→等待管理员确认→领取　留言ID号：{0}",
                                   UITools::FontColor(userid, "r")));
    // Switching the toggle on runs OnTabDan through its listener, which swaps the lists.
    if (isCzls) tabDan->SetIsOn(true);
    tipCzls->gameObject()->SetActive(false);
}

void UIChongzhiPanel::MoneyLabels() {
    piaoLab->SetText(std::to_string(PlayerManage::Yinzi));
    qianLab->SetText(std::to_string(PlayerManage::Qian));
}

// Used on opening and again after an order is created, reported or granted.
void UIChongzhiPanel::StartOrders() {
    if (Registered()) StartCoroutine(GetCzOrder());
}

void UIChongzhiPanel::OnTabCz(bool on) {
    // The toggle group also notifies the tab that goes off; acting on that call would switch the
    // lists a second time.
    if (!on) return;
    czList->SetActive(true);
    getList->SetActive(false);
    tipCzls->gameObject()->SetActive(false);
}

void UIChongzhiPanel::OnTabDan(bool on) {
    if (!on) return;
    czList->SetActive(false);
    getList->SetActive(true);
    tipCzls->gameObject()->SetActive(true);
}

void UIChongzhiPanel::ClearRows(engine::GameObject* content) {
    // Walking upwards by index works because the destruction is delayed: the child count does not
    // shrink during the loop, so no row is skipped.
    for (int i = 0; i < content->childCount(); ++i) {
        engine::GameObject* row = content->GetChild(i);
        row->SetActive(false);  // gone from the screen now, destroyed at the end of the frame
        engine::Object::Destroy(row);
    }
}

void UIChongzhiPanel::ItemLoad(const czData& product) {
    // Only products in state 1 get a card. The others still enter the catalogue in GetCzItem, so
    // older orders for them can be named and claimed.
    if (product.state != 1) return;
    engine::GameObject* cell = engine::Object::Instantiate(temp.get(), czContent.get());
    cell->SetName("cz" + std::to_string(product.id));
    cell->SetActive(true);
    cell->transform()->SetLocalPosition(engine::Vector3::zero());
    cell->transform()->SetLocalScale(engine::Vector3::one());
    auto* item = cell->AddComponent<UIChongzhiItem>();
    item->Init(product);
    item->SetEventCz([this](const czData& p) { EventItem(p); });
}

void UIChongzhiPanel::EventItem(const czData& product) {
    // Checked before the popup opens, so an unregistered player sees no payment code for an order
    // that cannot be created.
    if (!Registered()) {
        ServerAlert::Toast(ServerRequest::kNetFailTip);
        return;
    }
    // Remembered for GetCzOrder, which names this product's price when the server reports an order
    // in progress.
    czdata = product;
    // The popup opens at once and does not wait for the server to accept the order.
    ShowBuyMode(product.id);
    StartCoroutine(UpCzinfo(product));
}

void UIChongzhiPanel::CzdanItem(const czdanData& order, bool invalid) {
    engine::GameObject* cell = engine::Object::Instantiate(tempGet.get(), getContent.get());
    cell->SetName("dan" + std::to_string(order.id));
    cell->SetActive(true);
    cell->transform()->SetLocalPosition(engine::Vector3::zero());
    cell->transform()->SetLocalScale(engine::Vector3::one());
    auto* item = cell->AddComponent<UIChongzhiItem>();
    // The grant record is asked only for a valid row; an invalid one is drawn as faulty whether or
    // not its id was granted.
    item->InitCz(order, invalid, !invalid && UIChongzhiManage::Granted(order.id));
    item->SetEventCode([this](const czdanData& o) { OnEventCode(o); });
    item->SetEventZfwan([this](const czdanData& o) { OnEventZfwan(o); });
}

void UIChongzhiPanel::OnEventZfwan(const czdanData& order) {
    // Kept because the popup's button carries no order of its own: OnMaBtn reports the payment of
    // the one stored here.
    czdanDb = order;
    ShowBuyMode(order.czid);
}

void UIChongzhiPanel::OnEventCode(const czdanData& order) {
    if (claiming_.contains(order.id)) return;  // a second tap while the first is on its way
    // Validity is taken from the last drawing of the list. An order that is not in the map counts
    // as invalid, so it cannot be claimed.
    auto drawn = drawnValid_.find(order.id);
    const bool valid = Registered() && drawn != drawnValid_.end() && drawn->second;
    // Limits and warehouse space are tested before sending, so that the server is not asked to
    // hand over goods this save could not take.
    const auto block = UIChongzhiManage::ClaimCheck(order, valid);
    if (block != UIChongzhiManage::ClaimBlock::none) {
        const std::string why = UIChongzhiManage::ClaimBlockText(block);
        // A row that offers no claim yields an empty text, and the tap then passes without a box.
        if (!why.empty()) ServerAlert::MessageBox(why, "", kBox);
        return;
    }
    // Marked before the routine starts; ClaimMark inside CzLingqu only takes the mark away again.
    claiming_.insert(order.id);
    StartCoroutine(CzLingqu(order));
}

void UIChongzhiPanel::OnMaBtn() {
    // The order is copied into the routine, so closing the popup or picking another row does not
    // change what is reported.
    if (czdanDb && Registered()) StartCoroutine(UpCzfin(*czdanDb));
    OnBuyClose();
}

void UIChongzhiPanel::OnBuyClose() {
    buyMode->SetActive(false);
}

void UIChongzhiPanel::ShowBuyMode(int32_t czid) {
    buyMode->SetActive(true);
    const czData p = GameManage::Instance != nullptr ? GameManage::Instance->CzdataGet(czid) : czData{};
    const auto texts = UIChongzhiManage::BuyMode(p, copyInfo);
    maIcon->SetSprite(UITools::IconLoad(IconPath::TongYong, texts.icon));
    maDesc->SetText(texts.desc);
    maInfo->SetText(texts.info);
    // Copied on each opening, so the message is ready to paste when the player switches to the
    // payment app.
    if (clipboard) clipboard(copyInfo);
}

void UIChongzhiPanel::OnClose() {
    Window.Close(gameObject());
}

engine::Routine UIChongzhiPanel::GetCzItem() {
    auto req = ServerRequest::Post(CostData::SERVER_Czd() + "GetCzItem",
                                   {{"qu", Form(UserinfoManage::UserquGet())}});
    co_await req;
    const auto& r = req->Result();
    if (!r.ok) {
        ServerRequest::LogFail(r);
        co_return;
    }
    // With either of these replies the cards, the catalogue and the loading hint stay as they
    // were.
    if (r.text == "nohave" || r.text == "not") co_return;
    // The reply is put under the key "array" because czItem::FromJson expects an object with that
    // member.
    auto wrapped = ServerRequest::WrapArray(r.text, "array");
    std::optional<czItem> list;
    if (wrapped) list = czItem::FromJson(*wrapped);
    if (!list) {
        if (wrapped) ServerRequest::LogFail(ServerRequest::kBadReply);
        co_return;
    }
    // Cleared only once the reply has been parsed, so a failed or malformed one leaves the old
    // cards in place.
    ClearRows(czContent.get());
    const auto kept = UIChongzhiManage::KeepProducts(list->array);
    // Emptied and refilled without a wait in between, so no other routine meets a half-filled
    // catalogue.
    if (GameManage::Instance) GameManage::Instance->CzData.clear();
    for (const auto& p : kept) {
        // The first pack's card depends on ShoucState, but the product enters the catalogue either
        // way, since an order for it may still need its price and contents.
        if (p.id != UIChongzhiManage::kShouchong || BasedataManage::ShoucState()) ItemLoad(p);
        if (GameManage::Instance) GameManage::Instance->CzData.push_back(p);
    }
    tipLoad->SetActive(false);
}

engine::Routine UIChongzhiPanel::GetCzOrder() {
    auto req = ServerRequest::Post(CostData::SERVER_Czd() + "GetCzOrder",
                                   {{"qu", Form(UserinfoManage::UserquGet())},
                                    {"userid", Form(UserinfoManage::UseridGet())},
                                    {"uuid", UserinfoManage::Uuid()}},
                                   true);
    co_await req;
    const auto& r = req->Result();
    if (ServerRequest::FailedWithToast(r)) co_return;
    // The price is named only if a card was tapped in this window; otherwise the general wording
    // is used.
    if (r.text == "nul") {
        ServerAlert::MessageBox(
            czdata ? logfmt::Format("有一单{0}元的充值正在进行中...", czdata->cz) : "有一单充值正在进行中...",
            "", kBox);
        co_return;
    }
    if (r.text == "nols") {
        Logger::Log("当前没有列表");
        tipCzls->SetText("您当前还没有订单\n可前往左侧【充值】处下单");
        co_return;
    }
    auto wrapped = ServerRequest::WrapArray(r.text, "array");
    std::optional<czdanItem> list;
    if (wrapped) list = czdanItem::FromJson(*wrapped);
    if (!list) {
        if (wrapped) ServerRequest::LogFail(ServerRequest::kBadReply);
        co_return;
    }
    ClearRows(getContent.get());
    // Forgetting the old entries keeps an order that has left the list from being claimed on its
    // earlier drawing.
    drawnValid_.clear();
    bool open = false;
    for (const auto& o : list->array) {
        const bool valid = UIChongzhiManage::OrderValid(o);
        drawnValid_[o.id] = valid;
        // An order counts as open while it is valid, below step 4 and not granted on this save.
        // With one order at step 4 and one at step 2, the saved flag is 1; an order at step 3 that
        // was already granted here does not raise it.
        if (valid && o.ing < 4 && !UIChongzhiManage::Granted(o.id)) open = true;
        CzdanItem(o, !valid);
    }
    BasedataManage::CzdanStateSave(open ? 1 : 0);
    tipCzls->SetText("");
}

engine::Routine UIChongzhiPanel::UpCzinfo(czData product) {
    // Read once, because the time inside the signature and the ingtime field must be the same
    // value.
    const int64_t now = GameManage::GetTimeNow();
    auto req = ServerRequest::Post(CostData::SERVER_Czd() + "UpCzinfo",
                                   {{"qu", Form(UserinfoManage::UserquGet())},
                                    {"userid", Form(UserinfoManage::UseridGet())},
                                    {"uuid", UserinfoManage::Uuid()},
                                    {"czid", Form(product.id)},
                                    {"md", UserinfoManage::MdUp(product.id, now)},
                                    {"ingtime", Form(now)}},
                                   true);
    co_await req;
    const auto& r = req->Result();
    if (ServerRequest::FailedWithToast(r)) co_return;
    if (r.text == "ing") {
        ServerAlert::MessageBox(logfmt::Format("还有一单{0}元的充值还未完成", product.cz), "", kBox);
    } else if (r.text == "add") {
        StartOrders();
    }
    // Reached for all replies that did not fail, so the player lands on the orders even when an
    // earlier one blocks the new one.
    tabDan->SetIsOn(true);
}

// Takes the order by value, since the row it came from may be destroyed while the request is out.
engine::Routine UIChongzhiPanel::UpCzfin(czdanData order) {
    auto req = PostOrder("UpCzfin", order);
    co_await req;
    const auto& r = req->Result();
    if (!r.ok) {
        ServerAlert::Toast(ServerRequest::kNetFailTip);
        co_return;
    }
    if (r.text == "hav") {
        ServerAlert::MessageBox("等待管理员确认中...。\n在微信支付订单中给\n管理员留言，方便及时处理!", "",
                                kBox);
    } else if (r.text == "fail") {
        ServerAlert::MessageBox("网络链接有误，请再次确认", "", kBox);
    } else if (r.text == "sav") {
        // Reloading the list shows the order's new step and replaces the digest that came with the
        // old one.
        StartOrders();
    }
    OnBuyClose();
}

engine::Routine UIChongzhiPanel::CzLingqu(czdanData order) {
    // Declared before the first wait, so each way out below, including the early returns, frees
    // the order for another try.
    ClaimMark mark{claiming_, order.id};
    auto req = PostOrder("CzLingqu", order);
    co_await req;
    const auto& r = req->Result();
    if (ServerRequest::FailedWithToast(r)) co_return;
    if (r.text == "nul" || r.text == "fail") {
        ServerAlert::MessageBox("失败", "", kBox);
        OnBuyClose();
        co_return;
    }
    // Any text other than the expected digest stops here, and nothing is granted.
    if (!UIChongzhiManage::ClaimGenuine(order, r.text)) {
        ServerAlert::MessageBox("领取的订单有问题，请重新再试!", "", kBox);
    } else {
        // ClaimGrant repeats the limit checks, because the player's stock may have changed while
        // the request was out.
        const auto res = UIChongzhiManage::ClaimGrant(order);
        if (res.kind == UIChongzhiManage::GrantResult::granted) {
            if (!res.box.empty()) ServerAlert::MessageBox(res.box, "", kBox);
            if (res.refreshLabels) MoneyLabels();
            // The reloaded row reads as done even if the server still reports step 3, because the
            // id is now in the grant record.
            StartOrders();
        } else if (res.kind == UIChongzhiManage::GrantResult::refused) {
            ServerAlert::MessageBox(UIChongzhiManage::ClaimBlockText(res.block), "", kBox);
        }
    }
    // Reached after a reply that failed the digest as well as after a grant; only the early
    // returns above skip it.
    Upload();
    OnBuyClose();
}
