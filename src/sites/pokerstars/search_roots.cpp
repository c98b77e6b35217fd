/*
 * Works out the folders to search from the home folder and the environment. for_this_machine finds
 * the home folder and passes it to roots_for with the process environment; roots_for itself takes
 * both as arguments, so it can be run with made-up values. Environment paths go through
 * absolute_value, which treats a relative path like an unset variable.
 */
#include "sites/pokerstars/search_roots.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "sites/wine/prefixes.hpp"

namespace sites::pokerstars {

namespace {

std::optional<std::filesystem::path> absolute_value(const Environment& environment, const char* name) {
    const char* value = environment(name);
    // An empty value is not an absolute path either, so a variable set to "" counts as unset.
    if (value == nullptr || !std::filesystem::path(value).is_absolute())
        return std::nullopt;
    return std::filesystem::path(value);
}

// The folder named by `variable`, else the home folder joined with `fallback`.
std::optional<std::filesystem::path> user_folder(const std::optional<std::filesystem::path>& home,
                                                 const Environment& environment, const char* variable,
                                                 const char* fallback) {
    if (auto folder = absolute_value(environment, variable))
        return folder;
    if (!home)
        return std::nullopt;
    return *home / fallback;
}

std::optional<std::filesystem::path> home_in_password_database() {
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit; the buffer then starts at 16384 bytes.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // ERANGE means the buffer was too small for the entry. The size doubles until it reaches 1
    // MiB, six times when starting from 16384, and the call is tried once more at the final size
    // before the loop ends.
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    // found stays null when the lookup fails or the user has no entry. pw_dir points into the
    // local buffer, so the path returned below has to be a copy.
    if (found == nullptr || found->pw_dir == nullptr || !std::filesystem::path(found->pw_dir).is_absolute())
        return std::nullopt;
    return std::filesystem::path(found->pw_dir);
}

}  // namespace

SearchRoots roots_for(const std::optional<std::filesystem::path>& home, const Environment& environment) {
    SearchRoots roots;
    roots.apps.emplace_back("/Applications");
    if (home)
        roots.apps.push_back(*home / "Applications");
    roots.config = user_folder(home, environment, "XDG_DATA_HOME", ".local/share");
    roots.preferences = user_folder(home, environment, "XDG_CONFIG_HOME", ".config");
    // The config and preferences roots must be set before this call, since the prefix search
    // starts from them as well.
    roots.prefixes = wine::find_prefixes({.home = home,
                                          .wineprefix = absolute_value(environment, "WINEPREFIX"),
                                          .data_home = roots.config,
                                          .config_home = roots.preferences});
    return roots;
}

std::optional<std::filesystem::path> home_folder() {
    if (auto home = absolute_value([](const char* name) { return std::getenv(name); }, "HOME"))
        return home;
    return home_in_password_database();
}

SearchRoots SearchRoots::for_this_machine() {
    return roots_for(home_folder(), [](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace sites::pokerstars
