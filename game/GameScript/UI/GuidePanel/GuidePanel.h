#pragma once
// The new-player guide on "CanvasTop": a frame with a tip over the thing to tap next, and a skip
// button. Its steps are rows of base_guide; table_guide records which are done. Every place that
// offers or finishes a step does so only while PlayerManage::GuideIs is on.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "GameScript/UI/GuidePanel/GuideType.h"
#include "GameScript/UI/UIWindow.h"

class BaseGuideData;
class TableGuideData;

class GuidePanel : public engine::Component {
  public:
    ENGINE_CLONE(GuidePanel)
    GuidePanel() = default;

    static const UIWindow Window;
    // Set when the guide wakes.
    static inline engine::Ref<GuidePanel> Instance;

    engine::Ref<engine::RectTransform> maskImg;  // the frame "maskbig"
    engine::Ref<engine::Text> tipLab;
    engine::Ref<engine::Button> skipBtn;

    void Awake() override;
    // Shows the guide's object; no step shows until one is offered.
    void PanelOpen();
    // Offers a step: the frame with its tip at the step's place, unless it is done or its prerequisite
    // is not.
    void ShowGuide(GuideType step);
    void ShowGuide(int32_t step);
    // Marks the step done, then offers the `next` of the step named by successorOf (0: nothing).
    void FinshGuide(int32_t step, int32_t successorOf);
    // The step's `nedfin` is 0 or done (that row is created when missing, even row 0).
    bool IsNeedFin(int32_t step);
    bool IsFinshGuide(int32_t step);
    // The step's row is done; the row is created when missing.
    bool IsFinsh(int32_t step);
    // The step's row exists and is done; nothing is created.
    static bool IsFinishId(int32_t step);
    // The step's table_guide row; a missing one is created, not done, and saved.
    static std::shared_ptr<TableGuideData> GetGuideDb(int32_t step);
    static std::shared_ptr<BaseGuideData> GetGuideBase(int32_t step);
    static int32_t GetNextId(int32_t step);
    // Deletes every table_guide row, the whole-guide row 999 included.
    static void ReGuideData();
    void OnSkipBtn();
    // The step whose frame is up, 0 when none.
    int32_t ShownStep() const { return shownStep_; }

  private:
    GuidePanel(const GuidePanel&) = default;
    void Hide();
    void PlaceTip(float frameX);
    engine::Ref<engine::RectTransform> tipBg;
    int32_t shownStep_ = 0;
};
