#pragma once
// The market window: a stall row for every good in the warehouse, sold for money in steps of five on
// market days (the odd days of the game month). Built on opening, destroyed on closing.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

class UIJishiPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIJishiPanel)
    UIJishiPanel() = default;

    static const UIWindow Window;

    void Awake() override;
    void PanelOpen();
    void Init();
    void ShowList();
    // The list after a sale: the rows refilled in place, a row whose stock is gone dropped; rebuilt
    // whole only when the goods on sale are not the rows shown. Shows what ShowList would.
    void RefreshList();
    void LoadTip();
    // Books the sale of num of the good at the unit price its row showed.
    void OnItemClick(int32_t id, int32_t num, int32_t pre);
    // A sale of num goods at the unit price pre under the memorial arch's tax cut (percent): its takings,
    // its tax and what the player keeps after the fee.
    struct Sale {
        int64_t gross = 0;
        int64_t tax = 0;
        int64_t profit = 0;
    };
    static Sale SaleOf(int32_t num, int32_t pre, int32_t jzxl);
    void OnCloseBtn();

    engine::Ref<engine::GameObject> Content, temp;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Text> tips;
    // The archways' cut of the trade tax and the equipment bonus, in percent.
    int32_t jzxl = 0;
    int32_t jsbuf = 0;

  private:
    UIJishiPanel(const UIJishiPanel&) = default;
};
