#pragma once
// A stand-in game server for tests: HTTP on 127.0.0.1 at a free port, answering
// "/indexqlt.php?m=<module>&a=<action>" with whatever the test set for that module and action, and
// recording every request it received with its form fields in the order they were sent.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ServerReply {
    int status = 200;
    std::string body;
    // Wait this long before answering.
    std::chrono::milliseconds delay{0};
    // Never answer (until the server stops).
    bool never = false;
};

struct ReceivedRequest {
    std::string method;
    std::string module;
    std::string action;
    // Decoded form fields of a POST, in order.
    std::vector<std::pair<std::string, std::string>> fields;
    // The raw body as it arrived.
    std::string body;
    std::string contentType;

    // The value of the first field with that name; empty when none.
    std::string Field(const std::string& name) const;
    bool HasField(const std::string& name) const;
    std::vector<std::string> FieldNames() const;
};

// Decodes an application/x-www-form-urlencoded text into its ordered fields.
std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body);

class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const;
    // "http://127.0.0.1:<port>", the base address to give the game.
    std::string BaseUrl() const;

    void SetReply(const std::string& module, const std::string& action, ServerReply reply);
    void SetReply(const std::string& module, const std::string& action, std::string body);
    // For a module and action the test did not set (404 with an empty body unless changed).
    void SetDefaultReply(ServerReply reply);

    std::vector<ReceivedRequest> Received() const;
    std::size_t ReceivedCount() const;
    // The last request received for that action; an empty record when none.
    ReceivedRequest Last(const std::string& action) const;
    void ClearReceived();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport

namespace testsupport {

// An https server on 127.0.0.1 with a fresh self-signed certificate, which no client should trust.
// It answers "ok" to everything.
class UntrustedTlsServer {
  public:
    UntrustedTlsServer();
    ~UntrustedTlsServer();
    UntrustedTlsServer(const UntrustedTlsServer&) = delete;
    UntrustedTlsServer& operator=(const UntrustedTlsServer&) = delete;

    // "https://127.0.0.1:<port>"
    std::string BaseUrl() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
