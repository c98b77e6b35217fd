/*
 * Drives http::send and http::stream against a small server in the same process, so that answers,
 * delays and redirects are under the tests' control. The fixture starts a server on a free
 * loopback port for each test and adds its routes, and get builds a request that the test then
 * narrows with a limit, a cancel flag or other settings. The checks cover how status, body and
 * too_long come back together, and when a request gives no answer at all.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "http/client.hpp"

namespace {

using namespace std::chrono_literals;

// A loopback server whose routes the tests set, remembering the last
// request's Accept-Encoding.
class Server {
public:
    // Binding comes first because it yields the port that url() needs. The wait makes sure that
    // the first request, and the stop in the destructor, meet a server that is already running.
    Server() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        // Stopping makes the listening call return, so the join can end. A thread destroyed while
        // still joinable would end the whole program.
        server_.stop();
        thread_.join();
    }
    httplib::Server& routes() { return server_; }
    std::string url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(port_) + std::string(path); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

http::Request get(std::string url) {
    http::Request request;
    request.url = std::move(url);
    request.timeout = 20s;  // a busy machine; no test waits for it
    return request;
}

class Client : public ::testing::Test {
protected:
    // The server is already listening when the routes are added, but no request goes out before
    // SetUp has returned.
    void SetUp() override {
        server.routes().Get("/body", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(1000, 'x'), "application/octet-stream");
        });
        server.routes().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content(std::string(1000, 'n'), "text/plain");
        });
        server.routes().Get("/latin1", [](const httplib::Request&, httplib::Response& response) {
            // A lone e9 byte is é in Latin-1 but not valid UTF-8, which makes this body readable
            // as bytes and not as text.
            response.set_content("caf\xe9", "application/octet-stream");
        });
        server.routes().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            // Longer than the 100ms before the cancel and shorter than the timeout of 20s, so a
            // request that ignored its flag would get this answer.
            std::this_thread::sleep_for(3s);
            response.set_content("late", "text/plain");
        });
        server.routes().Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/body");
        });
        server.routes().Get("/encoding", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Accept-Encoding"), "text/plain");
        });
    }
    Server server;
};

TEST_F(Client, StreamHandsOnlyASuccessfulBodyOnUpToTheLimit) {
    struct Case {
        std::string path;
        std::uint64_t limit;
        int status;
        std::size_t streamed;
        bool too_long;
    };
    // A body of exactly the limit passes. The 1000 bytes of /missing exceed its limit of 10 and
    // still do not set too_long, because stream does not hand on or count the body of a refusal.
    const Case cases[] = {
        {"/body", 1000, 200, 1000, false},
        {"/body", 999, 200, 0, true},  // the one chunk would pass the limit
        {"/missing", 10, 404, 0, false},
    };
    for (const Case& c : cases) {
        http::Request request = get(server.url(c.path));
        request.limit = c.limit;
        std::size_t streamed = 0;
        std::optional<std::uint64_t> total;
        auto answer = http::stream(request, [&](std::span<const std::uint8_t> chunk, std::optional<std::uint64_t> length) {
            streamed += chunk.size();
            total = length;
        });
        ASSERT_TRUE(answer) << c.path << ": " << answer.error();
        EXPECT_EQ(answer->status, c.status) << c.path;
        EXPECT_EQ(streamed, c.streamed) << c.path;
        EXPECT_EQ(answer->too_long, c.too_long) << c.path;
        EXPECT_FALSE(answer->body) << c.path;
        // With nothing handed on, total may never have been set, so the declared length is checked
        // only for a streamed body.
        if (c.streamed > 0) {
            EXPECT_EQ(total, 1000u) << c.path;
        }
    }
}

TEST_F(Client, ABodyIsKeptUpToTheLimitAsTextOrAsItsBytes) {
    struct Case {
        std::string path;
        std::uint64_t limit;
        bool text;
        std::optional<std::string> body;
        bool too_long;
    };
    // An absent body has two causes that too_long tells apart: a body over the limit sets it,
    // while bytes that are not valid text leave it false. The same bytes come back whole when text
    // is off.
    const Case cases[] = {
        {"/body", 1000, true, std::string(1000, 'x'), false},
        {"/body", 10, true, std::nullopt, true},
        {"/missing", 10, true, std::nullopt, true},  // a refusal's body counts too
        {"/latin1", 1000, true, std::nullopt, false},
        {"/latin1", 1000, false, std::string("caf\xe9"), false},
    };
    for (const Case& c : cases) {
        http::Request request = get(server.url(c.path));
        request.limit = c.limit;
        request.text = c.text;
        auto answer = http::send(request);
        ASSERT_TRUE(answer) << c.path << ": " << answer.error();
        EXPECT_EQ(answer->body, c.body) << c.path << " text " << c.text;
        EXPECT_EQ(answer->too_long, c.too_long) << c.path;
    }
}

TEST_F(Client, ACancelledRequestEndsWithoutWaitingForTheAnswer) {
    std::atomic<bool> cancel{false};
    http::Request request = get(server.url("/slow"));
    request.cancel = &cancel;
    // The flag is set from a second thread while send is blocked on /slow, which is why it is
    // atomic.
    std::thread canceller([&] {
        std::this_thread::sleep_for(100ms);
        cancel = true;
    });
    auto answer = http::send(request);
    // Joined before the flag is used again; otherwise the thread could set it after the reset
    // below.
    canceller.join();
    // The server does answer, three seconds on: an answer means the request ran on.
    EXPECT_FALSE(answer);

    // The flag alone changes nothing while it stays false.
    cancel = false;
    http::Request quick = get(server.url("/body"));
    quick.cancel = &cancel;
    EXPECT_EQ(http::send(quick).value().status, 200);
}

TEST_F(Client, RedirectsAreFollowedOnlyWhenAskedAndOnlyToHttps) {
    http::Request request = get(server.url("/moved"));
    auto kept = http::send(request);
    ASSERT_TRUE(kept) << kept.error();
    // Without redirects asked for, the 302 itself is the answer and not an error.
    EXPECT_EQ(kept->status, 302);

    // The loopback server speaks plain HTTP, which a redirect may not lead to.
    request.redirects = 3;
    // One step would be within the three allowed, so the count is not what stops it.
    EXPECT_FALSE(http::send(request));
}

TEST_F(Client, HttpsOnlyRefusesOtherAddressesBeforeSending) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {server.url("/body"), true},
        {"http://localhost:1/x", true},
        {"http://[::1]:1/x", true},
        {"https://updates.example.com/latest.json", true},
        {"http://updates.example.com/latest.json", false},
        {"http://127.0.0.2/x", false},
        {"ftp://127.0.0.1/x", false},
        {"not an address", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(http::https_or_loopback(c.url), c.allowed) << c.url;
        // Allowed addresses are only judged, not contacted. That a loopback request really goes
        // through is checked once, after the loop.
        if (c.allowed)
            continue;
        http::Request request = get(c.url);
        request.https_only = true;
        // The exact error shows that the rule refused the address, and not a connection that
        // failed.
        EXPECT_EQ(http::send(request).error(), http::not_https) << c.url;
    }
    http::Request loopback = get(server.url("/body"));
    loopback.https_only = true;
    EXPECT_EQ(http::send(loopback).value().status, 200);
}

TEST_F(Client, CompressionIsOfferedUnlessTheBytesMustBeCountedAsTheyCome) {
    http::Request request = get(server.url("/encoding"));
    auto offered = http::send(request);
    ASSERT_TRUE(offered && offered->body) << (offered ? "" : offered.error());
    // The route sends back the Accept-Encoding it received, so a body with content means that
    // compression was offered.
    EXPECT_NE(*offered->body, "");
    request.compressed = false;
    // A header that was not sent reads as an empty string on the server, so the body is present
    // but empty.
    EXPECT_EQ(http::send(request).value().body, "");
}

}  // namespace
