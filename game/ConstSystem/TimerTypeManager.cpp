/*
 * Keeps a list of timers and calls their handlers from the frame hook. The set calls check their
 * arguments and go through Register, which takes the start time from the chosen clock, to
 * AddTimerVo, which keeps one entry per handler. Update reads both clocks for Step, which calls
 * the handlers that are due, moves their start times on and drops finished timers. The list and a
 * walk in progress share the entries, so whatever takes an entry out of the list also sets its
 * removed flag.
 */
#include "ConstSystem/TimerTypeManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "logger/Console.h"

namespace {
const char* const kBadArgs = "注册时间管理函数参数有误！";
}

TimerTypeManager::TimerTypeManager() {
    Instance = this;
}

TimerTypeManager::~TimerTypeManager() {
    // A manager built later takes Instance over in its constructor, and the end of an older one
    // must not clear that.
    if (Instance.get() == this) Instance.reset();
}

void TimerTypeManager::setInterval(float delay, const TimerAction& action, int32_t loop, TimerArgs args) {
    // Loop 0 repeats without end and a positive loop is the number of calls. The throw comes
    // before the list is touched.
    if (!action || delay <= 0 || loop < 0) throw std::invalid_argument(kBadArgs);
    Register(delay, action, loop, false, std::move(args));
}

void TimerTypeManager::setInterval(float delay, const TimerAction& action) {
    if (!action || delay <= 0) throw std::invalid_argument(kBadArgs);
    Register(delay, action, 0, false, {});
}

void TimerTypeManager::setIntervalByRealTime(float delay, const TimerAction& action, int32_t loop,
                                             TimerArgs args) {
    if (!action || delay <= 0 || loop < 0) throw std::invalid_argument(kBadArgs);
    Register(delay, action, loop, true, std::move(args));
}

void TimerTypeManager::setTimeOut(const TimerAction& action, float delay, TimerArgs args) {
    if (!action || delay <= 0) throw std::invalid_argument(kBadArgs);
    Register(delay, action, 1, false, std::move(args));
}

void TimerTypeManager::setTimeOutByRealTime(const TimerAction& action, float delay, TimerArgs args) {
    if (!action || delay <= 0) throw std::invalid_argument(kBadArgs);
    Register(delay, action, 1, true, std::move(args));
}

void TimerTypeManager::Register(float delay, const TimerAction& action, int32_t loop, bool ignoreTimeScale,
                                TimerArgs args) {
    // The start time must come from the same clock that Step later compares it with, or the
    // elapsed time would mean nothing.
    const float now = ignoreTimeScale ? engine::Time::realtimeSinceStartup() : engine::Time::time();
    AddTimerVo(CreateTimerVo(delay, action, loop, now, ignoreTimeScale, std::move(args)));
}

std::shared_ptr<TimerActionVo> TimerTypeManager::CreateTimerVo(float delay, const TimerAction& action,
                                                               int32_t loop, float startTime,
                                                               bool ignoreTimeScale, TimerArgs args) const {
    auto vo = std::make_shared<TimerActionVo>();
    vo->delay = delay;
    vo->ignoreTimeScale = ignoreTimeScale;
    vo->loop = loop;
    vo->count = 0;
    vo->time = startTime;
    vo->action = action;
    vo->args = std::move(args);
    return vo;
}

void TimerTypeManager::AddTimerVo(std::shared_ptr<TimerActionVo> vo) {
    for (auto& slot : _timerList) {
        if (slot->action == vo->action) {
            // Marked before it is replaced, because a walk in Step may still hold the old entry.
            // The new one keeps the slot, with its own count and start time.
            slot->removed = true;
            slot = std::move(vo);
            return;
        }
    }
    _timerList.push_back(std::move(vo));
}

void TimerTypeManager::Drop(size_t index) {
    _timerList[index]->removed = true;
    _timerList.erase(_timerList.begin() + static_cast<std::ptrdiff_t>(index));
}

void TimerTypeManager::Remove(const TimerAction& action) {
    for (size_t i = _timerList.size(); i-- > 0;) {
        if (_timerList[i]->action == action) {
            Drop(i);
            return;
        }
    }
}

void TimerTypeManager::Remove(int32_t ID) {
    for (size_t i = _timerList.size(); i-- > 0;) {
        if (_timerList[i]->ID == ID) {
            Drop(i);
            return;
        }
    }
}

bool TimerTypeManager::Has(const TimerAction& action) const {
    return std::any_of(_timerList.begin(), _timerList.end(),
                       [&](const auto& vo) { return vo->action == action; });
}

void TimerTypeManager::Update() {
    Step(engine::Time::time(), engine::Time::realtimeSinceStartup());
}

void TimerTypeManager::Step(float gameTime, float realTime) {
    // Handlers may register, replace or remove timers; walk a snapshot and skip what left the list.
    const std::vector<std::shared_ptr<TimerActionVo>> snapshot = _timerList;
    // Runs from the last slot to the first. A timer registered by a handler is not in the snapshot
    // and waits for the next walk.
    for (size_t i = snapshot.size(); i-- > 0;) {
        const std::shared_ptr<TimerActionVo>& vo = snapshot[i];
        if (vo->removed) continue;
        if (!vo->action.TargetAlive()) {
            // Its object is gone: nothing to call any more.
            auto it = std::find(_timerList.begin(), _timerList.end(), vo);
            // The position is looked up afresh because earlier handlers may have shifted the list.
            if (it != _timerList.end()) Drop(static_cast<size_t>(it - _timerList.begin()));
            continue;
        }
        const float t = vo->ignoreTimeScale ? realTime : gameTime;
        if (t - vo->time < vo->delay || (vo->loop != 0 && vo->count >= vo->loop)) continue;
        try {
            vo->action(vo->args);
        } catch (const std::exception& ex) {
            Console::Write(Console::Level::Error, std::string("timer handler failed: ") + ex.what());
        } catch (...) {
            Console::Write(Console::Level::Error, "timer handler failed");
        }
        // A call that threw counts too, so a failing timer with a limit still ends.
        vo->count += 1;
        // Adding the delay rather than taking t keeps the period steady: with delay 2 and start
        // 10, a call at 12.3 sets 12, so the next is due at 14. After a long frame, missed calls
        // are made up one per walk.
        vo->time += vo->delay;
        if (vo->loop > 0 && vo->count >= vo->loop && !vo->removed) {
            // Searched by entry, not by handler, so a timer the handler has just registered anew
            // is left alone.
            auto it = std::find(_timerList.begin(), _timerList.end(), vo);
            if (it != _timerList.end()) Drop(static_cast<size_t>(it - _timerList.begin()));
        }
    }
}
