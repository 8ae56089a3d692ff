#pragma once
// What every exchange with the game server shares: the request goes out only when there is a base
// address (else it fails at once, on the normal failure path), a failure is logged as ">>> " and the
// error, and a JSON reply is read as the JSON array it must be, then placed under the key its records
// are read from. Replies are never spliced into JSON text.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"

class ServerRequest {
  public:
    static inline const std::string kNoAddress = "server address not set";
    static inline const std::string kNoSalts = "server salts not set";
    static inline const std::string kBadReply = "reply is not the expected JSON";
    // The toast most failed exchanges show.
    static inline const std::string kNetFailTip = "网络异常，请重试！";

    // A URL-encoded form POST. `signedForm`: the exchange carries digests, so it needs the salts too.
    static std::shared_ptr<engine::HttpRequest> Post(const std::string& url, const engine::Form& form,
                                                     bool signedForm = false);
    static std::shared_ptr<engine::HttpRequest> Get(const std::string& url);

    // Logs ">>> " followed by the error.
    static void LogFail(const engine::HttpResult& result);
    static void LogFail(const std::string& error);
    // Whether the exchange failed; a failure is logged and the player told that the network failed.
    static bool FailedWithToast(const engine::HttpResult& result);

    // {key: reply} when the reply is a JSON array; otherwise nothing, logged as a failed request.
    static std::optional<nlohmann::json> WrapArray(const std::string& reply, const std::string& key);

    // The client requests go through (the frame loop's; tests may point it elsewhere).
    static engine::HttpClient& Client();
    static void SetClient(engine::HttpClient* client);
};

// Toasts and message boxes of the exchanges, handed to the alert layer.
namespace ServerAlert {

void Toast(const std::string& text);
void MessageBox(const std::string& text, const std::string& title, const std::string& button);

// Receives what would be shown instead of the alert layer (tests); nullptr restores the alert layer.
// `button` is empty for a toast.
using Sink =
    std::function<void(const std::string& text, const std::string& title, const std::string& button)>;
void SetSink(Sink sink);

}  // namespace ServerAlert
