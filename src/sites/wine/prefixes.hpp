// The Wine prefixes of this user, where Linux players' poker clients live:
// $WINEPREFIX, ~/.wine, the prefixes of Lutris' games (as their
// configurations name them), Bottles' bottles, PlayOnLinux's prefixes and
// Steam's Proton prefixes ("steamapps/compatdata/<app>/pfx") under every
// Steam library folder.
//
// Where each manager keeps them:
// - Wine: $WINEPREFIX, else ~/.wine (wine(1)).
// - Lutris: one YAML file per game in "lutris/games" of the XDG config
//   folder (older releases) or of the XDG data folder (0.5.15 and later),
//   or the same under ~/.var/app/net.lutris.Lutris/{config,data} for the
//   Flatpak; the "game" section's "prefix" is the game's prefix
//   (https://github.com/lutris/lutris/blob/master/docs/installers.rst, and a
//   configuration quoted in https://github.com/lutris/lutris/issues/5223;
//   the move to the data folder: https://github.com/lutris/lutris/issues/5261).
// - Bottles: every folder of "bottles/bottles" in the XDG data folder, or of
//   ~/.var/app/com.usebottles.bottles/data/bottles/bottles for the Flatpak
//   (https://github.com/mtkennerly/ludusavi/issues/268).
// - PlayOnLinux: every folder of ~/.PlayOnLinux/wineprefix (listed with the
//   others in https://gist.github.com/eugrus/f33722ed04c6e7e58a70bf98b529b074).
// - Steam: Proton makes one prefix per game in the game's library, in
//   "steamapps/compatdata/<appid>/pfx" (https://github.com/ValveSoftware/
//   Proton/wiki/Proton-FAQ); the libraries are listed in
//   "steamapps/libraryfolders.vdf" (older clients: "config/...") of Steam's
//   own folder, which is ~/.local/share/Steam (also reached as
//   ~/.steam/steam and ~/.steam/root) or, for the Flatpak,
//   ~/.var/app/com.valvesoftware.Steam/.local/share/Steam.
//
// Reading is bounded: only these places and the managers' small files are
// read, never a walk of the home folder; a folder counts as a prefix when it
// holds a "drive_c" folder; prefixes are named by their canonical path, so a
// prefix reached twice (through ~/.steam/steam and ~/.local/share/Steam, say)
// counts once, and a link that loops or a folder that cannot be read is
// passed over. Reads the disk only; safe from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace sites::wine {

// Where this user's prefixes are looked for.
struct PrefixPlaces {
    std::optional<std::filesystem::path> home;         // the home folder
    std::optional<std::filesystem::path> wineprefix;   // $WINEPREFIX
    std::optional<std::filesystem::path> data_home;    // $XDG_DATA_HOME, else ~/.local/share
    std::optional<std::filesystem::path> config_home;  // $XDG_CONFIG_HOME, else ~/.config
};

// The prefixes found, each once, in the order above (within a manager, in
// path order); at most `prefix_limit` of them.
std::vector<std::filesystem::path> find_prefixes(const PrefixPlaces& places);

inline constexpr std::size_t prefix_limit = 512;

// Whether the folder is a Wine prefix: it holds a "drive_c" folder.
bool is_prefix(const std::filesystem::path& folder);

// The prefix a path lies in: the parent of its nearest ancestor (or itself)
// named "drive_c"; nothing when there is none.
std::optional<std::filesystem::path> prefix_holding(const std::filesystem::path& path);

// The prefix of the first of the paths that lies in one; nothing when none does.
std::optional<std::filesystem::path> first_prefix(const std::vector<std::filesystem::path>& paths);

}  // namespace sites::wine
