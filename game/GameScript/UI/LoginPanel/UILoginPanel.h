#pragma once
// Stub awaiting its feature: only what the server-time check and the platform login call, with empty
// or default bodies.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The login screen.
class UILoginPanel : public engine::Component {
  public:
    static inline engine::Ref<UILoginPanel> Instance;

    void Awake() override { Instance = this; }

    // After a successful login: the start button turns into "开始".
    void LoginCallback() {
        if (LoginCallbackStub) LoginCallbackStub();
    }
    // Writes the text into the login screen's tip line; nothing when no login screen exists.
    static void ShowTipLog(const std::string& text) {
        if (ShowTipLogStub) ShowTipLogStub(text);
    }

    // Stand-ins until the login screen lands, so its changes can be seen.
    static inline std::function<void()> LoginCallbackStub;
    static inline std::function<void(const std::string&)> ShowTipLogStub;
};
