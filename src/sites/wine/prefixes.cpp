/*
 * Collects candidate folders from each manager in turn and passes them through one Found, which
 * keeps those that are prefixes, once each and up to a limit. The order of the calls in
 * find_prefixes is therefore the order of the result, and decides who gets in when the limit is
 * reached. Lutris and Steam need an extra step, since their own files name folders elsewhere on
 * the disk; those names go through `expanded` first. prefix_holding works the other way, climbing
 * from a path to the prefix around it by folder name.
 */
#include "sites/wine/prefixes.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <system_error>

#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"
#include "sites/wine/manager_files.hpp"
#include "text/text.hpp"

namespace sites::wine {

namespace {

using Path = std::filesystem::path;

// A manager's file is small; anything larger is not read.
constexpr std::size_t manager_file_limit = 1 << 20;
// Lutris game configurations read at most.
constexpr std::size_t lutris_file_limit = 1024;
// Steam libraries looked into at most.
constexpr std::size_t library_limit = 64;

// The prefixes found so far, each named once by its canonical path.
class Found {
public:
    // The limit is tested first, so once the list is full further candidates cost no disk access.
    void add(const Path& candidate) {
        if (prefixes_.size() >= prefix_limit || !is_prefix(candidate))
            return;
        std::error_code error;
        // The error_code form reports a broken or looping link instead of throwing, and the
        // candidate is then skipped.
        Path canonical = std::filesystem::canonical(candidate, error);
        if (error)
            return;
        // insert succeeds only for a path not seen before, so the first place to reach a prefix
        // fixes its position in the list.
        if (seen_.insert(canonical.native()).second)
            prefixes_.push_back(std::move(canonical));
    }

    // Every folder of `folder` (in path order), or the folder found at
    // `inner` below each of them, that is a prefix.
    void add_each_in(const Path& folder, const Path& inner = {}) {
        // Sorting makes the result, and which entries still fit under the limit, independent of
        // the order of the listing.
        auto entries = entries_of(folder);
        sort_paths(entries);
        for (const auto& entry : entries)
            add(inner.empty() ? entry : entry / inner);
    }

    // Moves the list out, so it is to be called last.
    std::vector<Path> take() { return std::move(prefixes_); }

private:
    std::vector<Path> prefixes_;
    std::set<std::string> seen_;
};

// A leading "~" or "~/" stands for the home folder, as Lutris writes it at times.
std::optional<Path> expanded(const std::string& value, const std::optional<Path>& home) {
    if (value == "~" || value.starts_with("~/")) {
        if (!home)
            return std::nullopt;
        // With home /home/me, "~/Games/x" gives /home/me/Games/x. Both characters of "~/" are cut
        // because joining a path that begins with "/" would replace the home folder. A form such
        // as "~other/x" is not expanded and fails the absolute-path test below.
        return value.size() <= 2 ? *home : *home / value.substr(2);
    }
    Path path(value);
    if (!path.is_absolute())
        return std::nullopt;
    return path;
}

void add_lutris(Found& found, const PrefixPlaces& places) {
    std::vector<Path> folders;
    if (places.config_home)
        folders.push_back(*places.config_home / "lutris" / "games");
    if (places.data_home)
        folders.push_back(*places.data_home / "lutris" / "games");
    if (places.home)
        for (const char* kind : {"config", "data"})
            folders.push_back(*places.home / ".var/app/net.lutris.Lutris" / kind / "lutris" / "games");
    // Counts across all the folders, so the limit holds for Lutris as a whole rather than per
    // folder.
    std::size_t read = 0;
    for (const auto& folder : folders) {
        auto games = entries_of(folder);
        sort_paths(games);
        for (const auto& game : games) {
            // The counter rises only for names ending in ".yml", since the left test
            // short-circuits; other files use up none of the limit. A file that then cannot be
            // read still counts.
            if (!text::lower(name_text(game)).ends_with(".yml") || ++read > lutris_file_limit)
                continue;
            auto yaml = read_bytes(game, manager_file_limit);
            if (!yaml)
                continue;
            if (auto prefix = lutris_prefix(*yaml))
                if (auto path = expanded(*prefix, places.home))
                    found.add(*path);
        }
    }
}

void add_bottles(Found& found, const PrefixPlaces& places) {
    if (places.data_home)
        found.add_each_in(*places.data_home / "bottles" / "bottles");
    if (places.home)
        found.add_each_in(*places.home / ".var/app/com.usebottles.bottles/data/bottles/bottles");
}

// Steam's libraries: its own folders, then those its library lists name.
std::vector<Path> steam_libraries(const PrefixPlaces& places) {
    std::vector<Path> roots;
    if (places.data_home)
        roots.push_back(*places.data_home / "Steam");
    if (places.home) {
        roots.push_back(*places.home / ".steam" / "steam");
        roots.push_back(*places.home / ".steam" / "root");
        roots.push_back(*places.home / ".var/app/com.valvesoftware.Steam/.local/share/Steam");
    }
    std::vector<Path> libraries;
    std::set<std::string> seen;
    // Admits a library once by its canonical path. The insertion stands last in the condition, so
    // `seen` records only folders that passed the other tests.
    auto add = [&](const Path& library) {
        std::error_code error;
        Path canonical = std::filesystem::canonical(library, error);
        if (!error && libraries.size() < library_limit && is_folder(canonical) && seen.insert(canonical.native()).second)
            libraries.push_back(std::move(canonical));
    };
    for (const auto& root : roots) {
        add(root);
        // The lists are read whether or not the root itself was admitted. Several roots may lead
        // to the same list; `add` drops the repeats.
        for (const char* list : {"steamapps/libraryfolders.vdf", "config/libraryfolders.vdf"})
            if (auto vdf = read_bytes(root / list, manager_file_limit))
                for (const auto& path : steam_library_paths(*vdf))
                    if (auto library = expanded(path, places.home))
                        add(*library);
    }
    return libraries;
}

void add_steam(Found& found, const PrefixPlaces& places) {
    // Each entry of "compatdata" is one app's folder and the prefix is its "pfx" below, hence the
    // inner path.
    for (const auto& library : steam_libraries(places))
        found.add_each_in(library / "steamapps" / "compatdata", "pfx");
}

}  // namespace

std::vector<Path> find_prefixes(const PrefixPlaces& places) {
    Found found;
    // Goes first, so the prefix set explicitly leads the list and cannot be crowded out by the
    // limit.
    if (places.wineprefix)
        found.add(*places.wineprefix);
    if (places.home)
        found.add(*places.home / ".wine");
    add_lutris(found, places);
    add_bottles(found, places);
    if (places.home)
        found.add_each_in(*places.home / ".PlayOnLinux" / "wineprefix");
    add_steam(found, places);
    return found.take();
}

bool is_prefix(const Path& folder) {
    return is_folder(folder / "drive_c");
}

std::optional<Path> prefix_holding(const Path& path) {
    // Starts at the path itself and climbs until there is no parent, so the innermost match wins:
    // /a/drive_c/b/drive_c/x gives /a/drive_c/b.
    for (std::optional<Path> folder = cleaned(path); folder; folder = parent_of(*folder))
        if (last_name(*folder) == "drive_c")
            return parent_of(*folder);
    return std::nullopt;
}

std::optional<Path> first_prefix(const std::vector<Path>& paths) {
    for (const auto& path : paths)
        if (auto prefix = prefix_holding(path))
            return prefix;
    return std::nullopt;
}

}  // namespace sites::wine
