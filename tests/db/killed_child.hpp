// Work done in a forked child process that is killed (SIGKILL, as a crash or
// a power cut would stop the application) at the moment a test aims at: as
// soon as a condition the parent watches holds, or after a delay.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace db_test {

// How a child ended.
enum class ChildEnd { killed, finished, failed };

// Runs `work` (true when it succeeded) in a child process and kills the
// child as soon as `moment()` holds, looked at every 50 µs; `moment` runs in
// the parent. A child that ends first is reaped; so is one still running
// after `limit`, which is killed then.
inline ChildEnd kill_child_when(const std::function<bool()>& work, const std::function<bool()>& moment,
                                std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work() ? 0 : 1);
    EXPECT_GT(child, 0) << "fork failed";
    if (child <= 0)
        return ChildEnd::failed;
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0) {
        if (moment() || std::chrono::steady_clock::now() > until) {
            ::kill(child, SIGKILL);
            ended = ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    EXPECT_EQ(ended, child);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return ChildEnd::killed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::finished : ChildEnd::failed;
}

// The same, killed after `delay` unless it ended first.
inline ChildEnd kill_child_after(const std::function<bool()>& work, std::chrono::microseconds delay) {
    const auto at = std::chrono::steady_clock::now() + delay;
    return kill_child_when(work, [at] { return std::chrono::steady_clock::now() >= at; });
}

}  // namespace db_test
