#pragma once
// Request: the result of work that completes later on the main thread (an HTTP exchange, a fetch of a
// packaged file, a platform call). A routine waits for it with `co_await request;` (Routine.h).
// Producers call Complete or Fail exactly once, on the main thread; later calls are ignored.
// Subclasses may add fields (a status code, say); routines await any shared_ptr<Request subclass>.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Request {
  public:
    virtual ~Request() = default;

    bool isDone() const { return done_; }
    bool ok() const { return done_ && error_.empty(); }
    // Empty while running or after success; the failure's text otherwise.
    const std::string& error() const { return error_; }
    // The reply: text, or bytes held in a string (a packaged file's contents).
    const std::string& text() const { return data_; }
    const std::string& bytes() const { return data_; }

    void Complete(std::string data) {
        if (done_) return;
        data_ = std::move(data);
        done_ = true;
    }
    void Fail(std::string error) {
        if (done_) return;
        error_ = error.empty() ? std::string("unknown error") : std::move(error);
        done_ = true;
    }

  private:
    bool done_ = false;
    std::string data_;
    std::string error_;
};

using RequestPtr = std::shared_ptr<Request>;

}  // namespace engine
