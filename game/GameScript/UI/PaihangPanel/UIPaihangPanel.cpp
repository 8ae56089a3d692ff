/*
 * Runs the ranking board. Opening it wires the widgets, asks the server for the list and the own
 * place and, when the last upload is long enough ago, sends the player's own score and equipment.
 * Each download is a coroutine that waits for its answer and hands the text to a reply method,
 * which parses it and fills the view. A press on a row's button asks for that player's equipment,
 * which goes to the scene's figure loader and the slot icons; the figure is then copied into the
 * character view as pictures.
 */
#include "GameScript/UI/PaihangPanel/UIPaihangPanel.h"

#include <algorithm>
#include <vector>

#include "ConstSystem/CostData.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/PlayerAction.h"
#include "GameScript/SceneScript/Juese/JueseControl.h"
#include "GameScript/SceneScript/SceneManage.h"
#include "GameScript/ServerRequest.h"
#include "GameScript/UI/GonggaoPanel/GonggaoRules.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UI/PaihangPanel/PaihangRules.h"
#include "GameScript/UI/PaihangPanel/UIPaihangItem.h"
#include "GameScript/UI/PlayerManage.h"
#include "logger/Logger.h"

// clang-format off
const UIWindow UIPaihangPanel::Window = UIWindow::Declare<UIPaihangPanel>("UIPaihangPanel", {
    .asset = "UIPaihangPanel", .layer = UILayer::Main, .close = UIClose::Destroys,
    .paths = {{"ListMode", &UIPaihangPanel::listMode}, {"ListMode/temp", &UIPaihangPanel::temp},
              {"ListMode/Scroll View/Viewport/Content", &UIPaihangPanel::content},
              {"ListMode/tipLab", &UIPaihangPanel::tipLab}, {"ListMode/myinfoLab", &UIPaihangPanel::myinfoLab},
              {"tabObj/tab_qu", &UIPaihangPanel::tabQu}, {"tabObj/tab_qu/Label", &UIPaihangPanel::quLab},
              {"tabObj/tab_all", &UIPaihangPanel::tabQuall}, {"bg/closeBtn", &UIPaihangPanel::closeBtn},
              {"JueseMode", &UIPaihangPanel::jueseMode}, {"JueseMode/bg/playName", &UIPaihangPanel::jsPlayname},
              {"JueseMode/jsPm", &UIPaihangPanel::jsPm}, {"JueseMode/jsSw", &UIPaihangPanel::jsSw},
              {"JueseMode/jsQian", &UIPaihangPanel::jsQian}, {"JueseMode/bg/jsClose", &UIPaihangPanel::jsClose},
              {"JueseMode/bg/figure", &UIPaihangPanel::figureBox},
              "tabObj", "ListMode/temp/pmLab", "ListMode/temp/nameLab", "ListMode/temp/swLab",
              "ListMode/temp/qianLab", "ListMode/temp/btn"},
    .operations = {UIWindow::Op("PanelOpen", &UIPaihangPanel::PanelOpen),
                   UIWindow::Op("ItemLoad", &UIPaihangPanel::ItemLoad),
                   UIWindow::Op("OnEventPh", &UIPaihangPanel::OnEventPh),
                   UIWindow::Op("ListReply", &UIPaihangPanel::ListReply),
                   UIWindow::Op("PlaceReply", &UIPaihangPanel::PlaceReply),
                   UIWindow::Op("ZbReply", &UIPaihangPanel::ZbReply),
                   UIWindow::Op("ShowJueseMode", &UIPaihangPanel::ShowJueseMode)}});
// clang-format on

namespace {
constexpr const char* kLoading = "加载中...";
constexpr const char* kNoList = "没有列表，请检查网络！";
// Property names of the seven slot objects. The order must match the array of references in Init,
// since the same index links the two through slotPaths_.
constexpr const char* kSlotKeys[7] = {"zbMaozi",     "zbYaodai", "zbWuqi", "zbJiezhi",
                                      "zbXianglian", "zbYupei",  "zbYifu"};

// Form fields for equipment slots 1 to 9, so slot 4 is sent as "wuqi". The fields huzi and head
// have no slot object in the panel.
constexpr const char* kSlotFields[9] = {"maozi",     "huzi",  "yaodai", "wuqi", "jiezhi",
                                        "xianglian", "yupei", "yifu",   "head"};

// Zone and user id as the requests carry them: 0 and 0 until the save is loaded.
engine::Form Identity(bool withUser) {
    const gonggao::Identity id = gonggao::RequestIdentity();
    engine::Form form = {{"qu", std::to_string(id.qu)}};
    if (withUser) form.push_back({"userid", std::to_string(id.userid)});
    return form;
}

// Uploads are sent only for a registered player.
bool Registered() {
    return gonggao::RequestIdentity().userid != 0;
}
}  // namespace

void UIPaihangPanel::Awake() {
    Window.Bind(this);
    Instance = this;
}

void UIPaihangPanel::OnDestroy() {
    // A newer window may already have put itself into Instance, and the end of an older one must
    // not clear that.
    if (Instance.get() == this) Instance.reset();
}

void UIPaihangPanel::LoadProperties(const engine::Props& props) {
    for (int i = 0; i < 7; ++i) {
        // A missing key leaves the path empty, and Init then skips that slot.
        if (!props.Has(kSlotKeys[i])) continue;
        props.Child(kSlotKeys[i]);  // reports a missing child
        slotPaths_[i] = props.String(kSlotKeys[i]);
    }
}

void UIPaihangPanel::PanelOpen() {
    gameObject()->SetActive(true);
    Init();
}

// Looks up the slots, wires the widgets and starts the first requests. When a button, a tab, the
// content or the row template is missing it stops before any listener is set or any request is
// sent.
void UIPaihangPanel::Init() {
    const engine::GameObject* root = gameObject();
    engine::Ref<engine::GameObject>* slots[7] = {&zbMaozi,     &zbYaodai, &zbWuqi, &zbJiezhi,
                                                 &zbXianglian, &zbYupei,  &zbYifu};
    for (int i = 0; i < 7; ++i)
        if (!slotPaths_[i].empty()) *slots[i] = UITools::GetGameObject(slotPaths_[i], root);
    if (!closeBtn || !jsClose || !tabQu || !tabQuall || !content || !temp) return;
    // In one group, switching one tab on switches the other off. The tab going off also reports a
    // change, with false, which its handler ignores.
    if (auto* group = UITools::GetUIComponent<engine::ToggleGroup>("tabObj", root)) {
        tabQu->SetGroup(group);
        tabQuall->SetGroup(group);
    }
    // Old listeners go first, so that a second Init does not make one press act twice.
    closeBtn->onClick.RemoveAllListeners();
    jsClose->onClick.RemoveAllListeners();
    tabQu->onValueChanged.RemoveAllListeners();
    tabQuall->onValueChanged.RemoveAllListeners();
    closeBtn->onClick.AddListener([this] { OnCloseBtn(); });
    jsClose->onClick.AddListener([this] { OnJsClose(); });
    tabQu->onValueChanged.AddListener([this](bool v) { OnTabQu(v); });
    tabQuall->onValueChanged.AddListener([this](bool v) { OnTabQuall(v); });
    // Set before the requests start; a readable list hides it again, and a failed download
    // replaces it.
    ShowTip(kLoading);
    ShowList();
    // Only the last three digits of the zone are shown, so zone 1003 appears as 3.
    if (quLab) quLab->SetText(GameManage::NumChange(gonggao::RequestIdentity().qu % 1000) + "\n区");
    // Reading row 9 creates it as now when missing, so that opening uploads nothing.
    if (!Registered() || !PlayerManage::TimeSavePaihangIs()) return;
    // The time is stamped before the uploads start, so reopening the board within the waiting time
    // sends nothing, even if an upload failed. When the stamp cannot be applied, nothing is
    // uploaded.
    if (!PlayerAction::Apply([] { PlayerManage::TimeSavePaihang(); })) return;
    StartCoroutine(IEUpInfo());
    StartCoroutine(IEUpJsZhuangbei());
}

// The two requests run side by side and fill different labels, so their answers may come in either
// order.
void UIPaihangPanel::ShowList() {
    StartCoroutine(IEDownInfoList());
    StartCoroutine(IEUserPaiming());
}

void UIPaihangPanel::OnTabQu(bool val) {
    if (val) ShowList();
}

// The own place is not asked for again here; its label keeps the text it has.
void UIPaihangPanel::OnTabQuall(bool val) {
    if (val) StartCoroutine(IEDownInfoAllList());
}

// Asks for the equipment and writes the texts at once. The character view is not switched on here:
// that waits for ShowJueseMode, when the figure can be drawn.
void UIPaihangPanel::OnEventPh(int32_t qu, int32_t id, int32_t pm, std::string mz, int32_t sw, int64_t qian) {
    StartCoroutine(IEGetplayZhuangbei(qu, id));
    if (jsPlayname) jsPlayname->SetOutsideText(mz);
    if (jsPm) jsPm->SetText("排名：" + std::to_string(pm));
    if (jsSw) jsSw->SetText(std::to_string(sw));
    if (jsQian) jsQian->SetText(paihang::QianText(qian));
}

void UIPaihangPanel::ItemLoad(int32_t qu, int32_t usid, int32_t pm, std::string mz, int32_t valsw,
                              int64_t valq, int32_t info, bool isquall) {
    // Rows are named by place, so the seventh is "row7".
    engine::GameObject* row = CopyRow(temp.get(), content.get(), "row" + std::to_string(pm));
    if (!row) return;
    auto* item = row->AddComponent<UIPaihangItem>();
    item->Init(qu, usid, pm, std::move(mz), valsw, valq, info, isquall);
    // Setting this after Init is early enough, because the row reads the callback only when its
    // button is pressed.
    item->_eventph = [this](int32_t q, int32_t i, int32_t p, std::string m, int32_t s, int64_t v) {
        OnEventPh(q, i, p, std::move(m), s, v);
    };
}

void UIPaihangPanel::ClearItem() {
    ClearRows(content.get());
}

// Shows one slot. An empty slot shows icondef and hides icon, a goods id does the reverse and
// loads the sprite, and an unchanged one leaves both as they are.
void UIPaihangPanel::ZbInfo(engine::GameObject* obj, const std::string& val) {
    if (!obj) return;
    const paihang::Slot slot = paihang::SlotOf(val);
    if (slot.kind == paihang::Slot::Unchanged) return;
    engine::GameObject* icondef = UITools::GetGameObject("icondef", obj);
    auto* icon = UITools::GetUIComponent<engine::Image>("icon", obj);
    const bool empty = slot.kind == paihang::Slot::Empty;
    if (icondef) icondef->SetActive(empty);
    if (!icon) return;
    icon->gameObject()->SetActive(!empty);
    if (!empty) icon->SetSprite(UITools::IconLoad(IconPath::ItemIcon, std::to_string(slot.goodid)));
}

// The figure is drawn first, so the view opens with the new pictures already in place.
void UIPaihangPanel::ShowJueseMode() {
    DrawFigure();
    if (jueseMode) jueseMode->SetActive(true);
}

// The ranking figure stands in the scene, away from the town camera: the view draws its visible layers
// as pictures, back to front, fitted into the figure box.
void UIPaihangPanel::DrawFigure() {
    engine::GameObject* box = figureBox.get();
    auto* room = box ? dynamic_cast<engine::RectTransform*>(box->transform()) : nullptr;
    if (!room) return;
    // The pictures of the player viewed before go first; without a figure to draw the box stays
    // empty.
    ClearRows(box);
    JueseControl* fig = SceneManage::Instance ? SceneManage::Instance->juesePh.get() : nullptr;
    if (!fig) return;
    std::vector<engine::SpriteRenderer*> layers;
    engine::Rect all;
    for (engine::SpriteRenderer* r : fig->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
        const engine::Rect b = r->WorldBounds();
        // Layers without a sprite, fully transparent or without an area would show nothing but
        // still widen the bounds. Leaving them out also keeps the total width and height above 0
        // for the divisions below.
        if (!r->sprite() || r->color.a <= 0 || b.width <= 0 || b.height <= 0) continue;
        // The first layer sets the bounds by itself; joining it to the default rectangle would
        // count that rectangle as part of the figure.
        if (layers.empty()) {
            all = b;
        } else {
            const float x0 = std::min(all.x, b.x), y0 = std::min(all.y, b.y);
            // The size comes from the far edges: spans from 1 to 3 and from 2 to 6 give x 1 and
            // width 5.
            all = {x0, y0, std::max(all.xMax(), b.xMax()) - x0, std::max(all.yMax(), b.yMax()) - y0};
        }
        layers.push_back(r);
    }
    if (layers.empty()) return;
    // Pictures made later lie over earlier ones, so the lowest sortingOrder comes first. The
    // stable sort keeps layers of equal order in the sequence in which they were found.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const auto* a, const auto* b) { return a->sortingOrder < b->sortingOrder; });
    const engine::Vector2 size = room->size();
    // One factor for both directions keeps the proportions. A figure of 2 by 4 in a box of 300 by
    // 400 gets the smaller of 150 and 100, so it is drawn 200 by 400.
    const float k = std::min(size.x / all.width, size.y / all.height);
    const float cx = all.x + all.width / 2, cy = all.y + all.height / 2;
    for (engine::SpriteRenderer* r : layers) {
        const engine::Rect b = r->WorldBounds();
        engine::GameObject* go =
            engine::GameObject::Create<engine::RectTransform>(r->gameObject()->name(), box);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetSizeDelta({b.width * k, b.height * k});
        // With both anchors in the middle of the box, a position is the distance from its centre.
        // A layer whose centre lies 0.5 to the right of the figure's centre moves 50 to the right
        // at factor 100.
        rt->SetAnchoredPosition({(b.x + b.width / 2 - cx) * k, (b.y + b.height / 2 - cy) * k});
        auto* image = go->AddComponent<engine::Image>();
        image->SetSprite(r->sprite());
        image->SetColor(r->color);
        // The pictures are only to be looked at and take no presses.
        image->SetRaycastTarget(false);
    }
}

void UIPaihangPanel::OnJsClose() {
    if (jueseMode) jueseMode->SetActive(false);
}

void UIPaihangPanel::OnCloseBtn() {
    Window.Close(gameObject());
}

void UIPaihangPanel::OnUpinfoBtn() {
    StartCoroutine(IEUpInfo());
}

void UIPaihangPanel::ShowTip(const std::string& text) {
    if (!tipLab) return;
    tipLab->SetText(text);
    tipLab->gameObject()->SetActive(true);
}

engine::Routine UIPaihangPanel::IEDownInfoList() {
    return DownList("GetPaihang", false);
}

engine::Routine UIPaihangPanel::IEDownInfoAllList() {
    return DownList("GetPaihangAll", true);
}

engine::Routine UIPaihangPanel::DownList(std::string action, bool isquall) {
    // Each download takes the next number. When the own zone's list has 1 and the all-zones list
    // then takes 2, the answer to 1 no longer matches and its rows cannot mix into the newer list.
    const uint64_t mine = ++listGen_;
    ClearItem();
    // The own zone's request carries the user id as well; the all-zones request carries just the
    // zone.
    auto req = ServerRequest::Post(CostData::SERVER_PAIHANG() + action, Identity(!isquall));
    co_await req;
    // Tested before the result is looked at, so an overtaken request that failed does not put its
    // tip over the newer list.
    if (mine != listGen_) co_return;
    const auto& r = req->Result();
    if (!r.ok) {
        ServerRequest::LogFail(r);
        ShowTip(kNoList);
        co_return;
    }
    ListReply(r.text, isquall);
}

void UIPaihangPanel::ListReply(const std::string& text, bool isquall) {
    auto list = paihang::ReadList(text);
    if (!list) return;
    // The records carry no place. They come best first, so the place is counted: the first row
    // gets 1.
    int32_t pm = 0;
    for (const paihangData& d : list->array)
        ItemLoad(d.qu, d.userid, ++pm, d.username, d.shengwang, d.qian, d.info, isquall);
    if (tipLab) {
        tipLab->SetText("");
        tipLab->gameObject()->SetActive(false);
    }
}

engine::Routine UIPaihangPanel::IEUserPaiming() {
    auto req = ServerRequest::Post(CostData::SERVER_PAIHANG() + "GetMyPaihang", Identity(true));
    co_await req;
    const auto& r = req->Result();
    if (!r.ok) {
        ServerRequest::LogFail(r);
        co_return;
    }
    PlaceReply(r.text);
}

void UIPaihangPanel::PlaceReply(const std::string& text) {
    // A place of 51 or more is shown as beyond 50, without the real number; from 50 upwards the
    // text points to the settings for changing the name. An unreadable place leaves the label
    // alone.
    auto n = paihang::MyPlace(text);
    if (!n || !myinfoLab) return;
    if (*n >= 51)
        myinfoLab->SetText("提示：当前您的排行第 " + UITools::FontColor(50, "r") +
                           " 名开外\n点击可查看玩家装备信息");
    else
        myinfoLab->SetText("提示：请到<color=#dd0000>设置界面</color>修改自己的名称\n点击可查看玩家装备信息");
}

engine::Routine UIPaihangPanel::IEGetplayZhuangbei(int32_t gqu, int32_t gid) {
    // A press on another row makes the answer still on its way out of date. Otherwise a late
    // answer could put one player's equipment beside the name of the next.
    const uint64_t mine = ++zbGen_;
    engine::Form form = {{"qu", std::to_string(gqu)}, {"userid", std::to_string(gid)}};
    auto req = ServerRequest::Post(CostData::SERVER_PAIHANG() + "GetPlayerZhuangbei", form);
    co_await req;
    if (mine != zbGen_) co_return;
    const auto& r = req->Result();
    if (!r.ok) {
        ServerRequest::LogFail(r);
        co_return;
    }
    ZbReply(r.text);
}

void UIPaihangPanel::ZbReply(const std::string& text) {
    // This answer is a plain word and no array, so it must be caught before the parsing.
    if (text == "noinfo") {
        ServerAlert::MessageBox("该玩家还没有上传装备信息", "提示", "确定");
        return;
    }
    auto list = paihang::ReadZb(text);
    if (!list) return;
    Logger::Log("> 获取装备：" + ServerRequest::WrapArray(text, "array")->dump());
    for (const zbData& d : list->array) {
        Logger::Log(">排行榜装备内容：" + d.maozi + "," + d.huzi);
        // The whole record goes to the figure loader, including huzi and head, which have no icon
        // among the seven slots below.
        if (SceneManage::Instance) SceneManage::Instance->LoadPaihangInfo(d);
        ZbInfo(zbMaozi.get(), d.maozi);
        ZbInfo(zbYaodai.get(), d.yaodai);
        ZbInfo(zbWuqi.get(), d.wuqi);
        ZbInfo(zbJiezhi.get(), d.jiezhi);
        ZbInfo(zbXianglian.get(), d.xianglian);
        ZbInfo(zbYupei.get(), d.yupei);
        ZbInfo(zbYifu.get(), d.yifu);
    }
}

engine::Routine UIPaihangPanel::IEUpInfo() {
    // Asked here too, because OnUpinfoBtn starts this routine without going through Init.
    if (!Registered()) co_return;
    co_await GameManage::IEPaihngUpInfo();
}

engine::Routine UIPaihangPanel::IEUpJsZhuangbei() {
    if (!Registered()) co_return;
    engine::Form form = Identity(true);
    // Equipment slots count from 1 and the field names from 0, hence the minus 1.
    for (int32_t slot = 1; slot <= 9; ++slot)
        form.push_back({kSlotFields[slot - 1], UIJueseManage::ZbGetInfo(slot)});
    auto req = ServerRequest::Post(CostData::SERVER_PAIHANG() + "UpPlayerZhuangbei", form);
    co_await req;
    const auto& r = req->Result();
    if (ServerRequest::FailedWithToast(r)) co_return;
    // The two answers differ just in what is logged; nothing in the window changes.
    if (r.text == "save") {
        Logger::Log("> 上传装备信息：保存成功 ");
    } else if (r.text == "add") {
        Logger::Log("> 上传装备信息：新增成功 ");
    }
}
