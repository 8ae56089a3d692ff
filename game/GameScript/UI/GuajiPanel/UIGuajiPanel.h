#pragma once
// The offline-income report: what the field hands produced while the app was closed, stored in the
// warehouse up to its free room and listed; a rewarded video grants the same goods once more.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/UIWindow.h"

// One opening's reckoning: the time that counts, what was stored and the rows to list.
struct GuajiIncome {
    struct Row {
        std::string laoli;
        std::string good;
        int32_t num = 0;
        bool stored = false;
    };
    int64_t t = 0;
    // Whether anybody is hired; without anyone there is nothing to report.
    bool hired = false;
    std::vector<Row> rows;
    // The storage of the last field hand reckoned: 0 nothing, 1 part, 2 all.
    int32_t noInGet = 0;
    std::vector<int32_t> godls;
    std::vector<int32_t> numls;
    // Field hands whose goods were stored.
    int32_t itemnum = 0;
};

class UIGuajiPanel : public engine::Component {
  public:
    ENGINE_CLONE(UIGuajiPanel)
    UIGuajiPanel() = default;

    static const UIWindow Window;
    // Set when the window wakes.
    static inline engine::Ref<UIGuajiPanel> Instance;

    engine::Ref<engine::Button> closeBtn, adsBtn;
    engine::Ref<engine::Text> otherLab, tips;
    engine::Ref<engine::GameObject> temp, content;
    int32_t noInGet = 0;
    std::vector<int32_t> godls;
    std::vector<int32_t> numls;
    int32_t itemnum = 0;

    void Awake() override;
    void OnDestroy() override;

    void PanelOpen();
    void Init();
    // Reckons, stores and lists the income; closes at once when nothing was stored.
    void GuajiGetInfo();
    void OnAdsBtn();
    // The video's reward: the same goods once more, whatever the warehouse's room.
    void OnAdsReturn();
    // Clears the idle stamp and closes the report.
    void OnCloseBtn();
    void ListClear();
    void LoadTemp(const std::string& laoli, const std::string& good, int32_t num, bool stored);

    // Reckons the income since the idle stamp, stores it and clears the stamp, all in one transaction
    // (joining the catch-up's when it runs inside it), so an absence is never paid twice.
    static GuajiIncome GuajiStore();
    static std::string HeadingText(int64_t t);
    static std::string StatusText(int32_t noInGet);

  private:
    UIGuajiPanel(const UIGuajiPanel& o) : Component(o) {}
};
