#include "GameEngine/GameComponents.h"

#include "engine/assets/InterfaceAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UI/UIWindow.h"

void RegisterGameComponents() {
    engine::RegisterEngineComponents();
    engine::ComponentRegistry::Register<UIManager>("UIManager");
    engine::ComponentRegistry::Register<SoundManager>("SoundManager");
    engine::ComponentRegistry::Register<GameManage>("GameManage");
    UIWindow::RegisterAll();
}
