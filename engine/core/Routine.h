#pragma once
// Routines: resumable steps written as C++20 coroutines returning engine::Routine.
//
//   engine::Routine Panel::FadeOut(float seconds) {        // parameters by value
//       co_await engine::WaitForSeconds(seconds);           // game time
//       co_await engine::NextFrame();                       // the next frame
//       co_await engine::WaitUntil(&Panel::IsReady, this);  // a predicate, polled once per frame
//       co_await request;                                   // a shared_ptr<Request> or HttpRequest
//       co_await Child(3);                                  // a nested routine, run to its end
//   }
//   StartCoroutine(FadeOut(0.5f));                          // Component::StartCoroutine
//
// Semantics (step 4 of the frame loop resumes routines, in the order they were started):
// - StartCoroutine runs the routine at once, up to its first wait, inside the caller's frame.
// - NextFrame resumes in the next frame.
// - WaitForSeconds(t), begun in a frame whose sampled game time is T, resumes in the first later frame
//   whose sampled game time G has float(G - T) >= t (t <= 0: the next frame). Game time stops while the
//   app is paused. WaitForSecondsRealtime is the same on real time.
// - WaitUntil and a request: when already true / done at the co_await the routine goes straight on;
//   otherwise they are checked in step 4 of each frame, starting with the current one.
// - A nested routine starts at once; the outer one continues right after the inner one ends (same
//   frame). An exception from the inner one comes out of the co_await.
// - A routine belongs to the component that started it and ends when that component or its object is
//   destroyed or its object is deactivated (StopCoroutine / StopAllCoroutines end it too). Disabling the
//   component alone does not stop it.
// - An exception that escapes a routine is logged (Logger::LogError) with the routine's name (taken
//   from the coroutine function, e.g. "GameManage::IENotificationLoad") and ends that routine only.
//
// Rules that keep frames from dangling (g++ 12):
// - a coroutine takes its parameters by value, never by reference (also not const&, not string_view);
// - no coroutine lambdas with captures (use a member function or a free function with parameters);
// - `co_await` stands alone as a statement or as an initialiser (`auto x = co_await ...;` is fine,
//   `f(co_await ...)` and `a && co_await ...` are not);
// - no structured bindings from a co_await.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <source_location>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Request.h"

namespace engine {

struct NextFrame {};

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    template <class C>
    WaitUntil(bool (C::*method)(), C* obj) : predicate([obj, method] { return (obj->*method)(); }) {}
    template <class C>
    WaitUntil(bool (C::*method)() const, const C* obj)
        : predicate([obj, method] { return (obj->*method)(); }) {}
    std::function<bool()> predicate;
};

class Routine;

namespace detail {
struct RoutineState;
class RoutineScheduler;

struct RoutinePromiseBase {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    const char* function = "";
};

void SuspendNextFrame(RoutinePromiseBase& p, std::coroutine_handle<> h);
void SuspendSeconds(RoutinePromiseBase& p, std::coroutine_handle<> h, float seconds, bool realtime);
void SuspendUntil(RoutinePromiseBase& p, std::coroutine_handle<> h, std::function<bool()> predicate);

struct NestedAwaiter;
}  // namespace detail

class Routine {
  public:
    struct promise_type : detail::RoutinePromiseBase {
        explicit promise_type(std::source_location loc = std::source_location::current()) {
            function = loc.function_name();
        }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        auto await_transform(NextFrame) {
            struct A {
                promise_type* p;
                bool await_ready() { return false; }
                void await_suspend(std::coroutine_handle<> h) { detail::SuspendNextFrame(*p, h); }
                void await_resume() {}
            };
            return A{this};
        }
        auto await_transform(WaitForSeconds w) { return Timed{this, w.seconds, false}; }
        auto await_transform(WaitForSecondsRealtime w) { return Timed{this, w.seconds, true}; }
        auto await_transform(WaitUntil w) {
            struct A {
                promise_type* p;
                std::function<bool()> pred;
                bool await_ready() {
                    if (!pred) throw std::invalid_argument("WaitUntil without a predicate");
                    return pred();
                }
                void await_suspend(std::coroutine_handle<> h) {
                    detail::SuspendUntil(*p, h, std::move(pred));
                }
                void await_resume() {}
            };
            return A{this, std::move(w.predicate)};
        }
        // A request: engine::Request or any type with IsDone() (HttpRequest).
        template <class R>
        requires std::is_base_of_v<Request, R> || requires(const R& r) {
            { r.IsDone() } -> std::convertible_to<bool>;
        }
        auto await_transform(const std::shared_ptr<R>& request) {
            struct A {
                promise_type* p;
                std::shared_ptr<R> req;
                static bool Done(const R& r) {
                    if constexpr (std::is_base_of_v<Request, R>)
                        return r.isDone();
                    else
                        return r.IsDone();
                }
                bool await_ready() {
                    if (!req) throw std::invalid_argument("co_await on a null request");
                    return Done(*req);
                }
                void await_suspend(std::coroutine_handle<> h) {
                    detail::SuspendUntil(*p, h, [r = req] { return Done(*r); });
                }
                void await_resume() {}
            };
            return A{this, request};
        }
        detail::NestedAwaiter await_transform(Routine&& child);

      private:
        struct Timed {
            promise_type* p;
            float seconds;
            bool realtime;
            bool await_ready() { return false; }
            void await_suspend(std::coroutine_handle<> h) {
                detail::SuspendSeconds(*p, h, seconds, realtime);
            }
            void await_resume() {}
        };
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(h_); }
    // "Class::Function" of the coroutine function.
    std::string name() const;

  private:
    explicit Routine(Handle h) : h_(h) {}
    friend struct detail::NestedAwaiter;
    friend class detail::RoutineScheduler;
    Handle h_;
};

namespace detail {
struct NestedAwaiter {
    Routine child;
    bool await_ready() { return !child.h_ || child.h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Routine::promise_type> parent) {
        auto& cp = child.h_.promise();
        cp.state = parent.promise().state;
        cp.continuation = parent;
        return child.h_;
    }
    void await_resume() {
        if (child.h_ && child.h_.promise().error) std::rethrow_exception(child.h_.promise().error);
    }
};
}  // namespace detail

inline detail::NestedAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return detail::NestedAwaiter{std::move(child)};
}

// A started routine, as StartCoroutine returns it; StopCoroutine takes it. Copyable, cheap.
class Coroutine {
  public:
    Coroutine() = default;
    uint64_t id() const { return id_; }
    // True while the routine has not ended (nor been stopped).
    bool isRunning() const;

  private:
    explicit Coroutine(uint64_t id) : id_(id) {}
    friend class detail::RoutineScheduler;
    uint64_t id_ = 0;
};

}  // namespace engine
