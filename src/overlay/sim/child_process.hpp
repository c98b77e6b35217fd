// A child process started from a program and its arguments, with its
// standard streams on the null device and the parent's folder and
// environment (less the variables named to leave out). Not safe to share without a lock: the launcher keeps it under
// a mutex.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace overlay::sim {

class ChildProcess {
public:
    // Starts `program` with `args` (after the program's own name), without
    // the environment variables named in `left_out`.
    static std::expected<ChildProcess, std::error_code> spawn(const std::filesystem::path& program,
                                                              const std::vector<std::string>& args,
                                                              const std::vector<std::string>& left_out = {});

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Reaps an ended child; a running one is left running.
    ~ChildProcess();

    std::uint32_t id() const { return static_cast<std::uint32_t>(pid_); }

    // Whether the child has ended, without waiting; a failed check counts as ended.
    bool has_ended();

    // Kills the child and waits for it; errors (a child already gone) are ignored.
    void kill_and_wait();

private:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}

    pid_t pid_ = -1;
    bool reaped_ = false;
};

// The path of this process's own executable.
std::expected<std::filesystem::path, std::error_code> own_executable();

}  // namespace overlay::sim
