#pragma once
// HTTP for the game: URL-encoded form POSTs and plain GETs on libcurl's multi interface. Nothing here
// blocks: the frame loop calls Poll() once a frame, and finished requests complete inside that call, on
// the main thread. TLS peers and host names are always verified; plain http is refused except to the
// local machine. Error texts are generic (never the address), because the server address is a secret.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Request.h"

namespace engine {

struct FormField {
    std::string name;
    std::string value;
};
// Fields in the order they are sent.
using Form = std::vector<FormField>;

// application/x-www-form-urlencoded text of the fields: UTF-8 bytes, letters, digits and "*-._" kept,
// space as "+", every other byte as "%XX".
std::string FormEncode(const Form& form);

struct HttpResult {
    // False on a connection or protocol error or an HTTP error status (400 and above).
    bool ok = false;
    // The HTTP status, 0 when no reply arrived.
    long status = 0;
    // The reply body; empty on failure.
    std::string text;
    // Why the request failed; empty when ok.
    std::string error;
};

// One request; a routine waits for it with `co_await request;`. The client completes it in Poll().
class HttpRequest : public Request {
  public:
    bool IsDone() const { return isDone(); }
    HttpResult Result() const { return {ok(), status_, text(), error()}; }
    long status() const { return status_; }

    // A request that has already failed (for example when there is nowhere to send it).
    static std::shared_ptr<HttpRequest> Failed(std::string error);

    // Runs once when the request completes (at once when it already has).
    void OnDone(std::function<void(const HttpResult&)> fn);

    // Completion; called by the client, on the main thread.
    void Finish(HttpResult result);

  private:
    long status_ = 0;
    std::vector<std::function<void(const HttpResult&)>> waiters_;
};

class HttpClient {
  public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
    // Game replies are a word or a short list; anything bigger is refused rather than held.
    static constexpr std::size_t kDefaultMaxReply = 1024 * 1024;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client that the frame loop polls: while it has requests in flight it polls itself from the
    // running engine's loop. Other clients are polled by whoever owns them.
    static HttpClient& Main();

    std::shared_ptr<HttpRequest> Post(const std::string& url, const Form& form);
    std::shared_ptr<HttpRequest> Get(const std::string& url);

    // Drives the transfers without waiting and completes the finished ones.
    void Poll();
    std::size_t InFlight() const;

    // Applies to requests started afterwards.
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    std::chrono::milliseconds Timeout() const { return timeout_; }
    void SetMaxReply(std::size_t bytes) { maxReply_ = bytes; }

    // Whether a URL may be fetched: https, or http to a loopback host.
    static bool IsAllowedUrl(std::string_view url);

  private:
    struct Transfer;
    std::shared_ptr<HttpRequest> Start(const std::string& url, const std::string* body);
    void EnsurePolled();

    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    // Requests refused before they started; they complete at the next Poll, like any other.
    std::vector<std::pair<std::shared_ptr<HttpRequest>, HttpResult>> refused_;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    std::size_t maxReply_ = kDefaultMaxReply;
    // Alive while this client's poller sits in an engine's loop.
    std::weak_ptr<int> poller_;
};

}  // namespace engine
