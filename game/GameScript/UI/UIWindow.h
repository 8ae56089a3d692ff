#pragma once
// A window is declared once, beside its class: the class's static `Window`, defined at the top of the
// class's .cpp with UIWindow::Declare. The panel manager's opener, the component registration, the panel
// renderer and the test over every window all read it, so adding a window touches its own folder and one
// opener line.
//
//   // UIAlertPanel.h
//   class UIAlertPanel : public engine::Component {
//     public:
//       static const UIWindow Window;
//       engine::Ref<engine::GameObject> tipsBtnMode;
//       engine::Ref<engine::Text> tbdesc;
//       void Awake() override;   // starts with Window.Bind(this)
//       void ShowTipsBtn(const std::string& text, const std::string& title, const std::string& button);
//   // UIAlertPanel.cpp
//   const UIWindow UIAlertPanel::Window = UIWindow::Declare<UIAlertPanel>("UIAlertPanel", {
//       .asset = "AlertPanel", .layer = UILayer::Top, .sibling = 1, .close = UIClose::Never,
//       .paths = {{"tipsBtnMode", &UIAlertPanel::tipsBtnMode}, {"tipsBtnMode/tbdesc", &UIAlertPanel::tbdesc},
//                 "tipsModel/Text"},
//       .operations = {UIWindow::Op("ShowTipsBtn", &UIAlertPanel::ShowTipsBtn)}});
//   void UIAlertPanel::Awake() {
//       Window.Bind(this);   // every member of .paths, then the window wires its buttons
//       ...
//   // UIManager.cpp (and its declaration in UIManager.h)
//   void UIManager::OnAlertPanel() { Open<UIAlertPanel>(); }
//
// A child path is written once, in `.paths`: with a member, Bind fills that member (an engine::Ref of
// the object, or of the object's component of the member's type) from the child at the path, and a
// missing child or component is logged; a bare path is one that the window's copied rows or items read
// themselves. Every window binds at the start of its Awake. List windows fill their rows with
// ClearRows and CopyRow below. `.operations` are the entry operations the panel renderer may call to
// show the window in a state (`render_panel --call UIAlertPanel.ShowTipsBtn text title button`).
//
// The declaration runs when the program starts, in every program that links the class: a window on a
// canvas is linked through its opener, a window copied into its owner (the confirm dialog) through
// its owners. An asset whose class nothing links reports its component type as unknown.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/InterfaceAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Parse.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "logger/Logger.h"

// Where a window lives: on the main canvas, on "CanvasTop" at its sibling position, or copied into the
// window that owns it (the confirm dialog).
enum class UILayer { Main, Top, InOwner };
// What closing does.
enum class UIClose { Destroys, Hides, Never };

// A child of a window by its path from the window's root, and the member of the window it fills.
struct UIPath {
    // A path the window's rows or items read themselves (the test over every window checks it).
    UIPath(const char* p) : path(p) {}  // NOLINT: a bare path reads as a string in a declaration
    // The member `member` of window T holds the child at `p` (or its component of the member's type).
    template <class T, class M>
    UIPath(std::string_view p, engine::Ref<M> T::*member) : path(p) {
        bind = [p, member](engine::Component* window) {
            engine::GameObject* child = window->gameObject()->Find(p);
            auto& ref = static_cast<T*>(window)->*member;
            if constexpr (std::is_same_v<M, engine::GameObject>) {
                ref = child;
            } else {
                ref = child ? child->GetComponent<M>() : nullptr;
            }
            return static_cast<bool>(ref);
        };
        bound = [member](const engine::Component* window) -> const engine::GameObject* {
            const auto& ref = static_cast<const T*>(window)->*member;
            if constexpr (std::is_same_v<M, engine::GameObject>) {
                return ref.get();
            } else {
                return ref ? ref->gameObject() : nullptr;
            }
        };
    }

    std::string_view path;
    // Fills the member from the window's children; false when the child or its component is missing.
    // Empty for a bare path.
    std::function<bool(engine::Component* window)> bind;
    // The object the member holds now (for the test over every window).
    std::function<const engine::GameObject*(const engine::Component* window)> bound;
};

// An entry operation of a window, called with text arguments (texts, whole numbers, enumerations by
// their number), for the panel renderer.
struct UIOperation {
    std::string_view name;
    size_t arity = 0;
    std::function<void(engine::Component* window, const std::vector<std::string>& args)> call;
};

struct UIWindow {
    std::string_view asset;  // under "GUI/"
    UILayer layer = UILayer::Main;
    int sibling = 0;  // among the children of "CanvasTop"
    UIClose close = UIClose::Destroys;
    // Children of the window, as paths from the window's root, each bound to its member or checked.
    std::vector<UIPath> paths = {};
    std::vector<UIOperation> operations = {};

    std::string AssetPath() const { return "GUI/" + std::string(asset); }
    // The layer word of UIManager::GetPanel.
    const char* LayerWord() const { return layer == UILayer::Top ? "top" : "canvas"; }
    // Hides or destroys the window's object, as declared; a window that is never closed stays.
    void Close(engine::GameObject* window) const;
    // Fills every member of `paths` from the window's children; each child or component that is missing
    // is logged. Every window calls it first in its Awake.
    void Bind(engine::Component* window) const;

    // The operation `name` of window T, for `operations`.
    template <class T, class... A>
    static UIOperation Op(std::string_view name, void (T::*fn)(A...)) {
        return {name, sizeof...(A), [fn](engine::Component* window, const std::vector<std::string>& args) {
                    if (args.size() != sizeof...(A))
                        throw std::invalid_argument("takes " + std::to_string(sizeof...(A)) + " arguments");
                    Invoke(static_cast<T*>(window), fn, args, std::index_sequence_for<A...>{});
                }};
    }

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

    // A text argument as the operation's parameter type.
    template <class V>
    static V Arg(const std::string& text) {
        if constexpr (std::is_same_v<V, std::string>) {
            return text;
        } else {
            auto n = engine::TryParseInt<int32_t>(text);
            if (!n) throw std::invalid_argument("\"" + text + "\" is not a whole number");
            return static_cast<V>(*n);
        }
    }

  private:
    static void Add(Entry entry);

    template <class T, class... A, size_t... I>
    static void Invoke(T* target, void (T::*fn)(A...), const std::vector<std::string>& args,
                       std::index_sequence<I...>) {
        std::tuple<std::decay_t<A>...> values{Arg<std::decay_t<A>>(args[I])...};
        std::apply([&](auto&... v) { (target->*fn)(v...); }, values);
    }
};

// The rows of a list window: every child of the list goes (at the end of the frame), and a row is a
// copy of the hidden template, shown, at the list's origin, named as given (or as the template).
void ClearRows(engine::GameObject* list);
engine::GameObject* CopyRow(engine::GameObject* rowTemplate, engine::GameObject* list,
                            const std::string& name = {});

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
