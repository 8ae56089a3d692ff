#pragma once
// The one driver of a window in tests. It finds the window's root from the window's declaration
// (`T::Window`: "Canvas/" or "CanvasTop/" and the asset's name, or inside its owner), opens it through
// its opener, taps its children as a player does (through the event system, then a frame for what the
// tap laid out), and reads them by paths from that root. Money and stock are set once, below, for every
// window test.
//
//   TEST_F(MarketWindow, SellSilk) {             // a WindowFixture or TownFixture test
//       window_test::SetMoney(1000);
//       window_test::SetStock(1311, 12);
//       window_test::Window<UIJishiPanel> w(h);
//       ASSERT_TRUE(w.Open(&UIManager::OnJishiPanel));
//       const std::string silk = "Scroll View/Viewport/Content/item1311/";
//       EXPECT_EQ(w.Rows("Scroll View/Viewport/Content"), std::vector<std::string>{"item1311"});
//       EXPECT_TRUE(w.Enabled(silk + "btnadd"));
//       w.Tap(silk + "btnadd");                  // fails the test when the tap does not reach it
//       EXPECT_EQ(w.Label(silk + "numLab"), "10/12");
//       EXPECT_FALSE(w.Shown("tipObj"));
//   }
//
// A window copied into its owner (the confirm dialog) is driven from its owner's driver:
// `window_test::Window<TYDlgPanel> dlg(h, labour);`. A window that the scene holds rather than a
// declaration (the main screen, the plot overlay) is a `window_test::Driver(h, "Canvas/UIMainPanel")`.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/PlayerManage.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UI/UIWindow.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "tests/support/Harness.h"

namespace window_test {

// A window by the path of its root object.
class Driver {
  public:
    Driver(testsupport::TestHarness& h, std::string root) : h_(h), root_(std::move(root)) {}

    const std::string& Root() const { return root_; }
    // The child at path from the root ("" the root itself); nullptr when missing.
    engine::GameObject* Find(std::string_view path = "") const { return h_.Find(Path(path)); }

    // A player's tap on the child, then a frame. A tap that does not reach it fails the test (with what
    // took it instead); the result says whether it reached.
    bool Tap(std::string_view path) {
        const bool reached = h_.Tap(Path(path));
        EXPECT_TRUE(reached) << h_.TapMiss();
        h_.RunFrames(1);
        return reached;
    }
    // The same tap where missing is an answer: false when something else took it or it is hidden.
    bool TryTap(std::string_view path) {
        const bool reached = h_.Tap(Path(path));
        h_.RunFrames(1);
        return reached;
    }
    const std::string& TapMiss() const { return h_.TapMiss(); }

    // The text of the label at path; "" when there is none.
    std::string Label(std::string_view path) const { return h_.LabelText(Path(path)); }
    // Whether the child ("" the window) is on screen: it exists, it and its parents are active, and it
    // is not being destroyed.
    bool Shown(std::string_view path = "") const {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy() && !go->IsBeingDestroyed();
    }
    // Whether the child exists and is not on screen (a missing child fails the test).
    bool Hidden(std::string_view path) const {
        engine::GameObject* go = Find(path);
        EXPECT_TRUE(go) << Path(path) << " is missing";
        return go && !Shown(path);
    }
    // Whether a player can press the child: it is shown and its button (toggle, slider, field) is
    // interactable. A child without one fails the test.
    bool Enabled(std::string_view path) const {
        engine::GameObject* go = Find(path);
        auto* s = go ? go->GetComponent<engine::Selectable>() : nullptr;
        EXPECT_TRUE(s) << Path(path) << " is no button";
        return s && Shown(path) && s->interactable();
    }
    // The names of the rows of a list, top first: its active children that are not being destroyed
    // (a hidden template row is no row).
    std::vector<std::string> Rows(std::string_view list) const {
        std::vector<std::string> names;
        engine::GameObject* go = Find(list);
        EXPECT_TRUE(go) << Path(list) << " is missing";
        for (int i = 0; go && i < go->childCount(); ++i) {
            engine::GameObject* row = go->GetChild(i);
            if (row->activeSelf() && !row->IsBeingDestroyed()) names.push_back(row->name());
        }
        return names;
    }

  protected:
    std::string Path(std::string_view path) const {
        if (path.empty()) return root_;
        std::string p = root_ + "/" + std::string(path);
        if (p.back() == '/') p.pop_back();
        return p;
    }

    testsupport::TestHarness& h_;
    std::string root_;
};

// The root path that a window's declaration gives it; `owner` is the root of the window it is copied
// into, for a window that lives in its owner.
inline std::string RootOf(const UIWindow& w, std::string_view owner = "") {
    if (w.layer == UILayer::InOwner) return std::string(owner) + "/" + std::string(w.asset);
    return std::string(w.layer == UILayer::Top ? "CanvasTop/" : "Canvas/") + std::string(w.asset);
}

// A declared window T.
template <class T>
class Window : public Driver {
  public:
    explicit Window(testsupport::TestHarness& h) : Driver(h, RootOf(T::Window)) {}
    // A window that lives inside its owner.
    Window(testsupport::TestHarness& h, const Driver& owner) : Driver(h, RootOf(T::Window, owner.Root())) {}

    // The window's component, or nullptr while it is not there.
    T* Get() const {
        engine::GameObject* go = Find();
        return go && !go->IsBeingDestroyed() ? go->GetComponent<T>() : nullptr;
    }
    // Opens the window through the panel manager's opener with its arguments, as the button that opens
    // it does, then a frame: the window, or nullptr (the test fails) when it did not open.
    template <class... P, class... A>
    T* Open(void (UIManager::*opener)(P...), A&&... args) {
        EXPECT_TRUE(UIManager::Instance) << "no panel manager";
        if (!UIManager::Instance) return nullptr;
        return Open([&] { (UIManager::Instance.get()->*opener)(std::forward<A>(args)...); });
    }
    // Opens the window by what opens it in the game (a slot's tap, a manager's call), then a frame.
    template <class F>
    requires std::is_invocable_v<F> T* Open(F&& open) {
        std::forward<F>(open)();
        h_.RunFrames(1);
        T* window = Get();
        EXPECT_TRUE(window && Shown()) << root_ << " did not open";
        return window && Shown() ? window : nullptr;
    }
};

// The player's money, saved; the player's values are then read again from the save, as a load does,
// except the guide's switch, which stays as the test set it.
inline void SetMoney(int32_t qian) {
    auto play = PlayerManage::GetPlayDb();
    play->qian = qian;
    play->SaveData();
    const bool guide = PlayerManage::GuideIs;
    PlayerManage::InitData();
    PlayerManage::GuideIs = guide;
}
inline int32_t Money() {
    return PlayerManage::GetPlayDb()->qian;
}
inline void SetReputation(int32_t shengwang) {
    PlayerManage::ShengwangAdd(shengwang - PlayerManage::ShengwangGet());
}
// The good's count in the warehouse (or the backpack, for equipment), through the store.
inline void SetStock(int32_t goodid, int32_t count) {
    if (int32_t have = UICangkuManage::GoodNum(goodid); have != count)
        UICangkuManage::GoodAdd(goodid, count - have, false);
}
inline int32_t Stock(int32_t goodid) {
    return UICangkuManage::GoodNum(goodid);
}

}  // namespace window_test
