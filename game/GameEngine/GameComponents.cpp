/*
 * Fills the engine's component registry with the game's component types, each under a string name.
 * One function does it all in a fixed order: the engine's own components, then managers,
 * buildings, scene actors and the main screen, then button calls, and the windows last. It keeps
 * no state of its own; what it registers is held by the registry and by the classes it calls.
 */
#include "GameEngine/GameComponents.h"

#include "engine/assets/InterfaceAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "GameEngine/GameManage.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/AnimPath/AnimManage.h"
#include "GameScript/SceneScript/AnimPath/AnimPathEditor.h"
#include "GameScript/SceneScript/AnimPath/AnimPathFollow.h"
#include "GameScript/SceneScript/Drop/DropManage.h"
#include "GameScript/SceneScript/Drop/DropMonster.h"
#include "GameScript/SceneScript/Juese/JueseAnim.h"
#include "GameScript/SceneScript/Juese/JueseControl.h"
#include "GameScript/SceneScript/SceneManage.h"
#include "GameScript/SceneScript/Shengchan/BuildClick.h"
#include "GameScript/SceneScript/Shengchan/JianzhuItem.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/SceneScript/Shengchan/Shengchan.h"
#include "GameScript/SceneScript/Shengchan/ShengchanManage.h"
#include "GameScript/SceneScript/Shengchan/ShengchanWakuang.h"
#include "GameScript/UI/GMPanel/UIGMPanel.h"
#include "GameScript/UI/ShengchanPanel/UIShengchanPanel.h"
#include "GameScript/UI/MainPanel/UIMainPanel.h"
#include "GameScript/UI/UIManager.h"
#include "GameScript/UI/UIWindow.h"

void RegisterGameComponents() {
    engine::RegisterEngineComponents();
    // The name is a plain string that the compiler does not compare with the type. Renaming a
    // class leaves the string as it was, and a misspelt name still builds.
    engine::ComponentRegistry::Register<UIManager>("UIManager");
    engine::ComponentRegistry::Register<SoundManager>("SoundManager");
    engine::ComponentRegistry::Register<GameManage>("GameManage");
    engine::ComponentRegistry::Register<SceneManage>("SceneManage");
    engine::ComponentRegistry::Register<ShengchanManage>("ShengchanManage");
    engine::ComponentRegistry::Register<Shengchan>("Shengchan");
    engine::ComponentRegistry::Register<JianzhuManage>("JianzhuManage");
    engine::ComponentRegistry::Register<JianzhuItem>("JianzhuItem");
    engine::ComponentRegistry::Register<BuildClick>("BuildClick");
    // The scene's actors: raids, walking figures and the mine.
    engine::ComponentRegistry::Register<AnimPathEditor>("AnimPathEditor");
    engine::ComponentRegistry::Register<AnimPathFollow>("AnimPathFollow");
    engine::ComponentRegistry::Register<AnimManage>("AnimManage");
    engine::ComponentRegistry::Register<DropManage>("DropManage");
    engine::ComponentRegistry::Register<DropMonster>("DropMonster");
    engine::ComponentRegistry::Register<ShengchanWakuang>("ShengchanWakuang");
    // This type has no header of its own name in the list above; its declaration comes in through
    // another include.
    engine::ComponentRegistry::Register<ShengchanWakuangItem>("ShengchanWakuangItem");
    engine::ComponentRegistry::Register<UIShengchanPanel>("UIShengchanPanel");
    engine::ComponentRegistry::Register<JueseControl>("JueseControl");
    engine::ComponentRegistry::Register<JueseAnim>("JueseAnim");
    // The main screen is an object of the scene, not a window the panel manager opens.
    engine::ComponentRegistry::Register<UIMainPanel>("UIMainPanel");
    // Registering the type does not cover its button calls, so the panel adds those itself in a
    // separate step.
    UIMainPanel::RegisterButtonCalls();
#ifdef RIVERTOWN_DEVELOPER_BUILD
    // Without the developer macro this call is not compiled, so these button calls are not
    // registered here in other builds.
    UIGMPanel::RegisterButtonCalls();
#endif
    // Windows are not listed here one by one; UIWindow does its own registration, after everything
    // above is in place.
    UIWindow::RegisterAll();
}
