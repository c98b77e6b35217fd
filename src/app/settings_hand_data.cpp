/*
 * Answers the screen-name commands from the folders on disk, the hand database and the in-memory
 * library. Database work goes through one helper whose answer has three outcomes: nothing when the
 * database is not open, a text when the step failed, or the step's value. The database, library
 * and watcher handles are fetched once, on construction, so those services must be registered
 * before this object is made.
 */
#include "app/settings_hand_data.hpp"

#include <filesystem>

#include "app/machine_lookups.hpp"
#include "db/hands/lookups.hpp"
#include "db/hands/remove.hpp"
#include "db/hands/sync.hpp"
#include "sites/winamax/accounts.hpp"
#include "support/try.hpp"
#include "watcher/hand_history_folders.hpp"
#include "watcher/watcher.hpp"

namespace app {

SettingsHandData::SettingsHandData(const runtime::SharedState& state)
    : database_(state.get<db::Database>()),
      library_(state.get<HandLibrary>()),
      lookups_(site_lookups(state)),
      watcher_(state.get<watcher::Watcher>()) {}

// The answer type follows from the step: one that gives a std::uint64_t or a store error yields an
// optional of an expected std::uint64_t or text. As the return type is deduced, this definition
// must stay above its callers.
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
        // A void step has no value to move out, so the other branch would not compile for it.
        if constexpr (std::is_void_v<Stored>)
            return {};
        else
            return std::move(*result);
    });
}

std::vector<std::pair<sites::SiteId, std::string>> SettingsHandData::hand_history_folders(
    const settings::Settings& settings) {
    std::vector<std::pair<sites::SiteId, std::string>> folders;
    for (auto& [site, folder] : watcher::hand_history_folders(lookups_->detect_all(settings), settings))
        folders.emplace_back(site, folder.string());
    return folders;
}

settings::WhenOpen<std::vector<std::string>> SettingsHandData::database_heroes(
    const std::optional<std::string>& folder) {
    // No folder stays distinct from an empty path, so the query is told when there is no
    // restriction.
    std::optional<std::filesystem::path> under;
    if (folder)
        under = std::filesystem::path(*folder);
    return in_database([&](db::sqlite::Connection& connection) { return db::hands::heroes(connection, under); });
}

std::expected<std::vector<std::string>, std::string> SettingsHandData::library_heroes(
    const settings::Settings& settings, std::optional<sites::SiteId> site) {
    if (!library_)
        return std::vector<std::string>{};
    // The site narrows the names only; the folders are worked out from the whole settings at each
    // call.
    auto names = with_current_library(*library_, watcher::library_folders(settings, *lookups_),
                                      [&](const hands::library::Library& library) { return library.heroes(site); });
    if (!names)
        return std::unexpected(names.error().message());
    return std::move(*names);
}

std::vector<std::string> SettingsHandData::winamax_account_names(const std::string& folder) {
    return sites::winamax::account_names(std::filesystem::path(folder));
}

settings::WhenOpen<void> SettingsHandData::read_everything_again() {
    return in_database([](db::sqlite::Connection& connection) { return db::hands::read_everything_again(connection); });
}

settings::WhenOpen<std::uint64_t> SettingsHandData::remove_hands_of(const std::string& name,
                                                                    std::optional<sites::SiteId> site,
                                                                    const std::optional<std::string>& time_zone) {
    const db::time::Zone zone = db::time::Zone::named(time_zone);
    // The outcome is unwrapped in layers below: database open, step succeeded, count above zero.
    // With 3 hands removed the watcher checks; with 0 or an error it is left alone. The check
    // comes after the helper returns, so it is not made from inside the database step.
    auto removed = in_database([&](db::sqlite::Connection& connection) -> std::expected<std::uint64_t, db::hands::StoreError> {
        return TRY(db::hands::remove_hands_of(connection, name, site, zone));
    });
    // A removed hand whose text no longer parses leaves the counters to be
    // counted again; the watcher's catch-up does that now rather than at the
    // next start (and finds nothing to do otherwise).
    if (removed && *removed && **removed > 0 && watcher_)
        watcher_->check();
    return removed;
}

}  // namespace app
