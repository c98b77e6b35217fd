#include <gtest/gtest.h>

#include "reporting/dsn.hpp"

namespace {

using reporting::parse_dsn;

TEST(Dsn, ReadsTheProjectsAddress) {
    auto dsn = parse_dsn("https://0123456789abcdef0123456789abcdef@o1.ingest.example.io/4507");
    ASSERT_TRUE(dsn) << dsn.error();
    EXPECT_EQ(dsn->envelope_url(), "https://o1.ingest.example.io/api/4507/envelope/");
    EXPECT_EQ(dsn->auth_header("tarsk-hud/0.7.4"),
              "Sentry sentry_version=7, sentry_client=tarsk-hud/0.7.4, sentry_key=0123456789abcdef0123456789abcdef");

    auto local = parse_dsn("http://key:secret@127.0.0.1:8123/sub/path/42/");
    ASSERT_TRUE(local) << local.error();
    EXPECT_EQ(local->envelope_url(), "http://127.0.0.1:8123/sub/path/api/42/envelope/");
    EXPECT_EQ(local->text(), "http://key@127.0.0.1:8123/sub/path/42");
}

TEST(Dsn, RefusesWhatWouldChangeTheRequest) {
    const std::pair<std::string_view, std::string_view> refused[] = {
        {"", "the address is empty"},
        {"o1.example.io/1", "the address has no scheme"},
        {"ftp://k@h/1", "the scheme is neither https nor http"},
        {"https://h/1", "the address has no public key"},
        {"https://@h/1", "the address has no public key"},
        {"https://k\r\nX: y@h/1", "the public key holds a character other than a letter or a digit"},
        {"https://k@/1", "the address has no host"},
        {"https://k@h", "the address has no project id"},
        {"https://k@h:0/1", "the port is not a number from 1 to 65535"},
        {"https://k@h:99999/1", "the port is not a number from 1 to 65535"},
        {"https://k@h:80x/1", "the port is not a number from 1 to 65535"},
        {"https://k@h a/1", "the host holds a character a host name cannot hold"},
        {"https://k@h/abc", "the project id is not a number"},
        {"https://k@h/1?x=2", "the project id is not a number"},
        {"https://k@h/a?b/1", "the path holds a character an address path cannot hold"},
        {"https://k@h//1", "the path holds an empty folder"},
    };
    for (const auto& [text, why] : refused) {
        auto dsn = parse_dsn(text);
        ASSERT_FALSE(dsn) << text;
        EXPECT_EQ(dsn.error(), why) << text;
    }
}

}  // namespace
