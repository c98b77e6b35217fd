#include "app/settings_hand_data.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "db/hands/lookups.hpp"
#include "db/hands/remove.hpp"
#include "db/hands/sync.hpp"
#include "support/try.hpp"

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

SettingsHandData::SettingsHandData(std::shared_ptr<db::Database> database) : database_(std::move(database)) {}

template <typename Step>
auto SettingsHandData::in_database(Step&& step) {
    using Stored = typename std::invoke_result_t<Step&, db::sqlite::Connection&>::value_type;
    using Answer = std::expected<Stored, std::string>;
    if (!database_)
        return std::optional<Answer>();
    return database_->with([&](db::sqlite::Connection& connection) -> Answer {
        auto result = step(connection);
        if (!result)
            return std::unexpected(result.error().text());
        if constexpr (std::is_void_v<Stored>)
            return {};
        else
            return std::move(*result);
    });
}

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

settings::WhenOpen<std::vector<std::string>> SettingsHandData::database_heroes(
    const std::optional<std::string>& folder) {
    std::optional<std::filesystem::path> under;
    if (folder)
        under = std::filesystem::path(*folder);
    return in_database([&](db::sqlite::Connection& connection) { return db::hands::heroes(connection, under); });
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

settings::WhenOpen<void> SettingsHandData::read_everything_again() {
    return in_database([](db::sqlite::Connection& connection) { return db::hands::read_everything_again(connection); });
}

settings::WhenOpen<std::uint64_t> SettingsHandData::remove_hands_of(const std::string& name,
                                                                    std::optional<sites::SiteId> site,
                                                                    const std::optional<std::string>& time_zone) {
    const db::time::Zone zone = db::time::Zone::named(time_zone);
    return in_database([&](db::sqlite::Connection& connection) -> std::expected<std::uint64_t, db::hands::StoreError> {
        return TRY(db::hands::remove_hands_of(connection, name, site, zone));
    });
}

}  // namespace app
