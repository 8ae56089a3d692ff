// Every declared window, as its declaration says: the asset loads and carries the window's class, every
// declared child path exists, and opened where it lives the window has bound every declared member to its
// child by the end of its Awake, without an error.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/assets/InterfaceAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "GameEngine/GameComponents.h"
#include "GameScript/UI/UIWindow.h"
#include "tests/support/Harness.h"

// Test names and messages show the window by its asset.
void PrintTo(const UIWindow::Entry& e, std::ostream* os) {
    *os << e.window->AssetPath();
}

namespace {

class DeclaredWindow : public ::testing::TestWithParam<UIWindow::Entry> {};

TEST_P(DeclaredWindow, AssetCarriesTheClassAndEveryBoundPath) {
    const UIWindow::Entry& e = GetParam();
    const UIWindow& w = *e.window;
    testsupport::TestHarness h;
    RegisterGameComponents();
    engine::GameObject* prefab = engine::LoadPrefab(w.AssetPath());
    ASSERT_NE(prefab, nullptr) << w.AssetPath();
    engine::Component* panel = nullptr;
    for (int i = 0; i < prefab->componentCount(); ++i)
        if (std::type_index(typeid(*prefab->GetComponentAt(i))) == e.typeId)
            panel = prefab->GetComponentAt(i);
    ASSERT_NE(panel, nullptr) << w.AssetPath() << " has no " << e.type;
    EXPECT_EQ(engine::ComponentRegistry::NameOf(*panel), e.type);
    for (const UIPath& p : w.paths)
        EXPECT_NE(prefab->Find(p.path), nullptr) << w.AssetPath() << ": " << p.path;

    // Where it lives: on a canvas, or inside the window that owns it.
    auto* canvas =
        engine::GameObject::Create<engine::RectTransform>(w.layer == UILayer::Top ? "CanvasTop" : "Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* parent = canvas;
    if (w.layer == UILayer::InOwner)
        parent = engine::GameObject::Create<engine::RectTransform>("Owner", canvas);
    h.ClearConsole();
    engine::GameObject* window = engine::Object::Instantiate(prefab, parent);
    const engine::Component* live = nullptr;
    for (int i = 0; i < window->componentCount(); ++i)
        if (std::type_index(typeid(*window->GetComponentAt(i))) == e.typeId) live = window->GetComponentAt(i);
    ASSERT_NE(live, nullptr);
    for (const UIPath& p : w.paths) {
        if (!p.bound) continue;
        EXPECT_NE(p.bound(live), nullptr) << w.AssetPath() << ": " << p.path << " not bound in Awake";
        EXPECT_EQ(p.bound(live), window->Find(p.path)) << w.AssetPath() << ": " << p.path;
    }
    h.RunFrames(2);
    for (const auto& line : h.console())
        EXPECT_NE(line.level, Console::Level::Error) << w.AssetPath() << ": " << line.text;
}

INSTANTIATE_TEST_SUITE_P(Game, DeclaredWindow, ::testing::ValuesIn(UIWindow::All()),
                         [](const auto& p) { return std::string(p.param.window->asset); });

}  // namespace
