#pragma once
// Age compliance: after a login the game starts a compliance session for the account; the service then
// calls the registered handler with a code (kMayPlay: the player may play) and a message. A code that
// arrives while no handler is registered is held until one is. Exit ends the session and drops any
// answer still to come. Needs the core initialised with compliance options.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Request.h"

namespace platform {

class AgeRangeRequest : public engine::Request {
  public:
    int value() const { return value_; }
    void Succeed(int value) {
        if (isDone()) return;
        value_ = value;
        Complete(std::to_string(value));
    }

  private:
    int value_ = -1;
};

class Compliance {
  public:
    static constexpr int kMayPlay = 500;
    using Callback = std::function<void(int code, const std::string& message)>;

    // Replaces the handler; a held code is delivered to it in a later frame.
    static void RegisterCallback(Callback callback);
    // Answers (settings compliance-code, compliance-delay) through the handler.
    static void Startup(const std::string& unionId);
    static std::shared_ptr<AgeRangeRequest> GetAgeRange();
    static void Exit();

    // Forgets the handler and the session (platform::Reset).
    static void Clear();
};

}  // namespace platform
