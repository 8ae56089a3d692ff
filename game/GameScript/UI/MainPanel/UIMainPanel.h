#pragma once
// The main screen over the town: the top bar with the player's name, money, debt, reputation, silver
// and the game clock; the bottom bar with the rotating tip, the task strips, the warehouse fill and the
// buttons of the other windows. It is an object of the scene's main canvas, lives for the whole run and
// owns the 2-second day tick (calendar dial, month end, raids, caravan, market and dock markers).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ConstSystem/TimerAction.h"
#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine

class UIMainPanel : public engine::Component, public engine::SerializedComponent {
  public:
    ENGINE_CLONE(UIMainPanel)

    static inline engine::Ref<UIMainPanel> Instance;

    // Child paths bound when the screen wakes.
    static constexpr std::string_view kBoundPaths[] = {
        "topMode",
        "topMode/touxiang",
        "topMode/touxiang/nameLab",
        "topMode/qian/qianLab",
        "topMode/qianfz",
        "topMode/qianfz/qianfzLab",
        "topMode/shengwang/shengwangLab",
        "topMode/yinzi/yinziLab",
        "topMode/yinzi/yzBtn",
        "topMode/shijian/shijianLab",
        "topMode/shijian/timeSlid",
        "topMode/gonggaoBtn",
        "topMode/gonggaoBtn/tip",
        "topMode/iconList/paihangBtn",
        "topMode/iconList/qdmonthBtn",
        "downMode",
        "downMode/lunboObj/lunboLab",
        "downMode/renwuBtn",
        "downMode/renwuBtn/ing",
        "downMode/renwuBtn/title",
        "downMode/renwuBtn/tip",
        "downMode/renwuzhuBtn",
        "downMode/renwuzhuBtn/rwzhuLab",
        "downMode/renwuzhuBtn/tip",
        "downMode/homeBtn",
        "downMode/laoliBtn",
        "downMode/cangkuBtn",
        "downMode/cangkuBtn/tip",
        "downMode/cangkuBtn/numLab",
        "downMode/zhangmuBtn",
        "downMode/shezhiBtn",
        "topMode/mailBtn",
        "topMode/iconList/czBtn",
    };
    // The developer button, kept only in developer builds.
    static constexpr std::string_view kGmBtnPath = "topMode/gmBtn";
    static constexpr bool kDeveloperBuild =
#ifdef RIVERTOWN_DEVELOPER_BUILD
        true;
#else
        false;
#endif

    // The era name shown before the date.
    std::string nianhaoStr;
    // The dock marker is driven: more than 3 industry kinds were built at the last load.
    bool isMatoushow = false;
    // Arm the caravan tip and the market tip for the next caravan or market day.
    bool isTipmd = false;
    bool isTipgj = false;
    // Set in the asset: the equipment store offers its add-silver button.
    bool isCz = false;
    // Set in the asset: the notices mark, hidden when the notices button is pressed.
    engine::Ref<engine::GameObject> tGgTip;

    void Awake() override;
    void OnDestroy() override;
    void LoadProperties(const engine::Props& props) override;

    // After every load of the save (the game shell's post-load step).
    void LoadStarData();
    void UIUpdate(const TimerArgs& args);
    void UIUpdateDay(const TimerArgs& args);
    void ShowLunbo(const TimerArgs& args);
    // The count animation of one value: kind 1 money, 2 reputation, 3 debt, 4 silver.
    void ShowTextAnim(int32_t kind, int32_t oldVal, int32_t newVal);
    void PlaynameUpdate();
    void RenwuCon();
    void ShowCangkuTip();
    void HideRenwuzhu(bool show);
    void TipRenwuzhu(const std::string& text, bool ready);
    void TipRenwu(bool show);
    void CheckShowNav();
    void ShowDownNavObj(bool show);
    void ShowScBtn();

    // Registers the asset-bound buttons' methods by name (the game's component registration).
    static void RegisterButtonCalls();
    // Buttons bound in the asset.
    void OnMailBtn();
    void OnGMToolBtn();
    void OnCzBtn();
    void OnScBtn();
    void OnAppBtn();

    // The rules behind the labels.
    // Money above 1,000,000 in whole ten-thousands followed by "万", otherwise the number.
    static std::string MoneyText(int64_t money);
    // The ten running values of a count animation from oldVal towards newVal (they may overshoot).
    static std::array<int64_t, 10> AnimSteps(int32_t oldVal, int32_t newVal);
    // The dial hand's turn in degrees for a game time in seconds: one clockwise turn per game day.
    static float DialAngle(int64_t gameSeconds);
    // The portrait's name: the user name, else "东家" and the first 4 characters of a device id of at
    // least 6 characters, else empty.
    static std::string PlayerName(const std::string& username, const std::string& uuid);
    // The task strip's fill; full for a task that needs nothing.
    static float RenwuFill(int32_t ing, int32_t nednum);

  private:
    engine::Routine IETimerRegist();
    engine::Routine IETextAnim(int32_t kind, int32_t oldVal, int32_t newVal);
    engine::Text* LabelOfKind(int32_t kind) const;
    void BindChildren();
    void WireButtons();
    // The managers' notes this screen shows: the count animations, the warehouse fill, the task marks.
    void Listen();

    engine::Ref<engine::GameObject> topMode_, downMode_;
    engine::Ref<engine::Text> nameLab_, qianLab_, qianfzLab_, shengwangLab_, yinziLab_, shijianLab_;
    engine::Ref<engine::GameObject> qianfz_, timeSlid_;
    engine::Ref<engine::Text> lunboLab_;
    engine::Ref<engine::GameObject> renwuBtn_, renwuTip_;
    engine::Ref<engine::Image> renwuIng_;
    engine::Ref<engine::Text> renwuTitle_;
    engine::Ref<engine::GameObject> renwuzhuBtn_, renwuzhuTip_;
    engine::Ref<engine::Text> rwzhuLab_;
    engine::Ref<engine::GameObject> cangkuTip_;
    engine::Ref<engine::Text> cangkuNumLab_;
};
