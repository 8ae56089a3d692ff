/*
 * Drives the request layer against a loopback server and checks how JSON replies are turned into
 * products. The fixture lends its own HTTP client to the static ServerRequest and collects console
 * lines, so settings have to be applied before a request is made. A request refused for missing
 * settings is done as soon as it is returned; one that is sent finishes only while the client is
 * polled. Replies pass through WrapArray, and czItem::FromJson reads the object it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScript/ServerRequest.h"
#include "GameScript/ServerSettings.h"
#include "GameScript/UI/ChongzhiPanel/czData.h"
#include "logger/Console.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NetPoll.h"

namespace {

class ServerRequestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        oldSink_ = Console::SetSink([this](Console::Level, std::string_view s) { console.emplace_back(s); });
        ServerRequest::SetClient(&client);
    }
    // The client and the sink both refer to members of this fixture, so they are detached before
    // those members are destroyed. The settings are static and would carry over to the next test.
    // The old sink returns last, so lines logged by the reset still land in the vector.
    void TearDown() override {
        ServerRequest::SetClient(nullptr);
        ServerSettings::Apply({});
        Console::SetSink(oldSink_);
    }
    bool Logged(const std::string& text) const {
        for (const auto& l : console)
            if (l.ends_with(text)) return true;
        return false;
    }

    testsupport::LoopbackServer server;
    engine::HttpClient client;
    std::vector<std::string> console;
    Console::Sink oldSink_;
};

TEST_F(ServerRequestTest, WithoutAnAddressEveryRequestFailsAtOnce) {
    ServerSettings::Apply({});
    auto post = ServerRequest::Post("/indexqlt.php?m=QLTTapLogin&a=Upinfo", {{"id", "0"}});
    auto get = ServerRequest::Get("/indexqlt.php?m=TimeApi&a=getTime");
    // Nothing has polled the client yet, so being done here means the failure was set inside the
    // call itself.
    ASSERT_TRUE(post->IsDone());
    ASSERT_TRUE(get->IsDone());
    EXPECT_EQ(post->Result().error, "server address not set");
    EXPECT_EQ(get->Result().error, "server address not set");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(ServerRequestTest, SignedFormsNeedTheSalts) {
    // Only the second salt is empty. The address is valid, so the refusal below can come only from
    // the salts.
    ServerSettings::Apply({server.BaseUrl(), "s1", "", "s3", ""});
    server.SetReply("QLTCzd", "UpCzinfo", "add");
    std::string url = server.BaseUrl() + "/indexqlt.php?m=QLTCzd&a=UpCzinfo";
    auto refused = ServerRequest::Post(url, {}, true);
    ASSERT_TRUE(refused->IsDone());
    EXPECT_EQ(refused->Result().error, "server salts not set");

    auto plain = ServerRequest::Post(url, {});
    ASSERT_TRUE(testsupport::PollUntil(client, [&] { return plain->IsDone(); }));
    EXPECT_EQ(plain->Result().text, "add");
    // One request for the whole test: the refused one never reached the server.
    EXPECT_EQ(server.ReceivedCount(), 1u);
}

TEST_F(ServerRequestTest, FailuresAreLoggedWithTheirMarker) {
    ServerRequest::LogFail("Couldn't connect to server");
    EXPECT_TRUE(Logged(">>> Couldn't connect to server"));
}

TEST_F(ServerRequestTest, OnlyAJsonArrayIsWrapped) {
    struct Case {
        std::string name;
        std::string reply;
        bool ok;
    };
    // Placed as raw text between {"array": and a closing brace, the splice reply would end the
    // object early and still balance its braces. It is refused because the reply has to be one
    // complete array by itself.
    const std::vector<Case> cases = {
        {"empty array", "[]", true},
        {"records", R"([{"a":1},{"a":2}])", true},
        {"spaced", " [1] \n", true},
        {"empty body", "", false},
        {"a word", "fail", false},
        {"an object", R"({"array":[]})", false},
        {"a number", "12", false},
        {"null", "null", false},
        {"splice attempt", R"([1]}, "x": {)", false},
        {"trailing text", "[1] [2]", false},
        {"invalid utf-8", "[\"\xff\xfe\"]", false},
        {"unterminated", "[{\"a\":1}", false},
    };
    for (const auto& c : cases) {
        // Without this, the marker logged by an earlier case would satisfy a later one.
        console.clear();
        auto wrapped = ServerRequest::WrapArray(c.reply, "array");
        EXPECT_EQ(wrapped.has_value(), c.ok) << c.name;
        if (wrapped) {
            EXPECT_TRUE(wrapped->is_object()) << c.name;
            EXPECT_EQ(wrapped->size(), 1u) << c.name;
            EXPECT_TRUE(wrapped->at("array").is_array()) << c.name;
        } else {
            EXPECT_TRUE(Logged(">>> reply is not the expected JSON")) << c.name;
        }
    }
    auto gg = ServerRequest::WrapArray("[]", "gg");
    ASSERT_TRUE(gg);
    EXPECT_TRUE(gg->contains("gg"));
}

TEST_F(ServerRequestTest, ProductsAreReadOnlyFromTheirExactShape) {
    const std::string good = R"({"id":9801,"num":120000,"song":0,"cz":6,"state":1,"tit":"一串铜钱"})";
    struct Case {
        std::string name;
        std::string reply;
        bool ok;
    };
    // Cut to 32 bits, 4294967297 (2^32 + 1) would pass as id 1, and 18446744073709551615 would
    // become -1; both must be refused instead. Unknown fields are tolerated, and so are two
    // records with the same id.
    const std::vector<Case> cases = {
        {"two products", "[" + good + "," + good + "]", true},
        {"none", "[]", true},
        {"extra field", R"([{"id":1,"num":2,"song":3,"cz":4,"state":1,"tit":"x","more":[1]}])", true},
        {"wrong types", "[1,2,3]", false},
        {"field missing", R"([{"id":9801,"num":1,"song":0,"cz":6,"tit":"x"}])", false},
        {"number for a text", R"([{"id":9801,"num":1,"song":0,"cz":6,"state":1,"tit":5}])", false},
        {"text for a number", R"([{"id":"9801","num":1,"song":0,"cz":6,"state":1,"tit":"x"}])", false},
        {"fraction", R"([{"id":9801.5,"num":1,"song":0,"cz":6,"state":1,"tit":"x"}])", false},
        {"too big", R"([{"id":4294967297,"num":1,"song":0,"cz":6,"state":1,"tit":"x"}])", false},
        {"huge unsigned", R"([{"id":18446744073709551615,"num":1,"song":0,"cz":6,"state":1,"tit":"x"}])",
         false},
        {"null entry", "[null]", false},
    };
    for (const auto& c : cases) {
        auto wrapped = ServerRequest::WrapArray(c.reply, "array");
        // Every reply here is a valid array, even [1,2,3] and [null], so wrapping succeeds and a
        // refusal belongs to FromJson.
        ASSERT_TRUE(wrapped) << c.name;
        auto item = czItem::FromJson(*wrapped);
        EXPECT_EQ(item.has_value(), c.ok) << c.name;
    }
    auto item = czItem::FromJson(*ServerRequest::WrapArray("[" + good + "]", "array"));
    ASSERT_TRUE(item);
    ASSERT_EQ(item->array.size(), 1u);
    EXPECT_EQ(item->array[0].id, 9801);
    EXPECT_EQ(item->array[0].num, 120000);
    EXPECT_EQ(item->array[0].cz, 6);
    EXPECT_EQ(item->array[0].state, 1);
    EXPECT_EQ(item->array[0].tit, "一串铜钱");
}

}  // namespace
