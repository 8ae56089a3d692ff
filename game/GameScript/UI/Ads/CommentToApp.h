#pragma once
// Stub awaiting its feature: only what the alert layer calls, with empty or default bodies.
#include <functional>

// The store-review hook.
class CommentToApp {
  public:
    static void AppHaopin() {
        if (AppHaopinStub) AppHaopinStub();
    }

    // Stand-in until the platform services land, so the rating dialogs' calls can be seen.
    static inline std::function<void()> AppHaopinStub;
};
