// The running table simulator as the overlay sees it: whether one runs, its
// work folder and process number, the hand-history folders in that work
// folder, and the titles the simulator writes for its own windows. The
// launcher records the running simulator; everyone else reads copies. Safe
// from any thread: the record has its own reader-writer lock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sites/site_id.hpp"

namespace overlay::sim {

struct Running {
    std::filesystem::path folder;  // the simulator's work folder
    std::uint32_t process = 0;

    friend bool operator==(const Running&, const Running&) = default;
};

// The shared state of the simulator's child process, registered empty at
// start-up; the launcher fills and empties it.
struct Started {
    std::mutex mutex;
    std::optional<Running> running;
};

// Records the running simulator, or that none runs.
void set_running(std::optional<Running> running);

// A copy of the running simulator's record; nothing when none runs.
std::optional<Running> started();

// (PokerStars, "HandHistory") and (Winamax, "WinamaxHistory") of the work
// folder, each when it is a folder; the PokerStars pair alone when neither is.
std::vector<std::pair<sites::SiteId, std::filesystem::path>> hand_history_folders(const std::filesystem::path& folder);

// The titles the simulator wrote for its windows, by native window number,
// from every file of the work folder's "windows" folder; unreadable files
// and entries are passed over.
std::map<std::uint64_t, std::string> titles(const std::filesystem::path& folder);

// The window titles of one window-list file: {"windows": [{"id", "title"}]};
// entries that do not read are passed over, a text that does not read gives none.
std::map<std::uint64_t, std::string> titles_in(std::string_view text);

}  // namespace overlay::sim
