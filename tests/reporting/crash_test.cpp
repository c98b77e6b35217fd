#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "reporting/crash/crash_capture.hpp"
#include "reporting/reporting_fixture.hpp"
#include "support/files.hpp"

namespace {

namespace fs = std::filesystem;

fs::path scratch_folder(std::string_view name) {
    const char* temporary = std::getenv("TMPDIR");
    fs::path folder = fs::path(temporary != nullptr ? temporary : "/tmp") / fmt::format("crash-{}-{}", name, getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A child process that installs the capture and crashes with `signal_number`.
int crash_a_child(const fs::path& file, int signal_number) {
    const pid_t child = fork();
    if (child == 0) {
        reporting::crash::install(file);
        ::raise(signal_number);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(CrashCapture, ACrashedChildIsSentAtTheNextStartAndRemoved) {
    const fs::path file = scratch_folder("sent") / "data" / reporting::crash::file_name;
    const int status = crash_a_child(file, SIGSEGV);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV) << "the process still ends by its signal";
    ASSERT_TRUE(fs::exists(file));

    reporting_test::IngestServer server;
    auto started = reporting_test::start_reports(server.dsn(), std::make_shared<std::atomic<bool>>(true));
    reporting::crash::send_pending(file, started.guard.client(), started.gate);
    ASSERT_TRUE(server.wait_for(1));
    const auto event = server.received()[0].event();
    EXPECT_EQ(event["level"], "fatal");
    EXPECT_EQ(event["exception"]["values"][0]["type"], "SIGSEGV");
    EXPECT_EQ(event["exception"]["values"][0]["mechanism"]["handled"], false);
    EXPECT_FALSE(event["exception"]["values"][0]["stacktrace"]["frames"].empty());
    EXPECT_FALSE(event.contains("threads")) << "the crashed thread's stack is the report's own";
    for (int i = 0; i < 500 && fs::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(fs::exists(file));
}

TEST(CrashCapture, KeptWhenNotDeliveredAndDroppedWithoutConsent) {
    const fs::path file = scratch_folder("kept") / reporting::crash::file_name;
    ASSERT_TRUE(WIFSIGNALED(crash_a_child(file, SIGABRT)));
    ASSERT_TRUE(fs::exists(file));
    {
        reporting_test::IngestServer server;
        server.answer(reporting_test::IngestServer::Answer::fail);
        auto started = reporting_test::start_reports(server.dsn(), std::make_shared<std::atomic<bool>>(true));
        reporting::crash::send_pending(file, started.guard.client(), started.gate);
        ASSERT_TRUE(server.wait_for(1));
        started.guard.close();
        EXPECT_EQ(server.received()[0].event()["exception"]["values"][0]["type"], "SIGABRT");
    }
    EXPECT_TRUE(fs::exists(file)) << "the next start tries again";

    auto started = reporting_test::start_reports("http://k@127.0.0.1:9/1", std::make_shared<std::atomic<bool>>(false));
    reporting::crash::send_pending(file, started.guard.client(), started.gate);
    EXPECT_FALSE(fs::exists(file));
}

TEST(CrashCapture, AFileThatIsNoCrashReadsAsNone) {
    EXPECT_FALSE(reporting::crash::crash_report(""));
    EXPECT_FALSE(reporting::crash::crash_report("tarsk-hud crash\nframe 0x1\n"));
    EXPECT_FALSE(reporting::crash::crash_report("something else\nsignal 11\n"));
    auto report = reporting::crash::crash_report("tarsk-hud crash\nsignal 6\nbase 0x1000\nframe 0xzz\nframe 0x1234\n");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->event["exception"]["values"][0]["stacktrace"]["frames"].size(), 1u);
    EXPECT_EQ(report->event["debug_meta"]["images"][0]["image_addr"], "0x1000");
}

}  // namespace
