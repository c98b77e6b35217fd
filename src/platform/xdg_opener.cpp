#include "platform/xdg_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#include "logging/log.hpp"

extern char** environ;

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// How often a running xdg-open is looked at while its outcome is awaited.
constexpr std::chrono::milliseconds poll_step{20};

// Why xdg-open failed, from its documented exit statuses; never the target,
// which may name the user's home folder.
std::string cause_of(int status) {
    if (WIFSIGNALED(status))
        return "the opener was stopped before it finished";
    switch (WEXITSTATUS(status)) {
    case 2: return "it is not there";
    case 3: return "no application to open it was found";
    case 4: return "the application that opens it failed";
    default: return "the opener ended with status " + std::to_string(WEXITSTATUS(status));
    }
}

// Whether the child ended; its status then in `status`.
bool ended(pid_t child, int& status) {
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return true;
        if (done == 0)
            return false;
        if (errno != EINTR)
            return true;  // not our child any more: nothing left to wait for
    }
}

}  // namespace

XdgOpener::XdgOpener(std::chrono::milliseconds patience) : patience_(patience) {}

std::expected<void, std::string> XdgOpener::open(const std::string& target) {
    // Only absolute paths and addresses arrive here, so the target can never
    // be taken for one of xdg-open's options.
    if (target.empty() || target.front() == '-')
        return std::unexpected(std::string("not something that can be opened"));
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(target.c_str()), nullptr};
    pid_t child = 0;
    if (int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ); error != 0)
        return std::unexpected(std::error_code(error, std::generic_category()).message());

    const auto deadline = Clock::now() + patience_;
    int status = 0;
    while (!ended(child, status)) {
        if (Clock::now() >= deadline) {
            // Still running: on some desktops xdg-open lives as long as the
            // application it started, which means it did open. Reap it later.
            std::thread([child] {
                int later = 0;
                while (::waitpid(child, &later, 0) < 0 && errno == EINTR) {
                }
            }).detach();
            return {};
        }
        std::this_thread::sleep_for(poll_step);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    logging::warn("platform", "The default application could not open what was asked",
                  {logging::field("status", WIFEXITED(status) ? WEXITSTATUS(status) : -1)});
    return std::unexpected(cause_of(status));
}

}  // namespace platform
