// Starting the table simulator: the per-user work folder (made afresh and
// marked on every start), the child process (this executable again with
// "--table-sim", "--folder" and "--app"), the record of the running simulator
// and the watch loop that follows the child on a thread of its own. Any
// thread; the launcher's own work never runs on the main thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "overlay/sim/started.hpp"

namespace overlay::sim {

// The work folder's name inside the per-user folder.
inline constexpr std::string_view work_folder_name = "tarsk-hud-simulator";

// Called once, on the watch loop's thread, when the child's window list
// first exists: the child's process number and its first window's number.
using WindowReady = std::function<void(std::uint32_t process, std::optional<std::uint64_t> window)>;
// Called on the watch loop's thread once the child has ended by itself, with
// that child's handle, so that only this child is stopped.
using Exited = std::function<void(const ChildHandle* own)>;

// The folder that holds this user's work folder: $XDG_RUNTIME_DIR when it is
// an absolute folder of this user's, else "tarsk-hud-<uid>" in the temporary
// folder, made with mode 0700. A folder there that is not a real folder of
// this user's is refused, so no other user can put the simulator's hands,
// or read them, where the application looks.
std::expected<std::filesystem::path, std::string> users_folder();

// The folder as users_folder finds it, with the runtime folder and the
// temporary folder given (an empty runtime folder: none).
std::expected<std::filesystem::path, std::string> users_folder(const std::filesystem::path& runtime,
                                                               const std::filesystem::path& temporary);

// The child's arguments after its program: "--table-sim", "--folder", the
// work folder, "--app" and this process's number.
std::vector<std::string> child_arguments(const std::filesystem::path& work_folder, std::uint32_t app);

// Starts a simulator unless `started` holds one (then nothing happens):
// deletes, makes and marks the work folder below `users`, spawns `program`,
// records the running simulator and starts the watch loop. The error names
// the path that failed.
std::expected<void, std::string> start(Started& started, const std::filesystem::path& program,
                                       const std::filesystem::path& users, WindowReady window_ready, Exited exited);

// start with this executable and users_folder().
std::expected<void, std::string> start(Started& started, WindowReady window_ready, Exited exited);

// The watch loop's pass period.
inline constexpr auto watch_period = std::chrono::milliseconds(500);

// Follows one child until a stop releases it (ends quietly) or it ends by
// itself (logs, calls `exited`). Runs on the calling thread.
void watch(std::weak_ptr<ChildHandle> child, std::uint32_t process, std::filesystem::path windows_file,
           WindowReady window_ready, Exited exited, std::chrono::milliseconds period = watch_period);

}  // namespace overlay::sim
