/*
 * Replaces the program on disk and starts it again. install_program makes its checks before it
 * writes anything, has write_beside put the package into a temporary file in the same folder, then
 * renames that over the program. The path from installed_program must be taken before the install
 * and kept for restart: once the running file has been replaced, Linux reads /proc/self/exe with "
 * (deleted)" at its end. The same goes for no other step; own_arguments can be read at any time
 * before restart.
 */
#include "updater/install.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace updater {

namespace {

namespace fs = std::filesystem;

// Two literals, because in one the "E" would be read as a further hexadecimal digit of the escape.
constexpr std::string_view elf_magic = "\x7f" "ELF";

std::string system_text(int number) {
    return std::error_code(number, std::system_category()).message();
}

// Programs under /usr are the system package manager's: replacing
// them would fight it, so the user is told to update through it instead.
bool owned_by_the_system(const fs::path& program) {
    return program.string().starts_with("/usr/");
}

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may take fewer bytes than offered, so the loop goes on with what is left.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes `package` into a new file in `folder` with the mode `mode`, flushed
// to disk; its path, or the system's error (nothing left behind).
std::expected<fs::path, std::string> write_beside(const fs::path& folder, std::span<const std::uint8_t> package,
                                                  mode_t mode) {
    // The same folder keeps the later rename within one file system in the usual case. mkostemp
    // writes the chosen name over the X's in this buffer.
    std::string name = (folder / ".tarsk-hud-update-XXXXXX").string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(system_text(errno));
    // mkostemp creates the file readable and writable by its owner only, so the mode has to be set
    // before the file can serve as a program.
    const bool written = write_all(fd, package) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // Saved at once, since close and unlink may change errno.
    const int error = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(name.c_str());
        return std::unexpected(system_text(written ? errno : error));
    }
    return fs::path(name);
}

// Flushes the folder's entry, so that the rename itself survives a power cut. Failure is ignored:
// the new program is already in place.
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::expected<fs::path, std::string> installed_program() {
    // Inside an AppImage, /proc/self/exe names the program within the mounted image, not the
    // AppImage file that has to be replaced.
    if (const char* appimage = std::getenv("APPIMAGE"); appimage != nullptr && *appimage == '/') {
        std::error_code error;
        if (fs::is_regular_file(appimage, error))
            return fs::path(appimage);
    }
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return std::unexpected("the running program cannot be found: " + error.message());
    return program;
}

std::expected<void, std::string> install_program(const fs::path& program, std::span<const std::uint8_t> package) {
    if (package.size() < elf_magic.size() ||
        std::string_view(reinterpret_cast<const char*>(package.data()), elf_magic.size()) != elf_magic)
        return std::unexpected(std::string("the package is not a program for Linux"));
    if (owned_by_the_system(program))
        return std::unexpected(std::string(
            "this copy of Tarsk HUD was installed by the system's package manager: update it there"));
    struct stat current {};
    if (::stat(program.c_str(), &current) != 0)
        return std::unexpected("the running program cannot be read: " + system_text(errno));
    const fs::path folder = program.parent_path();
    if (::access(folder.c_str(), W_OK) != 0)
        return std::unexpected("the folder of the running program cannot be written to (" + system_text(errno) +
                               "): download the new version from the web site");
    // Keeps the permission bits and drops the file type: 0100755 & 07777 gives 0755.
    auto written = write_beside(folder, package, current.st_mode & 07777);
    if (!written)
        return std::unexpected("the new version could not be written: " + written.error());
    // rename swaps the name in one step, and the running process keeps the old file open under its
    // mapping.
    if (::rename(written->c_str(), program.c_str()) != 0) {
        const int error = errno;
        ::unlink(written->c_str());
        return std::unexpected("the new version could not replace the old one: " + system_text(error));
    }
    sync_folder(folder);
    return {};
}

std::vector<std::string> own_arguments() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find('\0', start);
        // Each argument ends in a zero byte, so "a\0\0b\0" gives "a", "" and "b". Without a last
        // zero byte the count is still large enough to take the rest.
        arguments.emplace_back(all.substr(start, end - start));
        start = end == std::string::npos ? all.size() : end + 1;
    }
    if (!arguments.empty())
        arguments.erase(arguments.begin());
    return arguments;
}

std::string restart(const fs::path& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> owned;
    owned.push_back(program.string());
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // Pointers are taken only once owned is complete, because its growth could move the strings.
    for (std::string& argument : owned)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    return system_text(errno);
}

}  // namespace updater
