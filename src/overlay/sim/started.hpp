// The running table simulator as the application sees it: the launcher's
// shared state that owns the child process, the process-wide record of the
// running simulator's work folder and process number that every thread may
// copy, the hand-history folders of a work folder, and the window lists the
// simulator writes there. Safe from any thread: the record has its own
// reader-writer lock, the shared state and the child handle their mutexes.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "overlay/sim/child_process.hpp"
#include "sites/site_id.hpp"

namespace overlay::sim {

struct Running {
    std::filesystem::path folder;  // the simulator's work folder
    std::uint32_t process = 0;

    friend bool operator==(const Running&, const Running&) = default;
};

// The running child, shared between the launcher's state (its only owner) and
// the watch loop (which holds it only for one pass). Its mutex is held for a
// kill and wait, or for one non-blocking exit check.
struct ChildHandle {
    std::mutex mutex;
    ChildProcess process;

    explicit ChildHandle(ChildProcess child) : process(std::move(child)) {}
};

// The launcher's shared state, registered empty at start-up.
class Started {
public:
    // Whether a child is held (also just after it ended by itself, until the
    // watch loop notices).
    bool holds_a_child();

    // Puts `child` in, releasing any child held before.
    void hold(std::shared_ptr<ChildHandle> child);

    // Kills and reaps the held child, forgets the running simulator and
    // deletes its work folder while the marker is in it. Never fails.
    void stop();

    // As stop, but only when the held child is `own` (or none is held): a
    // watch loop whose child ended must not stop a newer simulator. False
    // when another child is held and nothing was done.
    bool stop_if_own(const ChildHandle* own);

private:
    std::mutex mutex_;
    std::shared_ptr<ChildHandle> child_;
};

// Records the running simulator, or that none runs.
void set_running(std::optional<Running> running);

// A copy of the running simulator's record; nothing when none runs.
std::optional<Running> started();

// Takes the record out, leaving none.
std::optional<Running> take_running();

// (PokerStars, "HandHistory") and (Winamax, "WinamaxHistory") of the work
// folder, each when it is a folder; the PokerStars pair alone when neither is.
std::vector<std::pair<sites::SiteId, std::filesystem::path>> hand_history_folders(const std::filesystem::path& folder);

// One simulator process's window list: {"windows": [{"id", "title"}]}.
struct SimulatorWindow {
    std::uint64_t id = 0;  // the native window number
    std::string title;

    friend bool operator==(const SimulatorWindow&, const SimulatorWindow&) = default;
};

struct SimulatorWindows {
    std::vector<SimulatorWindow> windows;

    friend bool operator==(const SimulatorWindows&, const SimulatorWindows&) = default;
};

// Reads a window list; a fault anywhere (a missing or repeated key, an id
// that is not a whole number of 64 bits, a title that is no string, text
// after the object) refuses it whole, so a half-written file names no window.
std::expected<SimulatorWindows, std::string> read_windows(std::string_view text);

// The compact JSON form, keys in the order "windows", "id", "title".
std::string write_windows(const SimulatorWindows& windows);

// The titles the simulator wrote for its windows, by native window number,
// from every file of the work folder's "windows" folder; files that cannot
// be read or are refused are passed over, and a later file wins a number.
std::map<std::uint64_t, std::string> titles(const std::filesystem::path& folder);

// The window titles of one window-list text; none when it is refused.
std::map<std::uint64_t, std::string> titles_in(std::string_view text);

}  // namespace overlay::sim
