// The running processes read from a proc file system: a made-up one, and
// this machine's own.
#include <algorithm>
#include <unistd.h>

#include <gtest/gtest.h>

#include "logging/temp_folder.hpp"
#include "platform/proc_processes.hpp"

namespace {

using Paths = std::vector<std::filesystem::path>;

TEST(ProcProcesses, NumericEntriesWithReadableUtf8ExecutablesAreListed) {
    logging::testing_support::TempFolder proc;
    auto process = [&](std::string_view number, std::string_view executable) {
        std::filesystem::create_directories(proc.path() / number);
        if (!executable.empty())
            std::filesystem::create_symlink(executable, proc.path() / number / "exe");
    };
    process("1", "/usr/lib/systemd/systemd");
    process("4242", "/opt/Winamax.app/Contents/MacOS/Winamax");
    process("77", "");                       // a kernel thread: no executable
    process("88", "/usr/bin/\xff\xfe");      // not UTF-8
    process("0", "/should/not/count");
    process("+5", "/not/a/process");
    process("cpuinfo", "/not/a/process");
    std::filesystem::create_symlink("4242", proc.path() / "self");

    platform::ProcProcesses processes(proc.path());
    auto listed = processes.running_executables();
    ASSERT_TRUE(listed);
    std::ranges::sort(*listed);
    EXPECT_EQ(*listed, (Paths{"/opt/Winamax.app/Contents/MacOS/Winamax", "/usr/lib/systemd/systemd"}));
    EXPECT_EQ(processes.executable_of(4242), "/opt/Winamax.app/Contents/MacOS/Winamax");
    EXPECT_EQ(processes.executable_of(88), std::nullopt);
    EXPECT_EQ(processes.executable_of(0), std::nullopt);
    EXPECT_EQ(processes.executable_of(-1), std::nullopt);
    EXPECT_EQ(processes.executable_of(99), std::nullopt);
}

TEST(ProcProcesses, AFolderWithoutProcessesCannotBeRead) {
    logging::testing_support::TempFolder proc;
    EXPECT_EQ(platform::ProcProcesses(proc.path()).running_executables(), std::nullopt);
    std::filesystem::create_directories(proc.path() / "sys");
    EXPECT_EQ(platform::ProcProcesses(proc.path()).running_executables(), std::nullopt);
    EXPECT_EQ(platform::ProcProcesses(proc.path() / "missing").running_executables(), std::nullopt);
}

TEST(ProcProcesses, ThisMachineListsThisTest) {
    platform::ProcProcesses processes;
    auto own = processes.executable_of(static_cast<std::int32_t>(::getpid()));
    ASSERT_TRUE(own);
    EXPECT_EQ(*own, std::filesystem::read_symlink("/proc/self/exe"));
    auto listed = processes.running_executables();
    ASSERT_TRUE(listed);
    EXPECT_NE(std::ranges::find(*listed, *own), listed->end());
}

}  // namespace
