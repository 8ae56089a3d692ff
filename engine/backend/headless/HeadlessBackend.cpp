/*
 * Hands injected events over once, in order, and paces frames against a running deadline.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <thread>

namespace engine {

HeadlessBackend::HeadlessBackend(const BackendOptions& options)
    : width_(options.width), height_(options.height) {}

void HeadlessBackend::PollEvents(std::vector<InputEvent>& out) {
    // Appends, so events already in out stay ahead of these.
    for (auto& e : pending_) out.push_back(std::move(e));
    pending_.clear();
}

void HeadlessBackend::WaitForNextFrame(int targetFrameRate) {
    if (!pacing_ || targetFrameRate <= 0) return;
    auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / targetFrameRate));
    auto now = std::chrono::steady_clock::now();
    if (next_ < now - period) next_ = now;  // fell behind: don't race to catch up
    // Steps from the last deadline, not from now, so small delays do not add up: at 50 frames a
    // second, a frame 10 ms late is followed by a sleep of 10 ms instead of 20.
    next_ += period;
    std::this_thread::sleep_until(next_);
}

}  // namespace engine
