// Where poker clients and their files are looked for on this machine: the
// application folders scanned for client apps, the user's data folder (the
// clients' data folders lie inside it) and the user's preferences folder (the
// PokerStars user settings files lie there), and the Wine prefixes, where the
// Windows clients a Linux player runs are installed. Every site's detection
// and the overlay use the same record. Plain values; building one reads only the
// environment and the password database, from any thread.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace sites::pokerstars {

struct SearchRoots {
    std::vector<std::filesystem::path> apps;           // the application folders, in scan order
    std::optional<std::filesystem::path> config;       // the user's data folder
    std::optional<std::filesystem::path> preferences;  // the user's preferences folder
    std::vector<std::filesystem::path> prefixes;       // the Wine prefixes found

    // The roots of this machine: "/Applications" and the home folder's
    // "Applications"; $XDG_DATA_HOME (else ~/.local/share) as the data folder
    // and $XDG_CONFIG_HOME (else ~/.config) as the preferences folder; the
    // Wine prefixes of this user.
    static SearchRoots for_this_machine();

    friend bool operator==(const SearchRoots&, const SearchRoots&) = default;
};

// Reads one environment variable; null when it is not set.
using Environment = std::function<const char*(const char* name)>;

// The roots of a machine with this home folder (nothing when unknown) and
// this environment, with the Wine prefixes found from them ($WINEPREFIX
// among them). An XDG value that is not an absolute path is ignored.
SearchRoots roots_for(const std::optional<std::filesystem::path>& home, const Environment& environment);

// The user's home folder: $HOME when it is an absolute path, else the
// password database's entry for this user; nothing when neither gives one.
std::optional<std::filesystem::path> home_folder();

}  // namespace sites::pokerstars
