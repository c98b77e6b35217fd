#include "platform/xdg_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "logging/log.hpp"

extern char** environ;

namespace platform {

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
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            logging::warn("platform", "The default application could not open what was asked",
                             {logging::field("status", WIFEXITED(status) ? WEXITSTATUS(status) : -1)});
    }).detach();
    return {};
}

}  // namespace platform
