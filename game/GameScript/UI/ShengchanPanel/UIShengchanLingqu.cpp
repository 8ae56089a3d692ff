/*
 * Drives one bubble through either of two setups: Init makes it collectable, ShowJianzaoIng turns
 * it into a plain notice with a disabled button. Both look up the child widgets first, so neither
 * depends on the other. A tap asks the buildings' manager for the reward, then shows the tip,
 * plays the sound and removes the bubble.
 */
#include "GameScript/UI/ShengchanPanel/UIShengchanLingqu.h"

#include "ConstSystem/UITools.h"
#include "GameEngine/SoundManager.h"
#include "GameScript/SceneScript/Shengchan/JianzhuManage.h"
#include "GameScript/UI/ShengchanPanel/UIShengchanPanel.h"
#include "logger/Format.h"

void UIShengchanLingqu::Bind() {
    engine::GameObject* go = gameObject();
    lqBtn = UITools::GetUIComponent<engine::Button>("bg", go);
    lqLab = UITools::GetUIComponent<engine::Text>("Text", go);
    lqIcon = UITools::GetUIComponent<engine::Image>("icon", go);
}

void UIShengchanLingqu::Init(int32_t id, int32_t reputation, engine::Vector3 worldPos) {
    Bind();
    lqid = id;
    lvv = reputation;
    pos = worldPos;
    if (lqLab) lqLab->SetText(std::to_string(reputation));
    if (lqBtn) {
        lqBtn->onClick.RemoveAllListeners();
        lqBtn->onClick.AddListener([this] { OnLqbtn(); });
    }
}

void UIShengchanLingqu::ShowJianzaoIng() {
    Bind();
    if (lqBtn) lqBtn->SetInteractable(false);
    if (lqLab) lqLab->SetText("建\n造\n中");
    if (lqIcon) lqIcon->gameObject()->SetActive(false);
}

void UIShengchanLingqu::OnLqbtn() {
    // A refused reward leaves the bubble in place, so it can be tapped again.
    if (JianzhuManage::Instance != nullptr && !JianzhuManage::Instance->JiangliAdd(lqid)) return;
    // pos stays in world space; ShowTip does the conversion to the screen.
    if (UIShengchanPanel::Instance)
        UIShengchanPanel::Instance->ShowTip(logfmt::Format("+{0}声望", lvv), pos, 1);
    if (SoundManager::Instance) SoundManager::Instance->PlayUISound("ui_sw");
    engine::Object::Destroy(gameObject());
}
