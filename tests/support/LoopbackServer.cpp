/*
 * Runs an httplib server on its own thread and shares the prepared replies and the request log
 * with the test thread under one mutex. A request is decoded first, then logged and matched to a
 * reply under the lock; any delay is waited out on a condition variable before the response is
 * filled in. Shutdown raises a flag that releases waiting handlers, then stops the server and
 * joins its thread.
 */
#include "tests/support/LoopbackServer.h"

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testsupport {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns '+' into a space and %XX into one byte: "a+b%21" becomes "a b!", as 2 * 16 + 1 = 33. A '%'
// without two hex digits after it is kept as it stands, so "%zz" passes through unchanged.
std::string DecodePart(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out.push_back(' ');
        } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2])));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

}  // namespace

// Splits before decoding, so an encoded '&' or '=' stays inside its name or value. "a=1&&b" gives
// (a, 1) and (b, empty): empty parts are dropped, and a name without '=' gets an empty value.
std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    // After a trailing '&', start equals the size; substr allows that and yields an empty part.
    // The next step moves past the size and ends the loop.
    while (start <= body.size() && !body.empty()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string part = body.substr(start, end - start);
        if (!part.empty()) {
            // Only the first '=' separates, so "k=a=b" has the value "a=b".
            std::size_t eq = part.find('=');
            if (eq == std::string::npos) {
                fields.emplace_back(DecodePart(part), "");
            } else {
                fields.emplace_back(DecodePart(part.substr(0, eq)), DecodePart(part.substr(eq + 1)));
            }
        }
        start = end + 1;
    }
    return fields;
}

// A field sent empty and one not sent both give an empty string; HasField tells them apart.
std::string ReceivedRequest::Field(const std::string& name) const {
    for (const auto& [k, v] : fields) {
        if (k == name) return v;
    }
    return "";
}

bool ReceivedRequest::HasField(const std::string& name) const {
    for (const auto& f : fields) {
        if (f.first == name) return true;
    }
    return false;
}

std::vector<std::string> ReceivedRequest::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& f : fields) names.push_back(f.first);
    return names;
}

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    // Guards stopping, replies, fallback and received, which handlers and the test thread both
    // use. The port is set before the thread starts and needs no lock.
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::map<std::pair<std::string, std::string>, ServerReply> replies;
    ServerReply fallback{404, "", {}, false};
    std::vector<ReceivedRequest> received;

    void Handle(const httplib::Request& req, httplib::Response& res) {
        ReceivedRequest rec;
        rec.method = req.method;
        rec.module = req.get_param_value("m");
        rec.action = req.get_param_value("a");
        rec.body = req.body;
        rec.contentType = req.get_header_value("Content-Type");
        // Decoded here from the raw body because httplib keys its parameters by name and loses the
        // order they were sent in.
        if (req.method == "POST") rec.fields = DecodeForm(req.body);

        ServerReply reply;
        {
            std::lock_guard lock(mutex);
            // Logged before any wait, so a test can see a request whose answer is still held back.
            received.push_back(rec);
            auto it = replies.find({rec.module, rec.action});
            // The reply is copied, so the lock can be released and a later SetReply does not alter
            // an answer already chosen.
            reply = it != replies.end() ? it->second : fallback;
        }
        if (reply.never || reply.delay.count() > 0) {
            std::unique_lock lock(mutex);
            if (reply.never) {
                wake.wait(lock, [&] { return stopping; });
                return;
            }
            // Waiting releases the mutex, so other requests go on meanwhile. When the server
            // stops, the delay is cut short and the reply is filled in at once.
            wake.wait_for(lock, reply.delay, [&] { return stopping; });
        }
        res.status = reply.status;
        res.set_content(reply.body, "text/html; charset=UTF-8");
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    // The handlers and the thread hold this plain pointer, which stays valid because the
    // destructor joins the thread before impl_ is freed.
    Impl* impl = impl_.get();
    auto handler = [impl](const httplib::Request& req, httplib::Response& res) { impl->Handle(req, res); };
    impl->server.Get("/indexqlt.php", handler);
    impl->server.Post("/indexqlt.php", handler);
    // One request per connection, so that stopping never waits for an idle keep-alive connection.
    impl->server.set_keep_alive_max_count(1);
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    // Thrown before the thread exists; destroying a std::thread that is still joinable would
    // terminate the program.
    if (impl->port <= 0) throw std::runtime_error("loopback server: no free port");
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // Stopping a server that has not begun listening would leave its thread waiting forever.
    while (!impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(impl_->mutex);
        // Set under the mutex, so a handler cannot check the flag, miss the notification and then
        // sleep. Without the flag, a reply marked never would hold up the join below.
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int LoopbackServer::Port() const {
    return impl_->port;
}

std::string LoopbackServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

void LoopbackServer::SetReply(const std::string& module, const std::string& action, ServerReply reply) {
    std::lock_guard lock(impl_->mutex);
    // Replaces an earlier reply for the same pair and applies to requests matched from now on.
    impl_->replies[{module, action}] = std::move(reply);
}

void LoopbackServer::SetReply(const std::string& module, const std::string& action, std::string body) {
    SetReply(module, action, ServerReply{200, std::move(body), {}, false});
}

void LoopbackServer::SetDefaultReply(ServerReply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->fallback = std::move(reply);
}

std::vector<ReceivedRequest> LoopbackServer::Received() const {
    // Returns a copy made under the lock, so the caller can go through it while new requests
    // arrive.
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

std::size_t LoopbackServer::ReceivedCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received.size();
}

ReceivedRequest LoopbackServer::Last(const std::string& action) const {
    std::lock_guard lock(impl_->mutex);
    // Searches from the newest back and compares only the action, so requests to different modules
    // with the same action are not told apart.
    for (auto it = impl_->received.rbegin(); it != impl_->received.rend(); ++it) {
        if (it->action == action) return *it;
    }
    return {};
}

void LoopbackServer::ClearReceived() {
    std::lock_guard lock(impl_->mutex);
    // Only the log is emptied; the prepared replies stay in force.
    impl_->received.clear();
}

}  // namespace testsupport
