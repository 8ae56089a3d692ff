#pragma once
// The character window: the slot board of what the character wears, the bag of one slot to equip
// from (or the whole backpack), and the styles (beard, face) bought here. Built hidden at the start and
// kept for the run; closing hides it.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/JuesePanel/UIJueseItem.h"
#include "GameScript/UI/JuesePanel/UIJueseItemCk.h"
#include "GameScript/UI/UIWindow.h"

class UIJuesePanel : public engine::Component {
  public:
    ENGINE_CLONE(UIJuesePanel)
    UIJuesePanel() = default;

    static const UIWindow Window;
    static inline engine::Ref<UIJuesePanel> Instance;

    void Awake() override;
    void OnDestroy() override;

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::GameObject> zbMode;
    std::vector<engine::Ref<UIJueseItem>> _jueseItem;
    static constexpr std::array<std::string_view, 9> zbstr = {
        "zbMaozi", "zbHead", "zbHuzi", "zbYifu", "zbXianglian", "zbWuqi", "zbJiezhi", "zbYaodai", "zbYupei"};
    int32_t _zbtypeTemp = 0;
    engine::Ref<engine::GameObject> ckMode, ckTemp, ckContent, ckTempAdd;
    engine::Ref<engine::GameObject> faceMode, feTemp, feContent, feBuyDlg;
    engine::Ref<engine::Text> feTitle, numLab, feDesc;
    engine::Ref<engine::Button> ckClose, ckAddBtn, feClose, storeBtn, beibaoBtn, feBuyBtn, feBuyClose;
    int32_t feBuyid = 0;

    // Builds the window and hides it (once, at the start).
    void PanelOpen();
    void Init();
    // Shows the window with its board afresh.
    void ShowPanel();
    void LoadZbList();
    // The slot of a board child's name.
    static int32_t ChangeType(std::string_view name);

    void OnSetEventZb(int32_t slot);
    void OnEventCk(int32_t rowId);
    void EventInfo(int32_t rowId);
    void OnEventFe(int32_t goodid);
    void OnFebuyBtn();
    void OnFebuyClose();
    void OnFeClose();
    void OnCangkuClose();
    void OnCkAddBtn();
    void OnStoreBtn();
    void OnTempAdd();
    void OnCloseBtn();
    void ShowBeibaoMode();
    void ShowBeibaoAll();
    void ShowFaceMode();

  private:
    UIJuesePanel(const UIJuesePanel&) = default;

    // A copy of a cell template under a list, shown.
    static engine::GameObject* AddCell(engine::GameObject* temp, engine::GameObject* content,
                                       std::string name);
    void ShowNum();
    // The entry of a slot on the board, when the board has been shown.
    UIJueseItem* Entry(int32_t slot) const;
};
