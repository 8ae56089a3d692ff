#pragma once
// The registry of full-screen panels, a component on the main canvas. An opener creates its panel
// from the stored interface asset the first time it is needed (GetPanel), keeps it in its slot, and
// hands over to the panel's entry operation. A slot whose panel destroyed itself reads as empty, so
// the next opening creates the panel again.
//
// Each window declares its asset, canvas and sibling position beside its class (UIWindow.h); an opener
// is one line that opens it through Open<T>() and calls its entry operation. On "CanvasTop" the
// positions are: alert layer 1, guide 2, login 3, mail 4; warehouse, offline income, developer 0;
// after every opening the alert layer and the guide move back above the others.
#include <cstdint>
#include <map>
#include <string>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ConstSystem/UITools.h"
#include "GameEngine/SoundManager.h"

enum class cangkuType;
enum class JzinfoId;

class UIManager : public engine::Component {
  public:
    static inline engine::Ref<UIManager> Instance;
    engine::Ref<engine::GameObject> canvasTop;

    void Awake() override;
    void OnDestroy() override;

    // A copy of "GUI/" + asset on the main canvas, or on the top canvas at sibling position index when
    // layer is "top"; its panel component, or nothing (logged; a copy without one is destroyed).
    template <class T>
    T* GetPanel(const std::string& asset, const std::string& layer, int index) {
        engine::GameObject* go = CreatePanelObject(asset, layer, index);
        if (!go) return nullptr;
        T* panel = go->GetComponent<T>();
        if (!panel) {
            Logger::LogErrorFormat("Panel component \"{0}\" is missing on \"{1}\".",
                                   uitools_detail::Demangle(typeid(T).name()), go->name());
            engine::Object::Destroy(go);
            return nullptr;
        }
        if (SoundManager::Instance) SoundManager::Instance->PlayBtnSound();
        return panel;
    }

    // What every opener does first: T's panel from its slot, created from T::Window when the slot is
    // empty (a panel that destroyed itself leaves it empty). Openers then call the entry operation.
    template <class T>
    T* Open() {
        engine::Ref<engine::Component>& slot = slots_[typeid(T)];
        if (!slot) slot = GetPanel<T>(std::string(T::Window.asset), T::Window.LayerWord(), T::Window.sibling);
        return static_cast<T*>(slot.get());
    }

    // The openers, one per window.
    void OnAlertPanel();
    void OnGuidePanel();
    // The labour window for a work place (0 the main screen, a plot id, 301 the warehouse).
    void OnLaoliPanel(int32_t place);
    void OnGuajiPanel();
    void OnZhangmuPanel();
    // The warehouse in its mode: the warehouse itself, or the picker of a caravan cart or a merchant trip.
    void OnCangkuPanel(cangkuType type);
    // The build menu of a building slot.
    void OnJianzhuPanel(int32_t id);
    void OnJishiPanel();
    void OnLoginPanel();
    // The character window: built hidden at the start, shown by the main screen's portrait.
    void OnJuesePanel();
    void OnJuesePanelShow();
    // Openers of windows that come later; they open nothing until their window exists.
    // The equipment store on a tab (100 + slot).
    void OnStorePanel(int32_t tab);
    void OnGonggaoPanel();
    void OnPaihangPanel();
    void OnQdmonthPanel();
    void OnRenwuPanel();
    void OnRenwuzhuPanel();
    void OnShezhiPanel();
    void OnMailPanel();
    void OnGMPanel();
    void OnChongzhiPanel(int32_t orders);
    void OnJiaoyiPanel();
    void OnMaduiPanel();
    void OnJingshangPanel();
    void OnHomePanel();
    // The landmark window of the pagoda or the money tree.
    void OnJianzhuInfoPanel(JzinfoId id);

    // 0 when an interface element of either canvas lies under the current position, else 1 for a tap
    // (the two positions less than 1.0 apart) and 2 for a drag. Screen positions.
    static int IsPointerOverUIObject(engine::Vector3 current, engine::Vector3 press);

    // The gates of the dock and merchant-trip openers: false, with the alert layer's message box,
    // when the panel may not open.
    static bool JiaoyiGate();
    static bool JingshangGate();

  private:
    std::map<std::type_index, engine::Ref<engine::Component>> slots_;
    engine::GameObject* CreatePanelObject(const std::string& asset, const std::string& layer, int index);
    void RaiseOverlays();
};
