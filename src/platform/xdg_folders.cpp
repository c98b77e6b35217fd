/*
 * Works out the application's folders from the environment, afresh on every call. The four public
 * methods hand base() a variable and a fallback, append the application's identifier, and pass a
 * failure of base() on to their caller. Nothing here creates a folder or looks whether it exists.
 */
#include "platform/xdg_folders.hpp"

#include <cstdlib>

#include <fmt/format.h>

#include "app/config.hpp"
#include "support/try.hpp"

namespace platform {

XdgFolders::XdgFolders(Lookup lookup) : lookup_(std::move(lookup)) {
    if (!lookup_)
        lookup_ = [](const char* name) -> const char* { return std::getenv(name); };
}

std::expected<std::filesystem::path, std::string> XdgFolders::base(const char* variable, const char* fallback) const {
    const char* value = lookup_(variable);
    // An empty value is not absolute either, so XDG_CONFIG_HOME set to "" or "conf" counts as
    // unset. With HOME=/home/u the base is then /home/u/.config.
    if (value != nullptr && std::filesystem::path(value).is_absolute())
        return std::filesystem::path(value);
    const char* home = lookup_("HOME");
    if (home == nullptr || !std::filesystem::path(home).is_absolute())
        return std::unexpected(fmt::format("the folder in {} could not be found: no home folder is set", variable));
    return std::filesystem::path(home) / fallback;
}

std::expected<std::filesystem::path, std::string> XdgFolders::log_folder() const {
    return TRY(base("XDG_STATE_HOME", ".local/state")) / app::identifier / "logs";
}

std::expected<std::filesystem::path, std::string> XdgFolders::config_folder() const {
    return TRY(base("XDG_CONFIG_HOME", ".config")) / app::identifier;
}

std::expected<std::filesystem::path, std::string> XdgFolders::data_folder() const {
    return TRY(base("XDG_DATA_HOME", ".local/share")) / app::identifier;
}

std::expected<std::filesystem::path, std::string> XdgFolders::cache_folder() const {
    return TRY(base("XDG_CACHE_HOME", ".cache")) / app::identifier;
}

}  // namespace platform
