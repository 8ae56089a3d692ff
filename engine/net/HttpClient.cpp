/*
 * Runs HTTP requests without blocking, on libcurl's multi interface loaded at run time. Start
 * checks the address and queues either a transfer or a refusal; Poll advances the transfers,
 * collects what has ended and completes those requests, which calls their waiters. The shared Main
 * client registers an engine poller while it has work; other clients depend on their owner calling
 * Poll. Failures of any kind reach the caller as a finished request with an error text, not as a
 * null request.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <exception>
#include <type_traits>
#include <cctype>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// libcurl, with its TLS and name libraries, is loaded when the first client is made rather than when
// the game starts: the login screen needs none of it, and loading it costs more than that screen.
struct CurlApi {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_global_cleanup) global_cleanup = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_free) free = nullptr;
    bool ok = false;

    CurlApi() {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        bool all = true;
        // One missing symbol makes the whole table unusable, so callers holding a non-null Curl()
        // need not test single functions.
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            all = all && fn;
        };
        get(global_init, "curl_global_init");
        get(global_cleanup, "curl_global_cleanup");
        get(easy_init, "curl_easy_init");
        get(easy_cleanup, "curl_easy_cleanup");
        get(easy_setopt, "curl_easy_setopt");
        get(easy_getinfo, "curl_easy_getinfo");
        get(easy_strerror, "curl_easy_strerror");
        get(multi_init, "curl_multi_init");
        get(multi_cleanup, "curl_multi_cleanup");
        get(multi_add_handle, "curl_multi_add_handle");
        get(multi_remove_handle, "curl_multi_remove_handle");
        get(multi_perform, "curl_multi_perform");
        get(multi_info_read, "curl_multi_info_read");
        get(url, "curl_url");
        get(url_set, "curl_url_set");
        get(url_get, "curl_url_get");
        get(url_cleanup, "curl_url_cleanup");
        get(free, "curl_free");
        // The short circuit matters: global_init may be null when a lookup failed.
        ok = all && global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;  // the library stays loaded
    }
    ~CurlApi() {
        if (ok) global_cleanup();
    }
};

// nullptr when libcurl cannot be loaded: then every request fails.
const CurlApi* Curl() {
    // Loading is tried once per process; a failure is remembered and not retried.
    static CurlApi api;
    return api.ok ? &api : nullptr;
}

constexpr const char* kNoCurl = "no network library (libcurl.so.4)";

CURLM* Multi(void* p) {
    return static_cast<CURLM*>(p);
}

bool IsLoopbackHost(std::string_view host) {
    // The brackets belong to the host: curl's URL parser returns IPv6 hosts with them.
    if (host == "localhost" || host == "[::1]") return true;
    if (!host.starts_with("127.")) return false;
    return std::all_of(host.begin(), host.end(),
                       [](char c) { return c == '.' || std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

// Builds an application/x-www-form-urlencoded body, keeping field order and duplicate names. The
// value "a b&c" becomes "a+b%26c". Encoding goes byte by byte, so a two-byte UTF-8 character gives
// two escapes.
std::string FormEncode(const Form& form) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    auto encode = [&](const std::string& s) {
        // Unsigned, because isalnum must not get a negative value and c >> 4 has to stay within 0
        // to 15.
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

// The request is already done when returned, so OnDone on it runs the callback at once, inside the
// call.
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
    // The first result wins; a later call changes nothing and calls no waiter again.
    if (isDone()) return;
    status_ = result.status;
    if (result.ok) {
        Complete(std::move(result.text));
    } else {
        Fail(std::move(result.error));
    }
    // The request is done by now, so a waiter that calls OnDone again gets its callback run
    // directly and the list being walked stays untouched.
    auto waiters = std::move(waiters_);
    waiters_.clear();
    HttpResult done = Result();
    for (auto& w : waiters) w(done);
}

// State of one running request. curl holds its address as write target and private pointer, so it
// must stay in place on the heap until the easy handle is gone.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    std::string body;
    std::string reply;
    std::size_t maxReply = 0;
    bool tooLarge = false;

    ~Transfer() {
        if (easy) Curl()->easy_cleanup(easy);
    }

    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::size_t n = size * count;
        // With a limit of 10 and 8 bytes held, 2 more fit and 3 abort. tooLarge lets Poll tell
        // this from other write errors.
        if (t->reply.size() + n > t->maxReply) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->reply.append(data, n);
        return n;
    }
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    for (auto& t : transfers_) {
        // Waiters may belong to objects already gone at shutdown: nothing is completed here.
        Curl()->multi_remove_handle(Multi(multi_), t->easy);
    }
    // Frees the easy handles, already detached above, before the multi handle goes.
    transfers_.clear();
    if (multi_) Curl()->multi_cleanup(Multi(multi_));
}

HttpClient& HttpClient::Main() {
    static HttpClient client;
    return client;
}

bool HttpClient::IsAllowedUrl(std::string_view url) {
    const CurlApi* c = Curl();
    if (!c) return false;
    CURLU* u = c->url();
    if (!u) return false;
    std::string text(url);
    bool allowed = false;
    // curl's own parser judges the address, so the check and the transfer read it alike. With no
    // flags set, an address lacking a scheme is rejected.
    if (c->url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (c->url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            c->url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            std::string_view s(scheme);
            allowed = s == "https" || (s == "http" && IsLoopbackHost(host));
        }
        c->free(scheme);
        c->free(host);
    }
    c->url_cleanup(u);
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
    // Refusals are queued rather than finished here, so callbacks run from Poll for these requests
    // as well, after the caller has had the chance to attach them.
    auto refuse = [&](std::string error) {
        HttpResult r;
        r.error = std::move(error);
        refused_.emplace_back(request, std::move(r));
        if (this == &Main()) EnsurePolled();
        return request;
    };
    const CurlApi* c = Curl();
    if (!c) return refuse(kNoCurl);
    if (!IsAllowedUrl(url)) return refuse("address refused: only https is allowed");
    if (!multi_) multi_ = c->multi_init();
    if (!multi_) return refuse("out of memory");

    auto t = std::make_unique<Transfer>();
    t->easy = c->easy_init();
    if (!t->easy) return refuse("out of memory");
    t->request = request;
    t->maxReply = maxReply_;
    CURL* e = t->easy;
    // Redirects stay off because their target would not pass through IsAllowedUrl; a 302 therefore
    // arrives as an ok result with that status. NOSIGNAL keeps curl's timeouts from using process
    // signals.
    auto set = c->easy_setopt;
    set(e, CURLOPT_URL, url.c_str());
    set(e, CURLOPT_PROTOCOLS_STR, "http,https");
    set(e, CURLOPT_FOLLOWLOCATION, 0L);
    set(e, CURLOPT_SSL_VERIFYPEER, 1L);
    set(e, CURLOPT_SSL_VERIFYHOST, 2L);
    set(e, CURLOPT_NOSIGNAL, 1L);
    set(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
    set(e, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    set(e, CURLOPT_WRITEDATA, t.get());
    set(e, CURLOPT_PRIVATE, t.get());
    if (body) {
        // curl does not copy POSTFIELDS, and Post's string dies when Post returns, so the transfer
        // keeps its own copy. The explicit size lets the body contain zero bytes.
        t->body = *body;
        set(e, CURLOPT_POST, 1L);
        set(e, CURLOPT_POSTFIELDS, t->body.c_str());
        set(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    } else {
        set(e, CURLOPT_HTTPGET, 1L);
    }
    // On failure t still owns the easy handle and frees it on return.
    if (c->multi_add_handle(Multi(multi_), e) != CURLM_OK) return refuse("request could not start");
    transfers_.push_back(std::move(t));
    if (this == &Main()) EnsurePolled();
    return request;
}

void HttpClient::EnsurePolled() {
    Engine* eng = Engine::TryInstance();
    // A live token means a poller is already registered. Without an engine, requests wait until a
    // later Start finds one or Poll is called directly.
    if (!eng || !poller_.expired()) return;
    // The token dies with the poller, when it finishes or when its engine goes.
    auto token = std::make_shared<int>(0);
    poller_ = token;
    eng->AddPoller([this, token] {
        Poll();
        // Checked after Poll, so requests that waiters have just started keep this poller going.
        if (InFlight() > 0) return false;
        // The lambda still holds the token here, so without the reset poller_ would not look
        // expired yet.
        poller_.reset();  // a request started from here on registers a new poller
        return true;
    });
}

void HttpClient::Poll() {
    // Taken out first: a refusal caused by a waiter during this call goes into the emptied list
    // and completes in the next Poll.
    std::vector<std::pair<std::shared_ptr<HttpRequest>, HttpResult>> finished = std::move(refused_);
    refused_.clear();

    if (!transfers_.empty()) {
        const CurlApi* c = Curl();
        int running = 0;
        c->multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* msg = c->multi_info_read(Multi(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* e = msg->easy_handle;
            // Read before multi_remove_handle, which invalidates the message.
            CURLcode code = msg->data.result;
            Transfer* raw = nullptr;
            c->easy_getinfo(e, CURLINFO_PRIVATE, &raw);
            HttpResult r;
            c->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
            // Tested first, since an aborted oversized reply also carries a curl error code.
            if (raw->tooLarge) {
                r.error = "reply too large";
            } else if (code != CURLE_OK) {
                // The generic text only: curl's detailed message names the host.
                r.error = c->easy_strerror(code);
            } else if (r.status >= 400) {
                // curl counts a 404 as a successful transfer, so the status decides; the reply
                // body is dropped.
                r.error = "HTTP " + std::to_string(r.status);
            } else {
                r.ok = true;
                r.text = std::move(raw->reply);
            }
            c->multi_remove_handle(Multi(multi_), e);
            auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [&](const auto& p) { return p.get() == raw; });
            // Shares the request before the erase destroys the transfer raw points to.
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
    // Refusals count too, otherwise the poller could stop before delivering them.
    return transfers_.size() + refused_.size();
}

}  // namespace engine
