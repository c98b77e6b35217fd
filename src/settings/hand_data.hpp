// What the screen-name commands need of the hand database, the hand library
// and site detection, as one narrow interface: the application implements it
// over `db::Database`, `HandLibrary` and `sites::detect_all`; tests use a fake.
// Implementations are called from the async runtime's workers and take their
// own locks (the database's write lock for one step, the library's lock while
// it is consulted); they never call back into the settings store.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/settings.hpp"

namespace settings {

// The answer of a database step: nothing when the database is not open,
// else the step's result or the store error's text.
template <typename T>
using WhenOpen = std::optional<std::expected<T, std::string>>;

class HandData {
public:
    virtual ~HandData() = default;

    // The detected hand-history folder of each site, in site order, leaving
    // out the sites the settings list as unread.
    virtual std::vector<std::pair<sites::SiteId, std::string>> hand_history_folders(const Settings& settings) = 0;

    // The names recorded as hero of the hand-history files read under the
    // folder (of all files without one), most files first, ties by name.
    virtual WhenOpen<std::vector<std::string>> database_heroes(const std::optional<std::string>& folder) = 0;

    // The heroes of the in-memory hand library's hands of the site (of every
    // site without one), after bringing the library up to date for the
    // settings' folders; most hands first, ties by name. The error is the
    // text of the failure to read the folders.
    virtual std::expected<std::vector<std::string>, std::string> library_heroes(
        const Settings& settings, std::optional<sites::SiteId> site) = 0;

    // The Winamax account names found from the Winamax hand-history folder.
    virtual std::vector<std::string> winamax_account_names(const std::string& folder) = 0;

    // Forgets every file read, so all are read again at the next
    // synchronisation of the folders.
    virtual WhenOpen<void> read_everything_again() = 0;

    // Removes the hands and tournament summaries whose hero is the name (on
    // the site, or on every site), with local times in the zone; the number
    // of hands removed.
    virtual WhenOpen<std::uint64_t> remove_hands_of(const std::string& name, std::optional<sites::SiteId> site,
                                                    const std::optional<std::string>& time_zone) = 0;
};

}  // namespace settings
