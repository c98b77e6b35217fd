/*
 * Runs the opener against a shell script placed on PATH as xdg-open, and checks how exit codes, a
 * signal, a slow run and odd targets are reported. The fake must stay in scope while open runs,
 * because its destructor restores PATH and deletes the script. PATH belongs to the whole process,
 * so two fakes must not overlap.
 */
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/xdg_opener.hpp"

namespace fs = std::filesystem;

namespace {

// Puts a stand-in xdg-open first on PATH for the life of the object.
class FakeXdgOpen {
public:
    explicit FakeXdgOpen(const std::string& body) {
        // The process id keeps test processes running side by side apart. Within one process the
        // folder name is the same for each fake.
        folder_ = fs::temp_directory_path() / ("tarsk-xdg-open-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        const fs::path script = folder_ / "xdg-open";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it can be run.
        std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
        ::chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        // Copied at once, because the setenv below may invalidate the pointer that getenv
        // returned.
        saved_ = path ? path : "";
        ::setenv("PATH", (folder_.string() + ":" + saved_).c_str(), 1);
    }
    ~FakeXdgOpen() {
        ::setenv("PATH", saved_.c_str(), 1);
        fs::remove_all(folder_);
    }

private:
    fs::path folder_;
    std::string saved_;
};

TEST(XdgOpener, AnswersTheOpenersOutcomeWithoutNamingTheTarget) {
    struct Case {
        const char* body;
        const char* error;  // nullptr: opened
    };
    const Case cases[] = {
        {"exit 0", nullptr},
        {"exit 3", "no application to open it was found"},
        {"exit 4", "the application that opens it failed"},
        {"exit 2", "it is not there"},
        {"exit 7", "the opener ended with status 7"},
        {"kill -9 $$", "the opener was stopped before it finished"},
    };
    for (const Case& c : cases) {
        FakeXdgOpen fake(c.body);
        auto opened = platform::XdgOpener().open("/home/ann/secret folder");
        if (c.error == nullptr) {
            EXPECT_TRUE(opened.has_value()) << c.body;
        } else {
            ASSERT_FALSE(opened.has_value()) << c.body;
            // An exact match also proves that no part of the target path has slipped into the
            // message.
            EXPECT_EQ(opened.error(), c.error);
        }
    }
}

// Some desktops keep xdg-open running as long as the application it started.
TEST(XdgOpener, AnOpenerStillRunningAfterThePatienceCountsAsOpened) {
    // The script outlasts the 200 ms of patience by far, so returning within 2 s shows that open
    // did not wait for its end.
    FakeXdgOpen fake("sleep 2");
    const auto start = std::chrono::steady_clock::now();
    auto opened = platform::XdgOpener(std::chrono::milliseconds(200)).open("/tmp");
    EXPECT_TRUE(opened.has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(XdgOpener, ATargetThatLooksLikeAnOptionIsRefused) {
    // The script would succeed, so a refusal can only come from the target itself.
    FakeXdgOpen fake("exit 0");
    EXPECT_FALSE(platform::XdgOpener().open("--help").has_value());
    EXPECT_FALSE(platform::XdgOpener().open("").has_value());
}

}  // namespace
