/*
 * Sends server exchanges through one replaceable HTTP client and reports their failures. Post and
 * Get check ServerSettings first, so a missing setting comes back as an already failed request and
 * callers need only one failure path. Results then go to FailedWithToast and reply texts to
 * WrapArray, and both log through LogFail. Alerts go to a sink when one is set, otherwise out as
 * change notes.
 */
#include "GameScript/ServerRequest.h"

#include "GameEngine/ChangeNotes.h"
#include "GameScript/ServerSettings.h"
#include "logger/Logger.h"

namespace {
// Not owned: whoever sets it keeps it alive until SetClient(nullptr), which brings back
// HttpClient::Main().
engine::HttpClient* gClient = nullptr;
ServerAlert::Sink gAlertSink;
}  // namespace

engine::HttpClient& ServerRequest::Client() {
    return gClient ? *gClient : engine::HttpClient::Main();
}

void ServerRequest::SetClient(engine::HttpClient* client) {
    gClient = client;
}

std::shared_ptr<engine::HttpRequest> ServerRequest::Post(const std::string& url, const engine::Form& form,
                                                         bool signedForm) {
    if (!ServerSettings::HasBase()) return engine::HttpRequest::Failed(kNoAddress);
    // Tested after the base address, so when both are missing the error is kNoAddress.
    if (signedForm && !ServerSettings::HasSalts()) return engine::HttpRequest::Failed(kNoSalts);
    return Client().Post(url, form);
}

std::shared_ptr<engine::HttpRequest> ServerRequest::Get(const std::string& url) {
    if (!ServerSettings::HasBase()) return engine::HttpRequest::Failed(kNoAddress);
    return Client().Get(url);
}

void ServerRequest::LogFail(const engine::HttpResult& result) {
    LogFail(result.error);
}

bool ServerRequest::FailedWithToast(const engine::HttpResult& result) {
    if (result.ok) return false;
    LogFail(result);
    ServerAlert::Toast(kNetFailTip);
    return true;
}

void ServerRequest::LogFail(const std::string& error) {
    Logger::Log(">>> " + error);
}

std::optional<nlohmann::json> ServerRequest::WrapArray(const std::string& reply, const std::string& key) {
    // With exceptions off, malformed text gives a discarded value. That is not an array, so it
    // takes the same failure branch as an object or a number.
    nlohmann::json value = nlohmann::json::parse(reply, nullptr, /*allow_exceptions=*/false);
    if (!value.is_array()) {
        LogFail(kBadReply);
        return std::nullopt;
    }
    nlohmann::json wrapped = nlohmann::json::object();
    // Reply [1,2] with key "list" becomes {"list":[1,2]}. An empty array is still a success.
    wrapped[key] = std::move(value);
    return wrapped;
}

void ServerAlert::Toast(const std::string& text) {
    if (gAlertSink) {
        gAlertSink(text, "", "");
    } else {
        ChangeNotes::Publish(TipAsked{text});
    }
}

void ServerAlert::MessageBox(const std::string& text, const std::string& title, const std::string& button) {
    if (gAlertSink) {
        gAlertSink(text, title, button);
    } else {
        ChangeNotes::Publish(BoxAsked{text, title, button});
    }
}

void ServerAlert::SetSink(Sink sink) {
    gAlertSink = std::move(sink);
}
