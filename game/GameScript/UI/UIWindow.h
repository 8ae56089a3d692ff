#pragma once
// A window is declared once, beside its class: the class's static `Window`, defined at the top of the
// class's .cpp with UIWindow::Declare. The panel manager's opener, the component registration and the
// test over every window all read it, so adding a window touches its own folder and one opener line.
//
//   // UIAlertPanel.h
//   class UIAlertPanel : public engine::Component {
//     public:
//       static const UIWindow Window;
//   // UIAlertPanel.cpp
//   const UIWindow UIAlertPanel::Window = UIWindow::Declare<UIAlertPanel>("UIAlertPanel", {
//       .asset = "AlertPanel", .layer = UILayer::Top, .sibling = 1, .close = UIClose::Never,
//       .paths = {"tipsBtnMode", "tipsBtnMode/tbdesc", "tipsBtnMode/tbbtn"}});
//   // UIManager.cpp (and its declaration in UIManager.h)
//   void UIManager::OnAlertPanel() { Open<UIAlertPanel>(); }
//
// The declaration runs when the program starts, in every program that links the class: a window on a
// canvas is linked through its opener, a window copied into its owner (the confirm dialog) through
// its owners. An asset whose class nothing links reports its component type as unknown.
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/InterfaceAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "logger/Logger.h"

// Where a window lives: on the main canvas, on "CanvasTop" at its sibling position, or copied into the
// window that owns it (the confirm dialog).
enum class UILayer { Main, Top, InOwner };
// What closing does.
enum class UIClose { Destroys, Hides, Never };

struct UIWindow {
    std::string_view asset;  // under "GUI/"
    UILayer layer = UILayer::Main;
    int sibling = 0;  // among the children of "CanvasTop"
    UIClose close = UIClose::Destroys;
    // Children the class binds, as paths from the window's root.
    std::vector<std::string_view> paths = {};

    std::string AssetPath() const { return "GUI/" + std::string(asset); }
    // The layer word of UIManager::GetPanel.
    const char* LayerWord() const { return layer == UILayer::Top ? "top" : "canvas"; }
    // Hides or destroys the window's object, as declared; a window that is never closed stays.
    void Close(engine::GameObject* window) const;

    // A declared window and its component type.
    struct Entry {
        const UIWindow* window;
        std::string type;  // the name the asset gives the component
        std::type_index typeId;
        void (*registerType)(const std::string& name);
    };

    // Declares T's window: T is registered under `type` by RegisterAll and the window joins All().
    template <class T>
    static UIWindow Declare(std::string type, UIWindow window) {
        // T::Window is the variable this call initialises; its address is already fixed.
        Add({&T::Window, std::move(type), typeid(T),
             [](const std::string& name) { engine::ComponentRegistry::Register<T>(name); }});
        return window;
    }
    // Every declared window, by asset name.
    static std::vector<Entry> All();
    // Registers the component of every declared window (RegisterGameComponents calls it).
    static void RegisterAll();

  private:
    static void Add(Entry entry);
};

// A copy of an owned window's asset inside its owner, filling it (the owner keeps it for its life);
// nullptr, logged, when the asset or its component is missing.
template <class T>
T* CopyWindowInto(engine::GameObject* owner) {
    engine::GameObject* prefab = engine::LoadPrefab(T::Window.AssetPath());
    if (!prefab || !owner) return nullptr;
    engine::GameObject* go = engine::Object::Instantiate(prefab, owner);
    if (auto* rt = dynamic_cast<engine::RectTransform*>(go->transform())) rt->SetOffsetMax({0, 0});
    go->transform()->SetLocalScale(engine::Vector3::one());
    T* window = go->GetComponent<T>();
    if (!window) {
        Logger::LogErrorFormat("> 界面资源缺少组件：{0}", T::Window.AssetPath());
        engine::Object::Destroy(go);
    }
    return window;
}
