#include "app/settings_hand_data.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

namespace app {

namespace {

// The sites whose hand-history folders are read; GGPoker's are not.
constexpr std::array<sites::SiteId, 3> read_sites = {sites::SiteId::pokerstars, sites::SiteId::winamax,
                                                     sites::SiteId::partypoker};

bool is_folder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(path), error);
}

}  // namespace

std::vector<std::pair<sites::SiteId, std::string>> SettingsHandData::hand_history_folders(
    const settings::Settings& settings) {
    std::vector<std::pair<sites::SiteId, std::string>> folders;
    for (sites::SiteId site : read_sites) {
        if (std::ranges::find(settings.unread_sites, site) != settings.unread_sites.end())
            continue;
        auto chosen = settings.sites.find(site);
        if (chosen == settings.sites.end() || !chosen->second.hand_history)
            continue;
        if (is_folder(*chosen->second.hand_history))
            folders.emplace_back(site, *chosen->second.hand_history);
    }
    return folders;
}

// The hand store's queries are not in this build.
settings::WhenOpen<std::vector<std::string>> SettingsHandData::database_heroes(const std::optional<std::string>&) {
    return std::nullopt;
}

// The in-memory hand library is not in this build.
std::expected<std::vector<std::string>, std::string> SettingsHandData::library_heroes(const settings::Settings&,
                                                                                      std::optional<sites::SiteId>) {
    return std::vector<std::string>{};
}

// The Winamax accounts reader is not in this build.
std::vector<std::string> SettingsHandData::winamax_account_names(const std::string&) {
    return {};
}

// The hand store's queries are not in this build.
settings::WhenOpen<void> SettingsHandData::read_everything_again() {
    return std::nullopt;
}

// The hand store's queries are not in this build.
settings::WhenOpen<std::uint64_t> SettingsHandData::remove_hands_of(const std::string&, std::optional<sites::SiteId>,
                                                                    const std::optional<std::string>&) {
    return std::nullopt;
}

}  // namespace app
