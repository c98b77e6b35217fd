// What the operating system tells of its running processes: the executable
// of each, to learn which poker clients run. The platform layer installs its
// implementation once at start-up; tests install a fake. Without one
// installed the process list cannot be read, which every caller takes as
// every poker client running. The free functions may be called from any
// thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace overlay::platform {

class Processes {
public:
    virtual ~Processes() = default;

    // The executable of every running process whose executable can be read,
    // in the order of the process list; nothing when the list cannot be read.
    virtual std::optional<std::vector<std::filesystem::path>> running_executables() const = 0;

    // The executable of one process; nothing when it cannot be read.
    virtual std::optional<std::filesystem::path> executable_of(std::int32_t process) const = 0;
};

// Installs the process list (null removes it); returns the one installed before.
std::shared_ptr<const Processes> install_processes(std::shared_ptr<const Processes> processes);

// The installed list's running executables; nothing without one.
std::optional<std::vector<std::filesystem::path>> running_executables();

// The installed list's executable of the process; nothing without one.
std::optional<std::filesystem::path> executable_of(std::int32_t process);

}  // namespace overlay::platform
