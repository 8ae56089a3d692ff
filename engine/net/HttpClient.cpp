#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <cctype>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

void EnsureCurl() {
    static CurlGlobal global;
}

CURLM* Multi(void* p) {
    return static_cast<CURLM*>(p);
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (!host.starts_with("127.")) return false;
    return std::all_of(host.begin(), host.end(),
                       [](char c) { return c == '.' || std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string FormEncode(const Form& form) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    auto encode = [&](const std::string& s) {
        for (unsigned char c : s) {
            if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
                out.push_back(static_cast<char>(c));
            } else if (c == ' ') {
                out.push_back('+');
            } else {
                out.push_back('%');
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
            }
        }
    };
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (i > 0) out.push_back('&');
        encode(form[i].name);
        out.push_back('=');
        encode(form[i].value);
    }
    return out;
}

std::shared_ptr<HttpRequest> HttpRequest::Failed(std::string error) {
    auto req = std::make_shared<HttpRequest>();
    HttpResult r;
    r.error = std::move(error);
    req->Finish(std::move(r));
    return req;
}

void HttpRequest::OnDone(std::function<void(const HttpResult&)> fn) {
    if (isDone()) {
        fn(Result());
        return;
    }
    waiters_.push_back(std::move(fn));
}

void HttpRequest::Finish(HttpResult result) {
    if (isDone()) return;
    status_ = result.status;
    if (result.ok) {
        Complete(std::move(result.text));
    } else {
        Fail(std::move(result.error));
    }
    auto waiters = std::move(waiters_);
    waiters_.clear();
    HttpResult done = Result();
    for (auto& w : waiters) w(done);
}

struct HttpClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    std::string body;
    std::string reply;
    std::size_t maxReply = 0;
    bool tooLarge = false;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::size_t n = size * count;
        if (t->reply.size() + n > t->maxReply) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->reply.append(data, n);
        return n;
    }
};

HttpClient::HttpClient() {
    EnsureCurl();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& t : transfers_) {
        // Waiters may belong to objects already gone at shutdown: nothing is completed here.
        curl_multi_remove_handle(Multi(multi_), t->easy);
    }
    transfers_.clear();
    curl_multi_cleanup(Multi(multi_));
}

HttpClient& HttpClient::Main() {
    static HttpClient client;
    return client;
}

bool HttpClient::IsAllowedUrl(std::string_view url) {
    CURLU* u = curl_url();
    std::string text(url);
    bool allowed = false;
    if (curl_url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            std::string_view s(scheme);
            allowed = s == "https" || (s == "http" && IsLoopbackHost(host));
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(u);
    return allowed;
}

std::shared_ptr<HttpRequest> HttpClient::Post(const std::string& url, const Form& form) {
    std::string body = FormEncode(form);
    return Start(url, &body);
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) {
    return Start(url, nullptr);
}

std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, const std::string* body) {
    auto request = std::make_shared<HttpRequest>();
    auto refuse = [&](std::string error) {
        HttpResult r;
        r.error = std::move(error);
        refused_.emplace_back(request, std::move(r));
        if (this == &Main()) EnsurePolled();
        return request;
    };
    if (!IsAllowedUrl(url)) return refuse("address refused: only https is allowed");

    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (!t->easy) return refuse("out of memory");
    t->request = request;
    t->maxReply = maxReply_;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (body) {
        t->body = *body;
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) return refuse("request could not start");
    transfers_.push_back(std::move(t));
    if (this == &Main()) EnsurePolled();
    return request;
}

void HttpClient::EnsurePolled() {
    Engine* eng = Engine::TryInstance();
    if (!eng || !poller_.expired()) return;
    // The token dies with the poller, when it finishes or when its engine goes.
    auto token = std::make_shared<int>(0);
    poller_ = token;
    eng->AddPoller([this, token] {
        Poll();
        if (InFlight() > 0) return false;
        poller_.reset();  // a request started from here on registers a new poller
        return true;
    });
}

void HttpClient::Poll() {
    std::vector<std::pair<std::shared_ptr<HttpRequest>, HttpResult>> finished = std::move(refused_);
    refused_.clear();

    if (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* e = msg->easy_handle;
            CURLcode code = msg->data.result;
            Transfer* raw = nullptr;
            curl_easy_getinfo(e, CURLINFO_PRIVATE, &raw);
            HttpResult r;
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
            if (raw->tooLarge) {
                r.error = "reply too large";
            } else if (code != CURLE_OK) {
                // The generic text only: curl's detailed message names the host.
                r.error = curl_easy_strerror(code);
            } else if (r.status >= 400) {
                r.error = "HTTP " + std::to_string(r.status);
            } else {
                r.ok = true;
                r.text = std::move(raw->reply);
            }
            curl_multi_remove_handle(Multi(multi_), e);
            auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [&](const auto& p) { return p.get() == raw; });
            finished.emplace_back(raw->request, std::move(r));
            transfers_.erase(it);
        }
    }
    // Completion last: a waiter may start new requests. A waiter that throws must not leave the other
    // finished requests pending forever, so all complete before the first error goes on.
    std::exception_ptr error;
    for (auto& [req, result] : finished) {
        try {
            req->Finish(std::move(result));
        } catch (...) {
            if (!error) error = std::current_exception();
        }
    }
    if (error) std::rethrow_exception(error);
}

std::size_t HttpClient::InFlight() const {
    return transfers_.size() + refused_.size();
}

}  // namespace engine
