/*
 * Alternates a check of done() with client.Poll() on the calling thread until the condition or the
 * limit ends the wait.
 */
#include "tests/support/NetPoll.h"

#include <thread>

namespace testsupport {

bool PollUntil(engine::HttpClient& client, const std::function<bool()>& done,
               std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        client.Poll();
        // A condition met by this poll returns without another sleep.
        if (done()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
