/*
 * Drives the HTTP client against a server on loopback and checks what goes out on the wire, what
 * comes back and how failures are worded. A request handed out by Get or Post finishes while its
 * client is polled, so a test either polls through PollUntil or runs engine frames, which poll the
 * shared main client. Results are then read from the request itself, from a waiter set with
 * OnDone, or from a coroutine resumed by co_await. The last tests share that main client across
 * engine instances, so each ends by checking that nothing is left in flight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NetPoll.h"

using engine::Form;
using engine::HttpClient;
using engine::HttpResult;
using testsupport::LoopbackServer;
using testsupport::PollUntil;
using testsupport::ServerReply;

namespace {

// Members are destroyed in reverse order of declaration, so the client goes before the server it
// talks to.
class HttpClientTest : public ::testing::Test {
  protected:
    // Module and action go into the query as they are, without encoding, so pass only plain names
    // such as "e500".
    std::string Url(const std::string& module, const std::string& action) const {
        return server.BaseUrl() + "/indexqlt.php?m=" + module + "&a=" + action;
    }
    // Uses EXPECT because the ASSERT macros need a function returning void. After a failed wait it
    // still reads the result, so a later mismatch may only be the echo of the wait that ran out.
    HttpResult Wait(const std::shared_ptr<engine::HttpRequest>& req) {
        EXPECT_TRUE(PollUntil(client, [&] { return req->IsDone(); }));
        return req->Result();
    }

    LoopbackServer server;
    HttpClient client;
};

TEST(FormEncodeTest, EncodesEveryByteAFormRequires) {
    struct Case {
        std::string value;
        std::string encoded;
    };
    // Encoding works byte by byte: each of the three Chinese characters is three UTF-8 bytes and
    // so becomes three %XX groups. A space turns into "+", while "~" is escaped although "*-._"
    // are not. Line ends stay as given, with "\n" becoming %0A and not %0D%0A. The explicit length
    // 3 in the last row keeps the zero byte, where a plain C string would end after \xff.
    const std::vector<Case> cases = {
        {"abcXYZ019", "abcXYZ019"},
        {"*-._", "*-._"},
        {"a b", "a+b"},
        {"&=+%?#/~", "%26%3D%2B%25%3F%23%2F%7E"},
        {"新东家", "%E6%96%B0%E4%B8%9C%E5%AE%B6"},
        {"v,101;dl,3;", "v%2C101%3Bdl%2C3%3B"},
        {"a\nb\r\n\t", "a%0Ab%0D%0A%09"},
        {"", ""},
        {std::string("\xff\x00z", 3), "%FF%00z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::FormEncode({{"k", c.value}}), "k=" + c.encoded) << c.value;
    }
    // Names are encoded like values, and a repeated name is kept in its place: both "b" fields
    // survive, neither sorted nor merged.
    EXPECT_EQ(engine::FormEncode({{"b", "1"}, {"a b", "2"}, {"b", "3"}}), "b=1&a+b=2&b=3");
}

TEST_F(HttpClientTest, PostSendsTheFieldsInOrderAndDeliversTheReply) {
    server.SetReply("QLTTapLogin", "Upinfo", "ok");
    // The second value holds the form's own separators and a literal "%20", which must arrive as
    // those three characters and not as a space. The last field checks that an empty value is
    // still sent.
    Form form = {{"id", "0"}, {"username", "新东家 a&b=c+d%20e\nf"}, {"yinzi", "-5"}, {"empty", ""}};
    auto req = client.Post(Url("QLTTapLogin", "Upinfo"), form);
    // Holds because Post only starts the request; no poll has run yet.
    EXPECT_FALSE(req->IsDone());
    HttpResult r = Wait(req);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.text, "ok");
    EXPECT_EQ(r.error, "");

    auto got = server.Last("Upinfo");
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.module, "QLTTapLogin");
    EXPECT_EQ(got.contentType, "application/x-www-form-urlencoded");
    // Stops the test on a wrong count, since the loop below indexes got.fields by the size of
    // form.
    ASSERT_EQ(got.fields.size(), 4u);
    for (std::size_t i = 0; i < form.size(); ++i) {
        EXPECT_EQ(got.fields[i].first, form[i].name);
        EXPECT_EQ(got.fields[i].second, form[i].value);
    }
}

TEST_F(HttpClientTest, GetDeliversTheBody) {
    server.SetReply("TimeApi", "getTime", "1700000000");
    HttpResult r = Wait(client.Get(Url("TimeApi", "getTime")));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.text, "1700000000");
    EXPECT_EQ(server.Last("getTime").method, "GET");
}

TEST_F(HttpClientTest, FailuresEndWithAnErrorText) {
    EXPECT_EQ(client.Timeout(), std::chrono::seconds(30));
    // The limit is 1048576 bytes and the "huge" reply is 1048577, so a single byte over must be
    // enough to fail.
    client.SetMaxReply(1024 * 1024);
    server.SetReply("M", "e500", ServerReply{500, "boom", {}, false});
    server.SetReply("M", "e404", ServerReply{404, "", {}, false});
    server.SetReply("M", "never", ServerReply{200, "", {}, true});
    server.SetReply("M", "huge", std::string(1024 * 1024 + 1, 'x'));
    std::string closedPort;
    {
        // Lives only for this block: its address stays in closedPort after the server has gone,
        // which gives the "refused" row a port where nobody answers.
        LoopbackServer gone;
        closedPort = gone.BaseUrl();
    }
    struct Case {
        std::string name;
        std::string url;
        std::string error;
        // Short only where the time-out is the point; replies that come get the default.
        std::chrono::milliseconds timeout = HttpClient::kDefaultTimeout;
    };
    // Errors are compared as whole strings. "Timeout was reached" and "Couldn't connect to server"
    // are libcurl's own wording, so a library that words them differently would fail these rows.
    const std::vector<Case> cases = {
        {"http status", Url("M", "e500"), "HTTP 500"},
        {"not found", Url("M", "e404"), "HTTP 404"},
        {"time-out", Url("M", "never"), "Timeout was reached", std::chrono::milliseconds(300)},
        {"huge body", Url("M", "huge"), "reply too large"},
        {"refused", closedPort + "/indexqlt.php?m=M&a=x", "Couldn't connect to server"},
        {"plain http off loopback", "http://example.com/indexqlt.php?m=M&a=x",
         "address refused: only https is allowed"},
        {"not a url", "::nonsense", "address refused: only https is allowed"},
        {"other scheme", "file:///etc/passwd", "address refused: only https is allowed"},
    };
    for (const auto& c : cases) {
        // Set again for every row, so the 300 ms of the time-out row doesn't carry over to the
        // large reply after it.
        client.SetTimeout(c.timeout);
        HttpResult r = Wait(client.Post(c.url, {{"a", "1"}}));
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.error, c.error) << c.name;
        // The address is a secret: it never shows in an error.
        EXPECT_EQ(r.error.find("127.0.0.1"), std::string::npos) << c.name;
    }
    // Each way of failing must also take the request off the client's list.
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, SeveralRequestsInFlightCompleteIndependently) {
    server.SetReply("M", "slow", ServerReply{200, "slow", std::chrono::milliseconds(300), false});
    server.SetReply("M", "fast", "fast");
    server.SetReply("M", "bad", ServerReply{500, "", {}, false});
    std::vector<std::string> order;
    // The slow request is started first, so completing in the order of starting would put "slow"
    // at the front and fail the check on order.back().
    auto slow = client.Post(Url("M", "slow"), {});
    auto fast = client.Post(Url("M", "fast"), {});
    auto bad = client.Get(Url("M", "bad"));
    slow->OnDone([&](const HttpResult& r) { order.push_back(r.text); });
    fast->OnDone([&](const HttpResult& r) { order.push_back(r.text); });
    bad->OnDone([&](const HttpResult& r) { order.push_back(r.error); });
    EXPECT_EQ(client.InFlight(), 3u);
    client.Poll();
    // The server holds this reply back for 300 ms, so one poll right after the start can't finish
    // it.
    EXPECT_FALSE(slow->IsDone());
    ASSERT_TRUE(PollUntil(client, [&] { return slow->IsDone() && fast->IsDone() && bad->IsDone(); }));
    ASSERT_EQ(order.size(), 3u);
    // Only the last place is fixed; "fast" and "bad" may finish in either order.
    EXPECT_EQ(order.back(), "slow");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, ManyRequestsInFlightEachGetTheirOwnReply) {
    constexpr int kCount = 40;
    std::vector<std::shared_ptr<engine::HttpRequest>> reqs;
    auto name = [](char prefix, int i) { return std::string(1, prefix) + std::to_string(i); };
    for (int i = 0; i < kCount; ++i) {
        // Each request has its own action and reply, such as "a7" and "r7", so a reply handed to
        // the wrong request shows up as a wrong text.
        server.SetReply("M", name('a', i), name('r', i));
        reqs.push_back(i % 2 ? client.Get(Url("M", name('a', i)))
                             : client.Post(Url("M", name('a', i)), {{"n", std::to_string(i)}}));
    }
    EXPECT_EQ(client.InFlight(), std::size_t{kCount});
    ASSERT_TRUE(PollUntil(client, [&] {
        return std::all_of(reqs.begin(), reqs.end(), [](const auto& r) { return r->IsDone(); });
    }));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(reqs[i]->Result().text, name('r', i)) << i;
        // Even numbers were posted with a field "n"; odd ones were GETs without a body.
        if (i % 2 == 0) {
            EXPECT_EQ(server.Last(name('a', i)).Field("n"), std::to_string(i));
        }
    }
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, AClientDestroyedWithRequestsInFlightCompletesNone) {
    server.SetReply("M", "never", ServerReply{200, "", {}, true});
    server.SetReply("M", "slow", ServerReply{200, "slow", std::chrono::milliseconds(100), false});
    int called = 0;
    // Declared outside the block so that the requests outlive the client and can still be asked
    // for their state.
    std::shared_ptr<engine::HttpRequest> never, slow;
    {
        HttpClient gone;
        never = gone.Get(Url("M", "never"));
        slow = gone.Post(Url("M", "slow"), {{"a", "1"}});
        gone.Poll();
        // At shutdown the waiters may belong to objects already destroyed: none runs.
        never->OnDone([&](const HttpResult&) { ++called; });
        slow->OnDone([&](const HttpResult&) { ++called; });
    }
    // Longer than the 100 ms delay of "slow", so its reply would have been due by now if anything
    // were still waiting for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(never->IsDone());
    EXPECT_FALSE(slow->IsDone());
}

TEST_F(HttpClientTest, AWaiterMayStartTheNextRequest) {
    server.SetReply("M", "one", "1");
    server.SetReply("M", "two", "2");
    std::shared_ptr<engine::HttpRequest> second;
    auto first = client.Get(Url("M", "one"));
    // The waiter runs while the client is being polled and calls Get on that same client, so
    // completing requests has to cope with a new one being added midway.
    first->OnDone([&](const HttpResult&) { second = client.Get(Url("M", "two")); });
    // second stays null until the first waiter has run, hence the test for null before IsDone.
    ASSERT_TRUE(PollUntil(client, [&] { return second && second->IsDone(); }));
    EXPECT_EQ(second->Result().text, "2");
}

TEST_F(HttpClientTest, AThrowingWaiterLeavesNoOtherRequestPending) {
    server.SetReply("M", "one", "1");
    server.SetReply("M", "two", "2");
    auto first = client.Get(Url("M", "one"));
    auto second = client.Get(Url("M", "two"));
    first->OnDone([](const HttpResult&) { throw std::runtime_error("waiter failed"); });
    bool threw = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Written out by hand because Poll lets the waiter's exception through: catching it around
    // each call allows polling to go on to the second request. The deadline of 20 seconds keeps a
    // request that never finishes from hanging the run.
    while (!(first->IsDone() && second->IsDone()) && std::chrono::steady_clock::now() < end) {
        try {
            client.Poll();
        } catch (const std::runtime_error&) {
            threw = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(threw);  // the error is not swallowed
    ASSERT_TRUE(second->IsDone());
    EXPECT_EQ(second->Result().text, "2");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, RefusedRequestsCompleteOnTheNextPollNotInsideTheCall) {
    bool ran = false;
    auto req = client.Get("http://example.com/x");
    // A waiter can still be attached here because even a refusal found at once is held back until
    // the next poll. Were it delivered inside Get, the caller would have no request yet to attach
    // to.
    req->OnDone([&](const HttpResult&) { ran = true; });
    EXPECT_FALSE(ran);
    client.Poll();
    EXPECT_TRUE(ran);
    // Makes a request that is finished from the start, with no client and no poll involved.
    auto failed = engine::HttpRequest::Failed("server address not set");
    EXPECT_TRUE(failed->IsDone());
    EXPECT_EQ(failed->Result().error, "server address not set");
}

TEST(HttpClientAddressTest, OnlyHttpsOrLoopbackHttp) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // https passes for any host, private addresses included, while plain http passes only for
    // loopback: localhost, [::1] and 127.x addresses such as 127.0.0.2. The host has to be judged
    // as a whole, since "127.0.0.1.example.com" merely begins like a loopback address. Loopback
    // doesn't excuse another scheme, as the ftp row shows.
    const std::vector<Case> cases = {
        {"https://game.example.com/indexqlt.php?m=a&a=b", true},
        {"https://10.0.0.1:8443/x", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.0.0.2/x", true},
        {"http://localhost/x", true},
        {"http://[::1]:90/x", true},
        {"http://game.example.com/x", false},
        {"http://127.0.0.1.example.com/x", false},
        {"http://10.0.0.1/x", false},
        {"ftp://127.0.0.1/x", false},
        {"", false},
        {"/indexqlt.php?m=a&a=b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpClient::IsAllowedUrl(c.url), c.allowed) << c.url;
}

}  // namespace

namespace {

TEST(HttpClientTlsTest, AnUntrustedCertificateFailsTheRequest) {
    testsupport::UntrustedTlsServer tls;
    HttpClient client;
    auto req = client.Get(tls.BaseUrl() + "/indexqlt.php?m=TimeApi&a=getTime");
    ASSERT_TRUE(PollUntil(client, [&] { return req->IsDone(); }));
    EXPECT_FALSE(req->Result().ok);
    EXPECT_EQ(req->Result().error, "SSL peer certificate or SSH remote key was not OK");
    // The handshake fails before any HTTP reply is read, so there is no status to report.
    EXPECT_EQ(req->Result().status, 0);
}

}  // namespace

#include <thread>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "tests/support/Harness.h"

namespace {

// Component whose coroutines fetch from the main client and append each outcome to got, which the
// tests watch from outside.
class Fetcher : public engine::Component {
  public:
    std::vector<std::string> got;

    // Takes the address by value: a coroutine copies its parameters into its own frame, so the
    // text is still there after each co_await. A reference to the caller's temporary string would
    // dangle by the second Get.
    engine::Routine FetchTwo(std::string url) {
        auto first = HttpClient::Main().Get(url + "one");
        co_await first;
        got.push_back(first->text());
        // Started from a resumed routine, after the first poller has finished.
        auto second = HttpClient::Main().Get(url + "two");
        co_await second;
        // A failed request resumes the routine like a successful one, so the outcome is told apart
        // here; a reply with status 500 adds "HTTP 500".
        got.push_back(second->ok() ? second->text() : second->error());
    }

    // Keeps a copy of the request in *seen, so the test can watch it after this object has gone.
    engine::Routine FetchOne(std::string url, std::shared_ptr<std::shared_ptr<engine::HttpRequest>> seen) {
        auto req = HttpClient::Main().Get(url);
        *seen = req;
        co_await req;
        got.push_back(req->text());
    }
};

TEST(HttpClientLoopTest, TheFrameLoopPollsTheMainClientAndResumesTheRoutine) {
    testsupport::TestHarness h;
    LoopbackServer server;
    server.SetReply("M", "one", "1");
    server.SetReply("M", "two", ServerReply{500, "", {}, false});
    auto* go = engine::GameObject::Create("Fetcher");
    auto* f = go->AddComponent<Fetcher>();
    f->StartCoroutine(f->FetchTwo(server.BaseUrl() + "/indexqlt.php?m=M&a="));
    // Bounded to 2000 frames so that a lost reply fails the test and doesn't hang it. The short
    // sleep gives the replies real time to arrive, as bare frames could run out first.
    for (int i = 0; i < 2000 && f->got.size() < 2; ++i) {
        h.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(f->got, (std::vector<std::string>{"1", "HTTP 500"}));
    // The main client is shared by the whole process, so a request left over here would spill into
    // later tests.
    EXPECT_EQ(HttpClient::Main().InFlight(), 0u);
}

// The routine's owner goes while its request is in flight: the request still completes, inside the
// client, and nothing resumes into the destroyed object.
TEST(HttpClientLoopTest, AnOwnerDestroyedMidRequestIsNeverResumed) {
    testsupport::TestHarness h;
    LoopbackServer server;
    server.SetReply("M", "slow", ServerReply{200, "late", std::chrono::milliseconds(100), false});
    auto seen = std::make_shared<std::shared_ptr<engine::HttpRequest>>();
    auto* go = engine::GameObject::Create("Fetcher");
    auto* f = go->AddComponent<Fetcher>();
    f->StartCoroutine(f->FetchOne(server.BaseUrl() + "/indexqlt.php?m=M&a=slow", seen));
    // Can be checked straight after StartCoroutine because the routine runs at once up to its
    // first co_await, which lies after the line that fills seen.
    ASSERT_TRUE(*seen);
    engine::Object::Destroy(go);
    h.RunFrames(1);
    // Watches the request through seen and no longer touches f, which was destroyed along with its
    // object.
    for (int i = 0; i < 5000 && !(*seen)->IsDone(); ++i) {
        h.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ((*seen)->Result().text, "late");
    EXPECT_EQ(HttpClient::Main().InFlight(), 0u);
}

// The engine ends (as at quit) with a request in flight; a later engine still gets its replies.
TEST(HttpClientLoopTest, AnEngineEndedWithARequestInFlightLeavesTheClientWorking) {
    // Declared outside both engines so that it can still answer "slow" after the first one has
    // ended.
    LoopbackServer server;
    server.SetReply("M", "slow", ServerReply{200, "late", std::chrono::milliseconds(100), false});
    server.SetReply("M", "one", "1");
    const std::string url = server.BaseUrl() + "/indexqlt.php?m=M&a=";
    auto seen = std::make_shared<std::shared_ptr<engine::HttpRequest>>();
    {
        // Ends with this block while "slow" is still held back by the server, leaving its routine
        // without an engine but its request with the main client.
        testsupport::TestHarness h;
        auto* f = engine::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
        f->StartCoroutine(f->FetchOne(url + "slow", seen));
        h.RunFrames(1);
    }
    ASSERT_TRUE(*seen);
    testsupport::TestHarness h;
    auto next = std::make_shared<std::shared_ptr<engine::HttpRequest>>();
    auto* f = engine::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    f->StartCoroutine(f->FetchOne(url + "one", next));
    // Waits for the new engine's own request first; the old one may still be pending at this
    // point.
    for (int i = 0; i < 5000 && f->got.empty(); ++i) {
        h.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(f->got, (std::vector<std::string>{"1"}));
    // Frames of the second engine poll the same main client, so they also finish the request begun
    // under the first.
    for (int i = 0; i < 5000 && !(*seen)->IsDone(); ++i) {
        h.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ((*seen)->Result().text, "late");
    EXPECT_EQ(HttpClient::Main().InFlight(), 0u);
}

}  // namespace
