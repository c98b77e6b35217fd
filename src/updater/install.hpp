// Installing an update package on Linux: the package is the new executable
// (or AppImage) itself. It is written beside the running program, flushed to
// disk and renamed over it in one step, so that the program on disk is
// always either the old one or the whole new one; then the application
// starts itself again from that path. Safe from any thread; two installs of
// one program at once are the caller's to avoid.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace updater {

// The program that an update replaces: the AppImage the application runs
// from ($APPIMAGE, when it names a file), else the running executable.
std::expected<std::filesystem::path, std::string> installed_program();

// Replaces `program` with `package`. The error says why nothing was
// replaced: a package that is not a Linux program, a program that belongs
// to the system's package manager, a folder that cannot be written to.
std::expected<void, std::string> install_program(const std::filesystem::path& program,
                                                 std::span<const std::uint8_t> package);

// The arguments the running process was started with, after its program path.
std::vector<std::string> own_arguments();

// Starts `program` with `arguments` in place of this process; returns only
// when that failed, with the error.
std::string restart(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace updater
