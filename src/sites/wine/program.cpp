/*
 * Works out what a Wine process runs, and in which prefix, from its arguments and environment.
 * program_of takes each argument through the same path: strip quotes, test for ".exe", then keep
 * it as a Unix path or map it through unix_path against the given prefixes. prefix_of reads the
 * environment and can supply such a prefix. The disk is consulted to choose between prefixes and
 * to list an install folder.
 */
#include "sites/wine/program.hpp"

#include <algorithm>
#include <array>

#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"
#include "sites/wine/unix_path.hpp"
#include "text/text.hpp"

namespace sites::wine {

namespace {

bool names_a_program(std::string_view argument) {
    return text::lower(argument).ends_with(".exe");
}

// Has to run before names_a_program, because a closing quote would hide the ".exe" ending. The
// size test keeps a lone quote from counting as both the opening and the closing one.
std::string_view unquoted(std::string_view argument) {
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
        return argument.substr(1, argument.size() - 2);
    return argument;
}

// The error_code form makes a path that cannot be examined count as absent instead of throwing.
bool names_something(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The Windows path in the first prefix where it names something, else in
// the first prefix; a path on drive Z: is the same in every prefix, and
// needs none.
std::optional<std::filesystem::path> mapped(std::string_view windows_path,
                                            const std::vector<std::filesystem::path>& prefixes) {
    if (prefixes.empty()) {
        // Setting bit 0x20 folds the letter's case: 'Z' (0x5A) becomes 'z' (0x7A). The "/" passed
        // below is only a placeholder, as unix_path ignores the prefix for this drive.
        bool on_z = !windows_path.empty() && (windows_path.front() | 0x20) == 'z';
        return on_z ? unix_path("/", windows_path) : std::nullopt;
    }
    for (const auto& prefix : prefixes)
        if (auto path = unix_path(prefix, windows_path); path && names_something(*path))
            return path;
    return unix_path(prefixes.front(), windows_path);
}

// Checking for "=" right after the name keeps WINEPREFIX from matching a longer name that begins
// with it. The result is a view into `environment`, and is empty for an entry such as "HOME=".
std::optional<std::string_view> variable(const std::vector<std::string>& environment, std::string_view name) {
    for (const auto& entry : environment)
        if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=')
            return std::string_view(entry).substr(name.size() + 1);
    return std::nullopt;
}

}  // namespace

bool is_loader(const std::filesystem::path& executable) {
    constexpr std::array<std::string_view, 4> loaders = {"wine", "wine64", "wine-preloader", "wine64-preloader"};
    const std::string name = executable.filename().string();
    return std::ranges::find(loaders, name) != loaders.end();
}

std::optional<std::filesystem::path> program_of(const std::vector<std::string>& arguments,
                                                const std::vector<std::filesystem::path>& prefixes) {
    // An argument that cannot be mapped does not end the search: a bare "setup.exe" has no drive,
    // so the next argument is tried.
    for (const auto& whole : arguments) {
        std::string_view argument = unquoted(whole);
        if (!names_a_program(argument))
            continue;
        if (argument.starts_with('/'))
            return std::filesystem::path(argument);
        if (auto path = mapped(argument, prefixes))
            return path;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> prefix_of(const std::vector<std::string>& environment) {
    // A variable that is set but empty is treated as unset, so HOME is tried next.
    if (auto prefix = variable(environment, "WINEPREFIX"); prefix && !prefix->empty())
        return std::filesystem::path(*prefix);
    if (auto home = variable(environment, "HOME"); home && !home->empty())
        return std::filesystem::path(*home) / ".wine";
    return std::nullopt;
}

bool holds_program_named(const std::filesystem::path& folder, const std::vector<std::string_view>& names) {
    for (const auto& entry : entries_of(folder)) {
        std::string lowered = text::lower(name_text(entry));
        if (!lowered.ends_with(".exe"))
            continue;
        // The entry is lower-cased but `names` are not, so callers must pass them in lower case:
        // "poker" matches "PokerClient.exe", "Poker" would not.
        for (auto name : names)
            if (lowered.starts_with(name))
                return true;
    }
    return false;
}

}  // namespace sites::wine
