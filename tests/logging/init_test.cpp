#include "logging/init.hpp"

#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "logging/line_format.hpp"
#include "logging/panic.hpp"
#include "temp_folder.hpp"

namespace logging {
namespace {

using testing_support::read_file;

TEST(Environment, FilterTextAndColour) {
    EXPECT_EQ(filter_text_from(nullptr), "info");
    EXPECT_EQ(filter_text_from(""), "");
    EXPECT_EQ(filter_text_from("hands=debug"), "hands=debug");
    EXPECT_EQ(filter_text_from("caf\xC3"), "info");  // not UTF-8

    EXPECT_TRUE(colour_wanted(nullptr));
    EXPECT_TRUE(colour_wanted(""));
    EXPECT_FALSE(colour_wanted("1"));
}

// Writes every event it gets to standard error, where a death test reads it.
class StderrSink : public Sink {
public:
    void on_event(const Event& event) override {
        fmt::print(stderr, "{}\n", format_line(event, TimePoint{}));
    }
};

// Installing a logger is for the whole process, so these tests run in a child
// process of their own.
class InitDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(InitDeathTest, SecondInitKeepsTheFirstLogger) {
    auto second_init = [] {
        Settings first;
        first.filter_text = "error";
        Guard kept = init(first);
        Settings second;
        second.filter_text = "trace";
        Guard unused = init(second);
        // The first filter still decides.
        std::exit(!enabled(Level::info, "app") && enabled(Level::error, "app") ? 0 : 1);
    };
    EXPECT_EXIT(second_init(), ::testing::ExitedWithCode(0),
                "^Could not start logging: a logger was installed already\n$");
}

// A failure in a thread nothing catches ends the process through terminate.
void fail_in_a_thread(auto failure) {
    std::thread([&] { throw failure; }).join();
}

TEST_F(InitDeathTest, UncaughtExceptionIsLoggedThenReachesTheEarlierHandler) {
    // The child process runs this test body again, so the folder's name must
    // not depend on the process.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "tarsk-logging-panic-test";
    std::filesystem::remove_all(folder);
    auto crash = [&] {
        std::set_terminate([] {
            fmt::print(stderr, "crash capture ran\n");
            std::abort();
        });
        add_sink(std::make_shared<StderrSink>());
        Settings settings;
        settings.folder = folder;
        Guard guard = init(settings);
        fail_in_a_thread(std::runtime_error("the table vanished"));
    };
    EXPECT_DEATH(crash(), "ERROR panic: the table vanished location=unknown\ncrash capture ran\n");

    // The line reached the file before the process ended.
    std::string file;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        file += read_file(entry.path());
    EXPECT_NE(file.find(" ERROR panic: the table vanished location=unknown\n"), std::string::npos) << file;
    std::filesystem::remove_all(folder);
}

TEST_F(InitDeathTest, PayloadThatIsNotText) {
    auto crash = [] {
        add_sink(std::make_shared<StderrSink>());
        init(Settings{});
        fail_in_a_thread(42);
    };
    EXPECT_DEATH(crash(), "ERROR panic: panicked with a payload that is not text location=unknown\n");
}

TEST_F(InitDeathTest, NothingLoggedWhenTheFilterDropsErrors) {
    auto crash = [] {
        std::set_terminate([] {
            fmt::print(stderr, "crash capture ran\n");
            std::_Exit(3);
        });
        add_sink(std::make_shared<StderrSink>());
        Settings settings;
        settings.filter_text = "";
        init(settings);
        fail_in_a_thread(std::runtime_error("quiet"));
    };
    EXPECT_EXIT(crash(), ::testing::ExitedWithCode(3), "^crash capture ran\n$");
}

}  // namespace
}  // namespace logging
