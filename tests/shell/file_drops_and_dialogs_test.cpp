/*
 * Checks the shell's text handling without opening a window: dropped URI lists become paths,
 * extensions become glob patterns, and the app's own pages are told from others. The tests share
 * no state.
 */
#include <gtest/gtest.h>
#include <glib.h>

#include "app/csp.hpp"
#include "shell/dropped_paths.hpp"
#include "shell/file_chooser.hpp"
#include "shell/page_source.hpp"

namespace {

using Paths = std::vector<std::string>;

TEST(DroppedPaths, OnlyLocalFilesInTheirOrder) {
    // A file URI may name its host, and this machine's own name counts as local, so the expected
    // case needs the name read at run time.
    const std::string this_host = std::string("file://") + g_get_host_name() + "/srv/e.txt";
    struct Case {
        std::string uri_list;
        Paths paths;
    };
    // A refused entry drops out alone: after the %FF line, /tmp/h is still returned. An escaped
    // NUL refuses the entry instead of cutting it to /tmp/a.
    const Case cases[] = {
        {"", {}},
        {"file:///tmp/a.txt\r\n", {"/tmp/a.txt"}},
        {"file:///tmp/a%20b.txt\r\nfile:///home/ann/%C3%A9t%C3%A9.zip\r\n", {"/tmp/a b.txt", "/home/ann/été.zip"}},
        {"file:///tmp/no-line-end", {"/tmp/no-line-end"}},
        {"file:///tmp/a\nfile:///tmp/b\n", {"/tmp/a", "/tmp/b"}},
        {"# a comment\r\nfile:///tmp/c\r\n", {"/tmp/c"}},
        {"file://localhost/tmp/d\r\n" + this_host + "\r\n", {"/tmp/d", "/srv/e.txt"}},
        {"file://elsewhere.example/tmp/f\r\n", {}},
        {"https://example.com/x.txt\r\nfile:///tmp/g\r\n", {"/tmp/g"}},
        {"/tmp/not-an-address\r\n", {}},
        {"file:///tmp/%FF.txt\r\nfile:///tmp/h\r\n", {"/tmp/h"}},  // not UTF-8
        {"file:///tmp/a%00b\r\n", {}},
        {"file:///home/ann/Hands/\r\n", {"/home/ann/Hands/"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::paths_from_uri_list(c.uri_list), c.paths) << c.uri_list;
}

TEST(FileChooser, ExtensionPatternsMatchAnyLetterCase) {
    EXPECT_EQ(shell::extension_pattern("txt"), "*.[tT][xX][tT]");
    EXPECT_EQ(shell::extension_pattern("ZIP"), "*.[zZ][iI][pP]");
    EXPECT_EQ(shell::extension_pattern("mp4"), "*.[mM][pP]4");
    EXPECT_EQ(shell::extension_pattern("tar.gz"), "*.[tT][aA][rR].[gG][zZ]");
    // Glob signs inside an extension are bracketed to match only themselves, so * becomes [*].
    EXPECT_EQ(shell::extension_pattern("a*?[b"), "*.[aA][*][?][[][bB]");
}

TEST(PageSource, ProductionPagesComeFromTheScheme) {
    // The expectations below are for production pages, so another build stops here.
    ASSERT_FALSE(shell::pages_from_dev_server()) << "the test suites are built without the development server";
    EXPECT_EQ(shell::page_origin(), "tarsk://localhost");
    EXPECT_TRUE(shell::is_app_page("tarsk://localhost/index.html"));
    EXPECT_FALSE(shell::is_app_page("http://localhost:5173/index.html"));
    EXPECT_FALSE(shell::is_app_page(nullptr));

    const std::string script = shell::dev_policy_script();
    // The quotes are part of the search, so a longer address that merely contains this one does
    // not match.
    EXPECT_NE(script.find(R"("http://localhost:5173")"), std::string::npos);
    EXPECT_NE(script.find("\"" + app::development_content_security_policy() + "\""), std::string::npos);
}

}  // namespace
