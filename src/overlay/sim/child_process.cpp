/*
 * Starts a program as a child process and looks after its pid until the child is reaped. `spawn`
 * creates the object; afterwards `has_ended` polls and `kill_and_wait` blocks, and both set
 * `reaped_` once the pid is done with. From then on the pid is left alone, because the system may
 * give the number to another process. A move passes this duty on and leaves the source with
 * nothing to reap.
 */
#include "overlay/sim/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string_view>
#include <utility>

extern char** environ;

namespace overlay::sim {

std::expected<ChildProcess, std::error_code> ChildProcess::spawn(const std::filesystem::path& program,
                                                                 const std::vector<std::string>& args,
                                                                 const std::vector<std::string>& left_out) {
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string_view variable(*entry);
        bool keep = true;
        // The '=' right after the name makes the match exact: leaving out "FOO" drops "FOO=1" but
        // keeps "FOOBAR=1".
        for (const std::string& name : left_out)
            if (variable.starts_with(name) && variable.size() > name.size() && variable[name.size()] == '=')
                keep = false;
        if (keep)
            environment.push_back(*entry);
    }
    environment.push_back(nullptr);
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    // `argv` points into the strings of `all`, which must therefore not change or go away before
    // the spawn.
    std::vector<char*> argv;
    for (auto& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int stream : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", stream == 0 ? O_RDONLY : O_WRONLY, 0);
    // The child starts with the default signal handling, whatever this process blocks.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all_signals;
    sigemptyset(&none);
    sigfillset(&all_signals);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all_signals);
    // The mask and the default signals set above take effect only with these flags.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // The error number is returned, not put in `errno`. The program is taken as a path, with no
    // search of PATH.
    int failed = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environment.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return std::unexpected(std::error_code(failed, std::generic_category()));
    return ChildProcess(pid);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), reaped_(std::exchange(other.reaped_, true)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        pid_ = std::exchange(other.pid_, -1);
        reaped_ = std::exchange(other.reaped_, true);
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !reaped_)
        has_ended();
}

bool ChildProcess::has_ended() {
    // A moved-from object holds -1, which `waitpid` would take to mean any child of this process.
    if (pid_ <= 0 || reaped_)
        return true;
    int status = 0;
    // 0 means still running. The pid means the child has ended and is now reaped, and -1 that it
    // cannot be asked about, so both stop the caller's polling.
    pid_t answer = ::waitpid(pid_, &status, WNOHANG);
    if (answer == 0)
        return false;
    reaped_ = true;  // ended, or no longer ours to ask about
    return true;
}

void ChildProcess::kill_and_wait() {
    // Needed before the kill: a pid of -1 would signal every process this user may signal.
    if (pid_ <= 0 || reaped_)
        return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again; any other error ends it.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
}

std::expected<std::filesystem::path, std::error_code> own_executable() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::unexpected(error);
    return path;
}

}  // namespace overlay::sim
