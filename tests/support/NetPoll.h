#pragma once
// Drives an HTTP client the way the frame loop does, until a condition holds or a time limit passes.
#include <chrono>
#include <functional>

#include "engine/net/HttpClient.h"

namespace testsupport {

// Polls every millisecond; true when the condition held before the limit.
bool PollUntil(engine::HttpClient& client, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(20));

}  // namespace testsupport
