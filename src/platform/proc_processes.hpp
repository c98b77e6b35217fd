// The running processes on Linux, read from /proc: every numeric entry is a
// process, and its "exe" link names the process's executable; for Wine's
// loader, the Windows program on its command line stands instead, mapped
// into the process's Wine prefix ($WINEPREFIX of its environment when that
// can be read, else the prefix where the program is found among those of
// this machine), so a client run through Wine is seen as its own program,
// inside the client folder that detection finds. Executables
// that cannot be read (another user's process, a kernel thread) or whose
// path is not UTF-8 are left out. Holds only the folder it reads; safe from
// any thread.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "overlay/platform/processes.hpp"

namespace platform {

class ProcProcesses : public overlay::platform::Processes {
public:
    // The Wine prefixes of this machine, for a Wine process whose environment
    // cannot be read.
    using KnownPrefixes = std::function<std::vector<std::filesystem::path>()>;

    // Reads the processes of the proc file system mounted at `proc`; the
    // known prefixes are this machine's unless given.
    explicit ProcProcesses(std::filesystem::path proc = "/proc", KnownPrefixes known_prefixes = nullptr);

    // The readable executables in listing order; nothing when the folder
    // cannot be listed or holds no process.
    std::optional<std::vector<std::filesystem::path>> running_executables() const override;

    // The target of the process's "exe" link when it is UTF-8 (for Wine's
    // loader, the program it runs); nothing for a process number of 0 or below.
    std::optional<std::filesystem::path> executable_of(std::int32_t process) const override;

private:
    // The program a Wine loader process runs; nothing when its command line names none.
    std::optional<std::filesystem::path> program_under_wine(std::int32_t process) const;

    std::filesystem::path proc_;
    KnownPrefixes known_prefixes_;
};

}  // namespace platform
