#pragma once
// Listener lists of widgets (a button's click, a toggle's change), added by code. Listeners added while the
// event runs take part from its next run; RemoveAllListeners inside a listener stops the rest of this run.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener fn) { listeners_->push_back(std::make_shared<Listener>(std::move(fn))); }
    void RemoveAllListeners() {
        listeners_->clear();
        ++*generation_;
    }
    int listenerCount() const { return static_cast<int>(listeners_->size()); }

    void Invoke(Args... args) {
        // A listener may destroy the widget (and this event with it): keep what the loop needs alive.
        auto list = listeners_;
        auto gen = generation_;
        auto snapshot = *list;
        int started = *gen;
        for (auto& fn : snapshot) {
            if (*gen != started) break;
            (*fn)(args...);
        }
    }

    // A copy of a widget starts without the listeners code added to the original (they name the
    // original's owner); calls set in the asset are kept by the widget itself.
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

  private:
    std::shared_ptr<std::vector<std::shared_ptr<Listener>>> listeners_ =
        std::make_shared<std::vector<std::shared_ptr<Listener>>>();
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

}  // namespace engine
