#pragma once
// A timer handler: one member function bound to one object. Two handlers are equal when they bind the
// same member function to the same object, so registering it again finds and restarts its timer.
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"

using TimerArgs = std::vector<std::any>;

class TimerAction {
  public:
    TimerAction() = default;

    template <typename T>
    TimerAction(T* obj, void (T::*fn)(const TimerArgs&))
        : obj_(obj), type_(typeid(fn)), call_([obj, fn](const TimerArgs& a) { (obj->*fn)(a); }) {
        Store(fn);
        Watch(obj);
    }
    template <typename T>
    TimerAction(T* obj, void (T::*fn)())
        : obj_(obj), type_(typeid(fn)), call_([obj, fn](const TimerArgs&) { (obj->*fn)(); }) {
        Store(fn);
        Watch(obj);
    }

    explicit operator bool() const { return obj_ != nullptr && call_ != nullptr; }
    const void* Target() const { return obj_; }
    // False once the bound object, when it is an engine object, has been destroyed.
    bool TargetAlive() const { return !alive_ || alive_(); }
    void operator()(const TimerArgs& args) const { call_(args); }

    friend bool operator==(const TimerAction& a, const TimerAction& b) {
        return a.obj_ == b.obj_ && a.type_ == b.type_ && a.fn_ == b.fn_;
    }

  private:
    template <typename T>
    void Watch(T* obj) {
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            alive_ = [ref = engine::Ref<T>(obj)] { return ref.get() != nullptr; };
        }
    }
    template <typename F>
    void Store(F fn) {
        static_assert(sizeof(F) <= sizeof(fn_), "member function pointer too large");
        std::memcpy(fn_.data(), &fn, sizeof(F));
    }

    const void* obj_ = nullptr;
    std::type_index type_ = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> fn_{};
    std::function<void(const TimerArgs&)> call_;
    std::function<bool()> alive_;
};
