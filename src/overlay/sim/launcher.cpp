/*
 * Starts the table simulator as a child process and follows it from a detached thread until it
 * ends. The shorter `start` finds the program and the user's folder, then calls the longer one,
 * which prepares the work folder, spawns the child, records it in `Started` and starts `watch`.
 * `watch` polls for the child's windows file and for its end, and reports them through
 * `window_ready` and `exited`. It holds the child only weakly between polls, and the mutex in the
 * handle guards the process.
 */
#include "overlay/sim/launcher.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "logging/log.hpp"
#include "logging/paths.hpp"
#include "overlay/sim/simulator_folder.hpp"
#include "support/files.hpp"

namespace overlay::sim {

namespace {

constexpr std::string_view launcher_log_target = "overlay";

std::string shown(const std::filesystem::path& path) {
    return logging::shown_path(path);
}

// Whether `folder` is a real folder (not a link) of this user's that no one
// else may enter; the reason when it is not.
std::optional<std::string> not_private(const std::filesystem::path& folder) {
    struct stat seen {};
    // `lstat` looks at a link itself and not at its target, so a link fails the folder check
    // below.
    if (::lstat(folder.c_str(), &seen) != 0)
        return std::error_code(errno, std::generic_category()).message();
    if (!S_ISDIR(seen.st_mode))
        return std::string("it is not a folder");
    if (seen.st_uid != ::geteuid())
        return std::string("it belongs to another user");
    // 077 covers the rights of group and others. Mode 0755 leaves 055, so the folder is narrowed
    // to 0700; mode 0700 leaves 0 and needs no change. A folder is refused here only when the
    // change fails.
    if ((seen.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return std::error_code(errno, std::generic_category()).message();
    return std::nullopt;
}

}  // namespace

std::expected<std::filesystem::path, std::string> users_folder(const std::filesystem::path& runtime,
                                                               const std::filesystem::path& temporary) {
    // An unsuitable runtime folder is no error: its reason is dropped and the temporary folder is
    // used instead.
    if (!runtime.empty() && runtime.is_absolute() && !not_private(runtime))
        return runtime;
    // The user id keeps users apart in a shared temporary folder: user 1000 gets "tarsk-hud-1000".
    std::filesystem::path folder = temporary / fmt::format("tarsk-hud-{}", ::geteuid());
    // An existing entry is accepted because an earlier run may have made it. It could also be a
    // file, a link or another user's folder, so `not_private` has to look at it before use.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::unexpected(
            fmt::format("cannot make {}: {}", shown(folder), std::error_code(errno, std::generic_category()).message()));
    if (auto reason = not_private(folder))
        return std::unexpected(fmt::format("cannot use {}: {}", shown(folder), *reason));
    return folder;
}

std::expected<std::filesystem::path, std::string> users_folder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error)
        temporary = "/tmp";
    // An unset variable becomes an empty path, which the other overload skips; a path must not be
    // built from a null pointer.
    return users_folder(runtime ? std::filesystem::path(runtime) : std::filesystem::path(), temporary);
}

std::vector<std::string> child_arguments(const std::filesystem::path& work_folder, std::uint32_t app) {
    return {"--table-sim", "--folder", work_folder.string(), "--app", std::to_string(app)};
}

// A child already held counts as success: nothing is started and the new callbacks are dropped.
std::expected<void, std::string> start(Started& started, const std::filesystem::path& program,
                                       const std::filesystem::path& users, WindowReady window_ready, Exited exited) {
    if (started.holds_a_child())
        return {};
    const std::filesystem::path folder = users / work_folder_name;
    std::error_code ignored;
    // Leftovers must go before the child starts, since `watch` takes the mere presence of the
    // windows file as the sign that the window is ready.
    std::filesystem::remove_all(folder, ignored);
    if (auto marked = mark(folder); !marked)
        return std::unexpected(fmt::format("cannot make {}: {}", shown(folder), marked.error().message()));
    // A remote inspector that drives the application (a WebDriver session)
    // is the application's alone: the simulator's page must not offer itself
    // on the same address.
    auto child = ChildProcess::spawn(program, child_arguments(folder, static_cast<std::uint32_t>(::getpid())),
                                     {"WEBKIT_INSPECTOR_SERVER", "WEBKIT_INSPECTOR_HTTP_SERVER"});
    if (!child)
        return std::unexpected(fmt::format("cannot start {}: {}", shown(program), child.error().message()));
    const std::uint32_t process = child->id();
    const std::filesystem::path windows = windows_file(folder, process);
    logging::info(launcher_log_target, "The table simulator started: the overlay follows its table beside the poker clients'");
    set_running(Running{folder, process});
    auto handle = std::make_shared<ChildHandle>(std::move(*child));
    started.hold(handle);
    try {
        // The thread gets a weak pointer so that it does not keep the handle alive: once the last
        // owner lets go, `watch` ends by itself.
        std::thread([weak = std::weak_ptr<ChildHandle>(handle), process, windows, window_ready = std::move(window_ready),
                     exited = std::move(exited)]() mutable {
            watch(std::move(weak), process, std::move(windows), std::move(window_ready), std::move(exited));
        }).detach();
    } catch (const std::system_error& error) {
        // The child runs and is recorded: the toggle or the exit still stops it.
        logging::error(launcher_log_target,
                       fmt::format("Could not follow the table simulator: {}", error.code().message()));
    }
    return {};
}

std::expected<void, std::string> start(Started& started, WindowReady window_ready, Exited exited) {
    // Checked here too, so that a repeated start does not fail over an executable or folder it has
    // no need of.
    if (started.holds_a_child())
        return {};
    auto program = own_executable();
    if (!program)
        return std::unexpected(fmt::format("cannot find the app's executable: {}", program.error().message()));
    auto users = users_folder();
    if (!users)
        return std::unexpected(users.error());
    return start(started, *program, *users, std::move(window_ready), std::move(exited));
}

void watch(std::weak_ptr<ChildHandle> child, std::uint32_t process, std::filesystem::path windows_file,
           WindowReady window_ready, Exited exited, std::chrono::milliseconds period) {
    // Emptied after the first call, so `window_ready` is called at most once.
    std::optional<WindowReady> ready(std::move(window_ready));
    while (true) {
        std::this_thread::sleep_for(period);
        // Locked only after the sleep, so the handle is not held through the whole period. If it
        // is gone, the thread ends without calling `exited`.
        std::shared_ptr<ChildHandle> handle = child.lock();
        if (!handle)
            return;
        std::error_code error;
        // Looked at before the child's end, so a child that wrote its file and ended within one
        // period still gets `window_ready` before `exited`.
        if (ready && std::filesystem::exists(windows_file, error)) {
            WindowReady call = std::move(*ready);
            ready.reset();
            // Stays empty when the file cannot be read or parsed or lists no window; the callback
            // is still made, and the file is not read again.
            std::optional<std::uint64_t> window;
            if (auto text = support::files::read_file(windows_file))
                if (auto read = read_windows(*text); read && !read->windows.empty())
                    window = read->windows.front().id;
            if (call)
                call(process, window);
        }
        bool ended;
        {
            // Held only for the poll, so `exited` runs without the lock and may take it. `handle`
            // keeps the pointer passed to `exited` valid during the call.
            std::lock_guard lock(handle->mutex);
            ended = handle->process.has_ended();
        }
        if (ended) {
            logging::info(launcher_log_target, "The table simulator was closed");
            if (exited)
                exited(handle.get());
            return;
        }
    }
}

}  // namespace overlay::sim
