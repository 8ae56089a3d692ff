#pragma once
// The timer service: handlers called at fixed periods on game time or on real time. One timer exists per
// handler; registering a handler again restarts its timer in place.
#include <cstdint>
#include <memory>
#include <vector>

#include "ConstSystem/TimerAction.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

struct TimerActionVo {
    int32_t ID = 0;
    float delay = 0;
    bool ignoreTimeScale = false;
    int32_t loop = 0;
    int32_t count = 0;
    float time = 0;
    TimerAction action;
    TimerArgs args;
    bool removed = false;  // dropped from the list (removed, replaced or finished)
};

class TimerTypeManager : public engine::Component {
  public:
    static inline engine::Ref<TimerTypeManager> Instance;

    TimerTypeManager();
    ~TimerTypeManager() override;

    void setInterval(float delay, const TimerAction& action, int32_t loop, TimerArgs args);
    void setInterval(float delay, const TimerAction& action);
    void setIntervalByRealTime(float delay, const TimerAction& action, int32_t loop, TimerArgs args);
    void setTimeOut(const TimerAction& action, float delay, TimerArgs args);
    void setTimeOutByRealTime(const TimerAction& action, float delay, TimerArgs args);
    void Remove(const TimerAction& action);
    void Remove(int32_t ID);
    bool Has(const TimerAction& action) const;

    std::shared_ptr<TimerActionVo> CreateTimerVo(float delay, const TimerAction& action, int32_t loop,
                                                 float startTime, bool ignoreTimeScale, TimerArgs args) const;
    void AddTimerVo(std::shared_ptr<TimerActionVo> vo);

    // One frame's walk with the clocks read once for it.
    void Step(float gameTime, float realTime);
    // The frame hook: reads the frame's clocks and walks.
    void Update() override;

    const std::vector<std::shared_ptr<TimerActionVo>>& Timers() const { return _timerList; }

  private:
    void Register(float delay, const TimerAction& action, int32_t loop, bool ignoreTimeScale, TimerArgs args);
    void Drop(size_t index);

    std::vector<std::shared_ptr<TimerActionVo>> _timerList;
};
