// render_panel: draws an interface asset, or frames of the running game, to a PNG file with the SDL
// backend's software renderer, so a window can be looked at without a display.
//   render_panel OUT.png GUI/DevSamplePanel          the asset on the main canvas, after two frames
//   render_panel OUT.png GUI/AlertPanel --call UIAlertPanel.ShowTipsBtn "text" "title" "知道了"
//                                                    a declared window where it lives, shown by one of
//                                                    its operations (with the configuration and a new
//                                                    save loaded first)
//   render_panel OUT.png GUI/UIJishiPanel --call Calendar.SetDay 1
//                --call UICangkuManage.GoodAdd 1111 30 --call UIJishiPanel.PanelOpen
//                                                    (one command) the market on an even day, one row
//   render_panel OUT.png GUI/UIMaduiPanel --call Caravan.SetRow 1 2 --call UICangkuManage.GoodAdd 1311 30
//                --call UIMaduiPanel.PanelOpen --call UIMaduiPanel.AddGoodFromCangku 0 1311
//                                                    (one command) the caravan with two carts, one loaded;
//                                                    --call UIMaduiPanel.OnTabsz 1 shows its upgrade tab
//   render_panel --game 30 OUT.png                   the game's scene after 30 frames
//   render_panel --game 30 --start --camera -6 OUT.png   the same once the login screen has handed over
//                                                    ("登录", then "开始" as often as it takes), with
//                                                    the camera moved to x = -6
//   render_panel --game 30 --start --build 801:2003 --build home:5 OUT.png   the same with a stone bridge
//                                                    standing in slot 801 and the house at level 5
//   render_panel --game 30 --start --camera -7 --porter 951 --boar -6,0.2 --tap 460,660 OUT.png
//                                                    a porter by the warehouse and a boar over a plot,
//                                                    tapped once; --mine-taps 20 taps the mine 20 times
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Common/DataBase/ConfigDBManager.h"
#include "Common/DataBase/GameDBManager.h"
#include "Common/DataBase/GameData/TableBasedata/TableBasedataData.h"
#include "Common/DataBase/GameData/TableCangku/TableCangkuList.h"
#include "Common/DataBase/GameData/TableJianzhu/TableJianzhuData.h"
#include "Common/DataBase/GameData/TableJingshang/TableJingshangList.h"
#include "Common/DataBase/GameData/TablePlay/TablePlayData.h"
#include "Common/DataBase/GameData/TableShengchan/TableShengchanData.h"
#include "Common/DataBase/ConfigData/BaseTiandi/BaseTiandiList.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/UI/BasedataManage.h"
#include "engine/app/Application.h"
#include "engine/assets/InterfaceAsset.h"
#include "engine/assets/Resources.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/core/Parse.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "GameEngine/GameComponents.h"
#include "GameEngine/GameManage.h"
#include "Common/DataBase/GameData/TableLaoli/TableLaoliList.h"
#include "GameScript/SceneScript/AnimPath/AnimManage.h"
#include "GameScript/SceneScript/AnimPath/AnimPathFollow.h"
#include "GameScript/SceneScript/Drop/DropManage.h"
#include "GameScript/SceneScript/SceneManage.h"
#include "GameScript/SceneScript/Shengchan/ShengchanWakuang.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/CangkuPanel/UICangkuPanel.h"
#include "GameScript/UI/GuajiPanel/UIGuajiPanel.h"
#include "GameScript/UI/GuidePanel/GuidePanel.h"
#include "Common/DataBase/ConfigData/BaseGoods/BaseGoodsList.h"
#include "GameScript/UI/HomePanel/UIHomePanel.h"
#include "GameScript/UI/QdmonthPanel/UIQdmonthManage.h"
#include "GameScript/UI/StorePanel/UIStorePanel.h"
#include "GameScript/UI/JianzhuInfoPanel/UIJianzhuInfoPanel.h"
#include "GameScript/UI/ChongzhiPanel/UIChongzhiPanel.h"
#include "GameScript/UI/JingshangPanel/UIJingshangManage.h"
#include "GameScript/UI/JingshangPanel/UIJingshangPanel.h"
#include "GameScript/UI/JiaoyiPanel/UIJiaoyiManage.h"
#include "GameScript/UI/JiaoyiPanel/UIJiaoyiPanel.h"
#include "GameScript/UI/JishiPanel/UIJishiPanel.h"
#include "GameScript/UI/JuesePanel/UIJueseManage.h"
#include "GameScript/UI/JuesePanel/UIJuesePanel.h"
#include "GameScript/UI/LaoliPanel/LaoliManage.h"
#include "GameScript/UI/LaoliPanel/UILaoliPanel.h"
#include "GameScript/UI/LoginPanel/UILoginPanel.h"
#include "GameScript/UI/MaduiPanel/UIMaduiPanel.h"
#include "GameScript/UI/RenwuPanel/UIChengjiuManage.h"
#include "GameScript/UI/RenwuzhuPanel/UIRenwuZhuManage.h"
#include "Common/DataBase/GameData/TableRenwu/TableRenwuData.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/TYDlgPanel.h"
#include "GameScript/UI/UIAlertPanel.h"
#include "GameScript/UI/ZhangmuPanel/UIZhangmuPanel.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UI/UIWindow.h"
#include "GameScript/UserinfoManage.h"
#include "Common/DataBase/GameData/TableUserinfo/TableUserinfoData.h"
#include "platform/VideoOverlay.h"

namespace {

const char* kUsage =
    "usage: render_panel [--assets-dir DIR] [--data-dir DIR] [--game FRAMES] OUT.png [ASSET]\n"
    "                    [--call Class.Operation [ARG...]]...\n"
    "  ASSET   an interface asset path such as GUI/DevSamplePanel (not with --game); a declared\n"
    "          window is placed where it lives\n"
    "  --call  calls an operation of the window with text arguments once it has started (repeatable;\n"
    "          the operations are listed below); with --game --start, after the taps, on the window\n"
    "          of that class that the taps opened\n"
    "with --game:\n"
    "  --start     sign in and press the login screen's \"开始\" until it hands over (twice for a new\n"
    "              game), before the frames are counted; in a temporary data folder unless one is given\n"
    "  --camera X  the camera's x position in the town (world units) for the picture\n"
    "  --build SLOT:ID  with --start: the building ID stands (built long ago) in the building slot SLOT,\n"
    "              or home:LEVEL for the house in memory (repeatable); the town is drawn again\n"
    "  --wear SLOT:GOODID  with --start: the character wears the good in the equipment slot (the item\n"
    "              put into the backpack first; a style is only stored); the figure is dressed again\n"
    "  --paihang ID,...  with --start: a ranking figure dressed from nine goods ids in slot order 1 to 9\n"
    "              (0 an empty slot), standing at x = -30 (--camera -30 looks at it)\n"
    "and with both:\n"
    "  --porter RENID  with --start: a labourer of that kind hired as a warehouse porter (repeatable)\n"
    "  --boar X,Y  with --start: a raid's boar at that town point, its walk begun (repeatable)\n"
    "  --mine-taps N  with --start: N taps on the mine, each once it is ready, before the frames\n"
    "  --tap X,Y   a tap at that screen point (pixels from the bottom left) before the picture, after the\n"
    "              calls (repeatable, in order)\n";

int Fail(const std::string& why) {
    std::fprintf(stderr, "render_panel: %s\n", why.c_str());
    return 1;
}

// The component of that type in the window or below it, or nullptr.
engine::Component* FindComponent(engine::GameObject* go, std::type_index type) {
    for (int i = 0; i < go->componentCount(); ++i)
        if (std::type_index(typeid(*go->GetComponentAt(i))) == type) return go->GetComponentAt(i);
    for (int i = 0; i < go->childCount(); ++i)
        if (engine::Component* c = FindComponent(go->GetChild(i), type)) return c;
    return nullptr;
}

template <class V>
V Arg(const std::string& text) {
    return UIWindow::Arg<V>(text);
}

// What --call may run, with text arguments.
using Call = std::function<void(engine::GameObject* window, const std::vector<std::string>& args)>;

// A static operation of the game (a manager's), called with text arguments: the rows a window shows.
template <class... A>
std::pair<const std::string, Call> StaticOp(std::string name, void (*fn)(A...)) {
    return {std::move(name), [fn](engine::GameObject*, const std::vector<std::string>& args) {
                if (args.size() != sizeof...(A))
                    throw std::invalid_argument("takes " + std::to_string(sizeof...(A)) + " arguments");
                [&]<size_t... I>(std::index_sequence<I...>) {
                    std::tuple<std::decay_t<A>...> values{Arg<std::decay_t<A>>(args[I])...};
                    std::apply(fn, values);
                }
                (std::index_sequence_for<A...>{});
            }};
}

// The character wears a good in a slot: an item goes into the backpack first, a style is only stored.
void Wear(int32_t slot, int32_t goodid) {
    if (UIJueseManage::IsStyleSlot(slot)) {
        UIJueseManage::ZbSave(slot, goodid);
        return;
    }
    UICangkuManage::GoodAdd(goodid, 1, false);
    for (const auto& row : TableCangkuList::GetAllItems())
        if (row->goodid == goodid) UIJueseManage::ZbSave(slot, row->id);
}

// The user record's zone and user id, as a registration gives them.
void Register(int32_t qu, int32_t userid) {
    auto db = UserinfoManage::GetUserinfoDb();
    db->qu = qu;
    db->userid = userid;
    db->SaveData();
}

// The window component T that --call acts on.
template <class T>
T& Target(engine::GameObject* window) {
    auto* target = window->GetComponentInChildren<T>(true);
    if (!target) throw std::invalid_argument("the window has no such component");
    return *target;
}

// The operations --call knows: every declared window's entry operations (as "Class.Operation"), the few
// calls that take other arguments than an operation's own, and the rows a window shows.
const std::map<std::string, Call>& Calls() {
    static const std::map<std::string, Call> calls = [] {
        std::map<std::string, Call> all = {
            // Four texts, and optionally 0 for a box that only shows its goods.
            {"UIAlertPanel.ShowIconDlg",
             [](engine::GameObject* window, const std::vector<std::string>& args) {
                 if (args.size() != 4 && args.size() != 5)
                     throw std::invalid_argument("takes 4 or 5 arguments");
                 Target<UIAlertPanel>(window).ShowIconDlg(args[0], args[1], args[2], args[3],
                                                          args.size() == 4 || Arg<int32_t>(args[4]));
             }},
            // The player's reputation and money (added), an open trade city, a hired labourer, and a trip
            // that left SECONDS ago: the rows the trip window shows.
            StaticOp("PlayerManage.ShengwangAdd", &PlayerManage::ShengwangAdd),
            StaticOp("PlayerManage.QianAdd", &PlayerManage::QianAdd),
            StaticOp("PlayerManage.JingshanPosSave", &PlayerManage::JingshanPosSave),
            StaticOp("LaoliManage.RenAdd", &LaoliManage::RenAdd),
            {"UIJingshangManage.CreatJiangshang",
             [](engine::GameObject*, const std::vector<std::string>& args) {
                 if (args.size() != 5)
                     throw std::invalid_argument("takes 5 arguments (city porter sold bought seconds)");
                 UIJingshangManage::CreatJiangshang(Arg<int32_t>(args[0]), Arg<int32_t>(args[1]), args[2],
                                                    args[3]);
                 auto row = TableJingshangList::LastItem();
                 row->startime = std::to_string(engine::Time::UnixNow() - Arg<int32_t>(args[4]));
                 row->SaveData();
             }},
            StaticOp("Juese.Wear", &Wear),
            StaticOp("Userinfo.Register", &Register),
            {"UIJiaoyiPanel.InfoUpdate",
             [](engine::GameObject* window, const std::vector<std::string>& args) {
                 if (!args.empty()) throw std::invalid_argument("takes 0 arguments");
                 Target<UIJiaoyiPanel>(window).InfoUpdate({});
             }},
            // The dock's orders of a video: drawn with the ship already in port.
            {"UIJiaoyiManage.OnNextFromAds",
             [](engine::GameObject*, const std::vector<std::string>& args) {
                 if (!args.empty()) throw std::invalid_argument("takes 0 arguments");
                 UIJiaoyiManage::OnNextFromAds();
             }},
            // An owned plot with an industry (the dock draws its orders from the plots' goods).
            {"Plot.SetIndustry",
             [](engine::GameObject*, const std::vector<std::string>& args) {
                 if (args.size() != 2) throw std::invalid_argument("takes 2 arguments");
                 auto row = std::make_shared<TableShengchanData>();
                 row->id = Arg<int32_t>(args[0]);
                 row->tdlock = 2;
                 row->type = Arg<int32_t>(args[1]);
                 row->SaveData();
             }},
            // The warehouse's pick of a good (by goods id) for a cart (by index), without the warehouse.
            {"UIMaduiPanel.AddGoodFromCangku",
             [](engine::GameObject* window, const std::vector<std::string>& args) {
                 if (args.size() != 2) throw std::invalid_argument("takes 2 arguments");
                 auto& panel = Target<UIMaduiPanel>(window);
                 panel.tempItemid = Arg<int32_t>(args[0]);
                 const int32_t goodid = Arg<int32_t>(args[1]);
                 for (const auto& row : TableCangkuList::GetAllItems())
                     if (row->goodid == goodid) panel.AddGoodFromCangku(row);
             }},
            // A catalogue of each kind and an order row of every step and an invalid one, as if the
            // server had answered; the game manager kept asleep, else it would start the game over it.
            {"UIChongzhiPanel.Sample",
             [](engine::GameObject* window, const std::vector<std::string>& args) {
                 if (!args.empty()) throw std::invalid_argument("takes 0 arguments");
                 auto& panel = Target<UIChongzhiPanel>(window);
                 static GameManage* gm = [] {
                     engine::GameObject* go = engine::GameObject::Create("Main Camera");
                     go->SetActive(false);
                     return go->AddComponent<GameManage>();
                 }();
                 GameManage::Instance = gm;
                 gm->CzData.clear();
                 for (auto p : {GameManage::CzdataInit(9901, 1, 0, 12, "首充礼包"),
                                GameManage::CzdataInit(9801, 120000, 5000, 6, "一串铜钱"),
                                GameManage::CzdataInit(9802, 600000, 0, 30, "一袋铜钱"),
                                GameManage::CzdataInit(9811, 200, 20, 10, "一包银子"),
                                GameManage::CzdataInit(9812, 1500, 0, 68, "一袋银子")}) {
                     p.state = 1;
                     gm->CzData.push_back(p);
                     panel.ItemLoad(p);
                 }
                 panel.tipLoad->SetActive(false);
                 const int32_t steps[][3] = {{1, 9801, 0}, {2, 9811, 0}, {3, 9802, 0},
                                             {3, 9812, 1}, {4, 9901, 1}, {3, 9801, 1}};
                 for (int i = 0; i < 6; ++i) {
                     czdanData o;
                     o.id = 100 + i;
                     o.ing = steps[i][0];
                     o.czid = steps[i][1];
                     o.state = steps[i][2];
                     o.cztime = "2026-12-28 09:3" + std::to_string(i);
                     panel.CzdanItem(o, i == 5);
                 }
             }},
            // The caravan's level and carts, as the window reads them when it opens.
            {"Caravan.SetRow",
             [](engine::GameObject*, const std::vector<std::string>& args) {
                 if (args.size() != 2) throw std::invalid_argument("takes 2 arguments");
                 auto row = UIMaduiPanel::GetTableJzdb();
                 row->lv = Arg<int32_t>(args[0]);
                 row->num = Arg<int32_t>(args[1]);
                 row->SaveData();
             }},
            // The player's silver that a window shows.
            StaticOp("PlayerManage.YinziAdd", &PlayerManage::YinziAdd),
            // Rows a window shows: goods put into the warehouse, and the game day (odd days are market days).
            {"UICangkuManage.GoodAdd",
             [](engine::GameObject*, const std::vector<std::string>& args) {
                 if (args.size() != 2) throw std::invalid_argument("takes 2 arguments");
                 UICangkuManage::GoodAdd(Arg<int32_t>(args[0]), Arg<int32_t>(args[1]), false);
             }},
            {"Calendar.SetDay",
             [](engine::GameObject*, const std::vector<std::string>& args) {
                 if (args.size() != 1) throw std::invalid_argument("takes 1 argument");
                 const int32_t day = Arg<int32_t>(args[0]);
                 if (day < 0) throw std::invalid_argument("the day cannot be negative");
                 auto play = PlayerManage::GetPlayDb();
                 play->shijian = static_cast<int32_t>(engine::Time::UnixNow() - int64_t{day} * 240);
                 play->SaveData();
                 PlayerManage::InitData();
             }},
            // The store's info box for a good (by goods id), and a claimed sign-in day.
            {"UIStorePanel.EventItem",
             [](engine::GameObject* window, const std::vector<std::string>& args) {
                 if (args.size() != 1) throw std::invalid_argument("takes 1 argument");
                 Target<UIStorePanel>(window).EventItem(BaseGoodsList::GetItemById(Arg<int32_t>(args[0])));
             }},
            {"UIQdmonthManage.Lingqu",
             [](engine::GameObject*, const std::vector<std::string>& args) {
                 if (args.size() != 1) throw std::invalid_argument("takes 1 argument");
                 UIQdmonthManage::Lingqu(Arg<int32_t>(args[0]));
             }},
            // The house level, as saved and loaded.
            {"House.SetLevel",
             [](engine::GameObject*, const std::vector<std::string>& args) {
                 if (args.size() != 1) throw std::invalid_argument("takes 1 argument");
                 auto play = PlayerManage::GetPlayDb();
                 play->fangzi = Arg<int32_t>(args[0]);
                 play->SaveData();
                 PlayerManage::InitData();
                 PlayerManage::GuideIs = false;
             }},
            // The landmark row of the pagoda (809) or the money tree (808): SLOT LV JZID NUM [JZTIME].
            {"Landmark.SetRow",
             [](engine::GameObject*, const std::vector<std::string>& args) {
                 if (args.size() != 4 && args.size() != 5)
                     throw std::invalid_argument("takes 4 or 5 arguments");
                 auto row = JianzhuManage::GetJzDb(Arg<int32_t>(args[0]));
                 row->lv = Arg<int32_t>(args[1]);
                 row->jzid = Arg<int32_t>(args[2]);
                 row->num = Arg<int32_t>(args[3]);
                 row->jztime = args.size() == 5 ? args[4] : std::string();
                 row->SaveData();
             }},
            // Today's production of an industry's good on PLOTS owned plots: TYPE PLOTS COUNT (the pagoda's
            // bonus list counts the goods of at least five plots).
            {"Town.Industry",
             [](engine::GameObject*, const std::vector<std::string>& args) {
                 if (args.size() != 3) throw std::invalid_argument("takes 3 arguments");
                 if (!ShengchanManage::Instance)
                     engine::GameObject::Create("ShengchanManage")->AddComponent<ShengchanManage>();
                 const int32_t type = Arg<int32_t>(args[0]);
                 auto cfg = BaseTiandiList::GetItemById(type);
                 if (!cfg) throw std::invalid_argument("no such industry");
                 static int32_t nextPlot = 1;
                 for (int32_t i = 0; i < Arg<int32_t>(args[1]); ++i) {
                     auto row = std::make_shared<TableShengchanData>();
                     row->id = nextPlot++;
                     row->tdlock = 2;
                     row->type = type;
                     row->SaveData();
                 }
                 auto day = BasedataManage::GetBdData(10000 + cfg->good);
                 day->intval = Arg<int32_t>(args[2]);
                 day->strval = GameManage::GetTodayTure();
                 day->SaveData();
             }},
            // The progress rows the task windows show: achievement progress, a daily row, a main-line row.
            StaticOp("UIChengjiuManage.IngAdd", &UIChengjiuManage::IngAdd),
            {"Renwu.SetRow",
             [](engine::GameObject*, const std::vector<std::string>& args) {
                 if (args.size() != 4) throw std::invalid_argument("takes 4 arguments (key rwid ing state)");
                 auto row = std::make_shared<TableRenwuData>();
                 row->id = Arg<int32_t>(args[0]);
                 row->rwid = Arg<int32_t>(args[1]);
                 row->ing = Arg<int32_t>(args[2]);
                 row->state = Arg<int32_t>(args[3]);
                 row->SaveData();
             }},
            {"Renwuzhu.SetRow",
             [](engine::GameObject*, const std::vector<std::string>& args) {
                 if (args.size() != 3) throw std::invalid_argument("takes 3 arguments (id ing state)");
                 auto row = UIRenwuZhuManage::CreatData(Arg<int32_t>(args[0]));
                 row->ing = Arg<int32_t>(args[1]);
                 row->state = Arg<int32_t>(args[2]);
                 row->SaveData();
             }},
            // The platform's rewarded-video overlay as a video shows it, over the window.
            {"VideoOverlay.Show",
             [](engine::GameObject*, const std::vector<std::string>& args) {
                 if (!args.empty()) throw std::invalid_argument("takes 0 arguments");
                 platform::VideoOverlay::Create(nullptr, 5);
             }},
        };
        for (const UIWindow::Entry& e : UIWindow::All()) {
            for (const UIOperation& op : e.window->operations) {
                all.emplace(e.type + "." + std::string(op.name),
                            [e, op](engine::GameObject* window, const std::vector<std::string>& args) {
                                engine::Component* target = FindComponent(window, e.typeId);
                                if (!target) throw std::invalid_argument("the window has no " + e.type);
                                op.call(target, args);
                            });
            }
        }
        return all;
    }();
    return calls;
}

struct CallArgs {
    std::string name;
    std::vector<std::string> args;
};

// The configuration and the save, loaded as the login screen loads them, for operations that read rows.
bool LoadGameData(engine::Engine& eng) {
    auto* owner = engine::GameObject::Create("Loader")->AddComponent<engine::Component>();
    engine::Coroutine config = owner->StartCoroutine(ConfigDBManager::Instance().LoadDataAysnc());
    engine::Coroutine save = owner->StartCoroutine(GameDBManager::Instance().GameDBLoad(false));
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((config.isRunning() || save.isRunning()) && std::chrono::steady_clock::now() < until) {
        eng.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine::Object::Destroy(owner->gameObject());
    if (GameDBManager::Instance().LastLoadResult != GameDBLoadResult::Loaded) return false;
    PlayerManage::InitData();  // the player's values, as the game's post-load step sets them
    return true;
}

// Plays the login screen as a player would: "登录", then "开始" until it has handed over (a new game
// takes two presses). False when it cannot get there.
bool PlayToTheGame(engine::Engine& eng) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto waitFor = [&](const std::function<bool()>& done) {
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            eng.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    };
    if (!waitFor([] { return UILoginPanel::Instance && UILoginPanel::Instance->ConfigReady(); }))
        return false;
    UILoginPanel::Instance->OnStarBtn();
    if (!waitFor([] { return UILoginPanel::Instance->LoggedIn(); })) return false;
    for (int press = 0; press < 2 && UILoginPanel::Instance; ++press) {
        UILoginPanel::Instance->LoadGamedbAndPlay();
        if (!waitFor([] { return !UILoginPanel::Instance || !UILoginPanel::Instance->LoadRuns(); }))
            return false;
        if (UILoginPanel::Instance && UILoginPanel::Instance->LoadFailed()) return false;
    }
    return !UILoginPanel::Instance;
}

// Places a copy of the asset where its declaration says (the main canvas for an undeclared asset).
engine::GameObject* Place(engine::GameObject* prefab, const std::string& asset) {
    engine::GameObject* top = engine::GameObject::Create<engine::RectTransform>("CanvasTop");
    top->AddComponent<engine::Canvas>()->sortingOrder = 1;
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<UIManager>();
    const UIWindow* window = nullptr;
    for (const UIWindow::Entry& e : UIWindow::All())
        if (e.window->AssetPath() == asset) window = e.window;
    engine::GameObject* parent = canvas;
    if (window && window->layer == UILayer::Top) parent = top;
    if (window && window->layer == UILayer::InOwner) {
        parent = engine::GameObject::Create<engine::RectTransform>("Owner", canvas);
        auto* rt = static_cast<engine::RectTransform*>(parent->transform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
    }
    engine::GameObject* go = engine::Object::Instantiate(prefab, parent);
    go->transform()->SetLocalPosition(engine::Vector3::zero());
    if (window && window->layer == UILayer::Top) go->SetSiblingIndex(window->sibling);
    return go;
}

// Porters hired into the warehouse, boars standing in the town, and taps on the mine.
void PlaceActors(engine::Engine& eng, const std::vector<int32_t>& porters,
                 const std::vector<engine::Vector2>& boars, int mineTaps) {
    int32_t rowId = 100;
    for (int32_t renid : porters) {
        auto row = std::make_shared<TableLaoliData>();
        row->id = ++rowId;
        row->renid = renid;
        row->work = 301;
        row->SaveData();
    }
    if (!porters.empty() && AnimManage::Instance) AnimManage::Instance->LoadDataCangku();
    engine::GameObject* prefab = boars.empty() ? nullptr : engine::LoadPrefab("Anim/other/drop_yezhu");
    if (!boars.empty() && (!prefab || !DropManage::Instance || !DropManage::Instance->animList))
        throw std::runtime_error("no boar asset or raid holder");
    for (engine::Vector2 at : boars) {
        engine::GameObject* boar = engine::Object::Instantiate(prefab, DropManage::Instance->animList.get());
        boar->SetName("drop_yezhu");
        boar->transform()->SetPosition({at.x, at.y, 0});
        boar->SetActive(true);
        if (auto* walker = boar->GetComponent<AnimPathFollow>()) walker->StartFollow = true;
    }
    ShengchanWakuang* mine = ShengchanWakuang::Instance.get();
    if (mineTaps > 0 && !mine) throw std::runtime_error("no mine in the town");
    for (int i = 0; i < mineTaps; ++i) {
        for (int f = 0; f < 600 && !(mine->isOn && mine->isClick); ++f) eng.Run(1);
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(mine->transform()->position());
        eng.PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Down, {s.x, s.y}, 0});
        eng.Run(1);
        eng.PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Up, {s.x, s.y}, 0});
        eng.Run(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, asset, assetsDir, dataDir;
    std::vector<CallArgs> calls;
    long frames = -1;
    bool start = false;
    std::optional<float> cameraX;
    std::vector<std::pair<std::string, int32_t>> builds;
    std::vector<std::pair<int32_t, int32_t>> wears;
    std::optional<zbData> paihang;
    std::vector<engine::Vector2> taps;
    // The town's actors for a picture.
    std::vector<int32_t> porters;
    std::vector<engine::Vector2> boars;
    long mineTaps = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--start") {
            start = true;
        } else if ((a == "--assets-dir" || a == "--data-dir" || a == "--game" || a == "--call" ||
                    a == "--camera" || a == "--tap" || a == "--build" || a == "--wear" || a == "--paihang" ||
                    a == "--porter" || a == "--boar" || a == "--mine-taps") &&
                   i + 1 < argc) {
            std::string v = argv[++i];
            if (a == "--assets-dir") assetsDir = v;
            if (a == "--data-dir") dataDir = v;
            if (a == "--porter") {
                auto id = engine::TryParseInt<int32_t>(v);
                if (!id) return Fail("--porter needs a labourer id");
                porters.push_back(*id);
            }
            if (a == "--mine-taps") {
                mineTaps = engine::ParseIntOr<long>(v, -1);
                if (mineTaps < 0 || mineTaps > 1000) return Fail("--mine-taps needs a count from 0 to 1000");
            }
            if (a == "--tap" || a == "--boar") {
                const size_t comma = v.find(',');
                auto x = engine::TryParseFloat(v.substr(0, comma));
                auto y =
                    comma == std::string::npos ? std::nullopt : engine::TryParseFloat(v.substr(comma + 1));
                if (!x || !y) return Fail(a + " needs X,Y");
                (a == "--tap" ? taps : boars).push_back({*x, *y});
            }
            if (a == "--camera") {
                cameraX = engine::TryParseFloat(v);
                if (!cameraX) return Fail("--camera needs a number");
            }
            if (a == "--build") {
                size_t colon = v.find(':');
                auto id = colon == std::string::npos ? std::nullopt
                                                     : engine::TryParseInt<int32_t>(v.substr(colon + 1));
                if (!id ||
                    (v.substr(0, colon) != "home" && !engine::TryParseInt<int32_t>(v.substr(0, colon))))
                    return Fail("--build needs SLOT:ID or home:LEVEL");
                builds.emplace_back(v.substr(0, colon), *id);
            }
            if (a == "--wear") {
                const size_t colon = v.find(':');
                auto slot = engine::TryParseInt<int32_t>(v.substr(0, colon));
                auto id = colon == std::string::npos ? std::nullopt
                                                     : engine::TryParseInt<int32_t>(v.substr(colon + 1));
                if (!slot || !id || *slot < 1 || *slot > 9)
                    return Fail("--wear needs SLOT:GOODID, slot 1 to 9");
                wears.emplace_back(*slot, *id);
            }
            if (a == "--paihang") {
                std::vector<std::string> ids;
                for (size_t at = 0; at <= v.size();) {
                    const size_t comma = std::min(v.find(',', at), v.size());
                    ids.push_back(v.substr(at, comma - at) + ",0");
                    at = comma + 1;
                }
                if (ids.size() != 9) return Fail("--paihang needs nine goods ids");
                paihang = zbData{ids[0], ids[1], ids[2], ids[3], ids[4], ids[5], ids[6], ids[7], ids[8]};
            }
            if (a == "--game") {
                frames = engine::ParseIntOr<long>(v, -1);
                if (frames < 1 || frames > 100000) return Fail("--game needs a frame count from 1 to 100000");
            }
            if (a == "--call") {
                if (!Calls().count(v)) return Fail("--call does not know " + v);
                calls.push_back({v, {}});
                while (i + 1 < argc && !std::string(argv[i + 1]).starts_with("--"))
                    calls.back().args.push_back(argv[++i]);
            }
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            for (const auto& [name, call] : Calls()) std::printf("            %s\n", name.c_str());
            return 0;
        } else if (out.empty()) {
            out = a;
        } else if (asset.empty()) {
            asset = a;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (out.empty() || (frames < 0) == asset.empty() || (frames > 0 && !calls.empty() && !start) ||
        ((start || cameraX) && frames < 0) || ((!builds.empty() || !wears.empty() || paihang) && !start) ||
        ((!porters.empty() || !boars.empty() || mineTaps > 0) && !start)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // No display needed: SDL's dummy video driver with the software renderer.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!assetsDir.empty()) engine::Resources::SetAssetFolder(assetsDir);
    // Operations may write rows: without a data folder they get a temporary one, not the player's.
    std::filesystem::path tempData;
    if ((!calls.empty() || start) && dataDir.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "render_panel-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return Fail("cannot make a temporary data folder");
        dataDir = tempData = tmpl;
    }
    if (!dataDir.empty()) engine::Application::SetPersistentDataPath(dataDir);
    RegisterGameComponents();
    int result = 0;
    try {
        engine::sdl::WindowOptions wo;
        wo.windowWidth = wo.canvasWidth;
        wo.windowHeight = wo.canvasHeight;
        wo.software = true;
        wo.audio = false;
        auto backend = std::make_unique<engine::sdl::SdlBackend>(wo);
        engine::sdl::SdlBackend* sdl = backend.get();
        engine::Engine eng(std::move(backend));
        eng.SetTargetFrameRate(0);
        const bool inGame = frames > 0;
        if (frames > 0) {
            if (!engine::LoadScene("Scene/MainScene"))
                throw std::runtime_error("the scene Scene/MainScene is missing");
            if (start && !PlayToTheGame(eng)) throw std::runtime_error("the login screen did not hand over");
            for (const auto& [slot, id] : builds) {
                if (slot == "home") {
                    PlayerManage::Fangzi = id;  // in memory only, as the developer panel does
                    continue;
                }
                auto row = JianzhuManage::GetJzDb(engine::ParseIntOr<int32_t>(slot, 0));
                row->jzid = id;
                row->jztime = "0";
                row->SaveData();
            }
            if (!builds.empty() && SceneManage::Instance) SceneManage::Instance->LoadData();
            for (const auto& [slot, id] : wears) Wear(slot, id);
            if (!wears.empty() && JueseControl::Instance) JueseControl::Instance->LoadMode();
            if (paihang && SceneManage::Instance) SceneManage::Instance->LoadPaihangInfo(*paihang);
            PlaceActors(eng, porters, boars, static_cast<int>(mineTaps));
            if (cameraX) {
                engine::GameObject* cam = engine::GameObject::FindObject("Main Camera");
                if (!cam) throw std::runtime_error("no camera in the scene");
                engine::Vector3 p = cam->transform()->position();
                cam->transform()->SetPosition({*cameraX, p.y, p.z});
                // As at the end of a drag: the bubbles over the buildings follow the camera.
                if (GameManage::Instance) GameManage::Instance->ShowUI();
            }
        } else {
            if (!calls.empty()) {
                if (!LoadGameData(eng)) throw std::runtime_error("cannot load the configuration and a save");
                PlayerManage::GuideIs = false;
            }
            engine::GameObject* prefab = engine::LoadPrefab(asset);
            if (!prefab) throw std::runtime_error("no interface asset \"" + asset + "\"");
            engine::GameObject* window = Place(prefab, asset);
            eng.Run(1);  // the window starts
            for (const CallArgs& c : calls) {
                try {
                    Calls().at(c.name)(window, c.args);
                } catch (const std::invalid_argument& e) {
                    throw std::runtime_error("--call " + c.name + ": " + e.what());
                }
            }
            frames = 2;  // the first frame lays out, the second draws the result
        }
        for (engine::Vector2 at : taps) {
            eng.PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Down, at, 0});
            eng.Run(1);
            eng.PushEvent(engine::PointerEvent{engine::PointerEvent::Kind::Up, at, 0});
            eng.Run(2);
        }
        // In the game: each operation acts on the canvases, where the taps opened its window.
        for (const CallArgs& c : inGame ? calls : std::vector<CallArgs>{}) {
            engine::GameObject* canvas = engine::GameObject::FindObject("Canvas");
            if (!canvas) throw std::runtime_error("no canvas in the scene");
            try {
                Calls().at(c.name)(canvas, c.args);
            } catch (const std::invalid_argument& e) {
                throw std::runtime_error("--call " + c.name + ": " + e.what());
            }
        }
        eng.Run(frames - 1);
        sdl->CaptureNextFrame(out);
        eng.Run(1);
        if (!sdl->captureOk()) result = Fail("cannot write " + out);
    } catch (const std::exception& e) {
        result = Fail(e.what());
    }
    GameDBManager::Instance().Disconnect();
    ConfigDBManager::Instance().Disconnect();
    if (!tempData.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempData, ec);
    }
    if (result == 0) std::printf("%s\n", out.c_str());
    return result;
}
