/*
 * Builds a small table of Brotli-compressed assets and checks which of them a request path gets,
 * what bytes and type come back and whether a policy goes with them. The fixture's `add` fills
 * parallel vectors of keys, types and streams, and its constructor then makes the table's entries
 * from them. The fixture's tests go through `app::serve`, which falls back to other keys, or
 * through the table's own `find` and `read`, which do not. The last three tests need no table:
 * they check how a path is turned into a key and the exact text of the two policies.
 */
#include <array>
#include <memory>
#include <vector>

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include "app/assets.hpp"
#include "app/csp.hpp"

namespace {

std::vector<unsigned char> compress(std::string_view text) {
    std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(text.size()) + 16);
    // `size` goes in as the room in `out` and comes back as the bytes written; without the resize
    // below, zero bytes would follow the stream.
    std::size_t size = out.size();
    EXPECT_TRUE(BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                                      reinterpret_cast<const std::uint8_t*>(text.data()), &size, out.data()));
    out.resize(size);
    return out;
}

// A small table in key order, as the build makes it.
class AssetServing : public ::testing::Test {
protected:
    // A new asset goes in at its place by byte value: the space puts "a b.js" before "broken.js",
    // and the UTF-8 key is last because 0xC3 is above every ASCII letter.
    AssetServing() {
        add("/assets/a b.js", "text/javascript", "console.log('space');");
        add("/assets/broken.js", "text/javascript", "");
        add("/assets/main-Cz71T-Xx.js", "text/javascript", "console.log('main');");
        add("/docs/index.html", "text/html", "<p>docs</p>");
        add("/index.html", "text/html", "<p>index</p>");
        add("/overlay.html", "text/html", "<p>overlay</p>");
        add("/\xC3\xA9t\xC3\xA9.txt", "text/plain", "summer");
        // A damaged stream: a valid one cut short.
        data_[1] = compress(std::string(5000, 'x'));
        // Index 1 is "/assets/broken.js", the second `add`, so an asset put in before it moves
        // this index.
        data_[1].resize(data_[1].size() / 2);
        // The entries are made only now, so that they get the cut stream, and so that no later
        // `push_back` moves a string or stream they may refer to.
        for (std::size_t i = 0; i < keys_.size(); ++i)
            assets_.push_back({keys_[i], mimes_[i], data_[i]});
        table_.assets = assets_;
        table_.script_hashes = hashes_;
    }

    // Keeps the three vectors in step: the same index means the same asset in each.
    void add(std::string key, std::string_view mime, std::string_view text) {
        keys_.push_back(std::move(key));
        mimes_.push_back(mime);
        data_.push_back(compress(text));
    }

    // A failure becomes text too, so that it shows up as a mismatch in the comparison instead of
    // ending the test.
    std::string served_key(std::string_view path) {
        auto served = app::serve(table_, path);
        return served ? served->key : "error: " + served.error();
    }

    std::vector<std::string> keys_;
    std::vector<std::string_view> mimes_;
    std::vector<std::vector<unsigned char>> data_;
    std::vector<app::Asset> assets_;
    std::array<std::string_view, 2> hashes_ = {"'sha256-AAAA'", "'sha256-BBBB'"};
    app::AssetTable table_;
};

TEST_F(AssetServing, PathsFindTheirAssetOrFallBack) {
    struct Case {
        std::string_view path;
        std::string_view key;
    };
    // "/docs" has neither a key of its own nor a "/docs.html" in the table, so only the form with
    // "/index.html" added can find it.
    const Case cases[] = {
        {"/", "/index.html"},
        {"", "/index.html"},
        {"/index.html", "/index.html"},
        {"/overlay", "/overlay.html"},                       // + ".html"
        {"/docs", "/docs/index.html"},                       // + "/index.html"
        {"/docs/", "/docs/index.html"},                      // one trailing "/" dropped
        {"/assets/missing-DDfrxpW9.js", "/index.html"},      // no form exists: the last fallback
        {"/Index.html", "/index.html"},                      // case counts: found only by the fallback
        {"/assets/a%20b.js", "/assets/a b.js"},              // percent-encoded
        {"/%C3%A9t%C3%A9.txt", "/\xC3\xA9t\xC3\xA9.txt"},  // percent-encoded UTF-8
        {"/assets/broken.js", "/index.html"},                // a damaged stream counts as missing
        {"/assets/main-Cz71T-Xx.js", "/assets/main-Cz71T-Xx.js"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(served_key(c.path), c.key) << "path " << c.path;
}

TEST_F(AssetServing, BytesAreDecompressedAndPagesCarryThePolicy) {
    auto page = app::serve(table_, "/overlay.html");
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->bytes, "<p>overlay</p>");
    EXPECT_EQ(page->mime, "text/html");
    ASSERT_TRUE(page->content_security_policy.has_value());
    // Checks only that the table's own hashes went into the policy; its wording is tested further
    // down.
    EXPECT_EQ(*page->content_security_policy, app::content_security_policy(hashes_));

    auto script = app::serve(table_, "/assets/main-Cz71T-Xx.js");
    ASSERT_TRUE(script.has_value());
    EXPECT_EQ(script->bytes, "console.log('main');");
    EXPECT_EQ(script->mime, "text/javascript");
    EXPECT_FALSE(script->content_security_policy.has_value());
}

TEST_F(AssetServing, LookupIsExact) {
    EXPECT_NE(table_.find("/index.html"), nullptr);
    EXPECT_EQ(table_.find("/index.htm"), nullptr);
    EXPECT_EQ(table_.find("index.html"), nullptr);
    EXPECT_EQ(table_.read("/index.html"), "<p>index</p>");
    // `read` gives nothing both for a damaged stream and for an unknown key.
    EXPECT_EQ(table_.read("/assets/broken.js"), std::nullopt);
    EXPECT_EQ(table_.read("/nothing"), std::nullopt);
}

TEST(AssetServingWithoutIndex, NothingFoundIsAnError) {
    app::AssetTable empty;
    auto served = app::serve(empty, "/assets/x.js");
    ASSERT_FALSE(served.has_value());
    // The message names the path that was asked for, not the fallback tried last.
    EXPECT_EQ(served.error(), "Could not find the asset /assets/x.js");
}

TEST(RequestKey, DecodesAndNormalisesThePath) {
    struct Case {
        std::string_view path;
        std::string_view key;
    };
    // A "%" is decoded only when two hex digits follow: "%41" becomes "A" (0x41), while "%zz",
    // "%4" and a "%" at the end stay as they are.
    const Case cases[] = {
        {"/", "/index.html"},     {"", "/index.html"},          {"//", "/index.html"},
        {"/a/", "/a"},            {"/a%2Fb", "/a/b"},           {"/100%", "/100%"},
        {"/%zz", "/%zz"},         {"/%4", "/%4"},               {"/%41", "/A"},
        {"/%FF.js", "/\xEF\xBF\xBD.js"},  // invalid UTF-8 replaced
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::request_key(c.path), c.key) << "path " << c.path;
}

TEST(ContentSecurityPolicy, ProductionPolicyWithScriptHashes) {
    const std::array<std::string_view, 2> hashes = {"'sha256-q1'", "'sha256-q2'"};
    EXPECT_EQ(app::content_security_policy(hashes),
              "default-src 'self'; "
              "script-src 'self' 'sha256-q1' 'sha256-q2'; "
              "style-src 'self'; "
              "img-src 'self' data: blob: https://api.tarsk.app; "
              "font-src 'self' data:; "
              "connect-src ipc: http://ipc.localhost tarsk://localhost/__command/; "
              "object-src 'none'; "
              "frame-src 'none'; "
              "form-action 'none'; "
              "base-uri 'none'");
}

// Has 'unsafe-inline' where the production policy has hashes: browsers ignore 'unsafe-inline' in a
// source list that also holds a hash.
TEST(ContentSecurityPolicy, DevelopmentPolicyAllowsInlineCodeAndTheServer) {
    EXPECT_EQ(app::development_content_security_policy(),
              "default-src 'self'; "
              "script-src 'self' 'unsafe-inline'; "
              "style-src 'self' 'unsafe-inline'; "
              "img-src 'self' data: blob: https://api.tarsk.app https://api.staging.tarsk.app http://localhost:8788; "
              "font-src 'self' data:; "
              "connect-src ipc: http://ipc.localhost tarsk://localhost/__command/ ws://localhost:5173 "
              "http://localhost:5173; "
              "object-src 'none'; "
              "frame-src 'none'; "
              "form-action 'none'; "
              "base-uri 'none'");
}

}  // namespace
