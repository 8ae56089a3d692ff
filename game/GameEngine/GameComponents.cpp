#include "GameEngine/GameComponents.h"

#include "engine/assets/InterfaceAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/LoginPanel/UILoginItem.h"
#include "GameScript/UI/LoginPanel/UILoginPanel.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/UIManager.h"
#include "engine/ui/Widgets.h"

void RegisterGameComponents() {
    engine::RegisterEngineComponents();
    engine::ComponentRegistry::Register<UIManager>("UIManager");
    engine::ComponentRegistry::Register<SoundManager>("SoundManager");
    engine::ComponentRegistry::Register<GameManage>("GameManage");
    engine::ComponentRegistry::Register<UIMainPanel>("UIMainPanel");
    engine::ComponentRegistry::Register<UILoginPanel>("UILoginPanel");
    engine::ComponentRegistry::Register<UILoginItem>("UILoginItem");
    for (auto [name, fn] : {std::pair{"OnMailBtn", &UIMainPanel::OnMailBtn},
                            {"OnGMToolBtn", &UIMainPanel::OnGMToolBtn},
                            {"OnCzBtn", &UIMainPanel::OnCzBtn},
                            {"OnScBtn", &UIMainPanel::OnScBtn},
                            {"OnAppBtn", &UIMainPanel::OnAppBtn}})
        engine::UIMethods::Register<UIMainPanel>("UIMainPanel", name, fn);
}
