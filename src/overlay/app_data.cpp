#include "overlay/app_data.hpp"

#include <fmt/format.h>

#include "db/database.hpp"
#include "logging/log.hpp"
#include "settings/settings_store.hpp"
#include "sites/detect_all.hpp"
#include "sites/pokerstars/seat_preferences.hpp"

namespace overlay {

namespace {

constexpr std::string_view data_log_target = "overlay";
constexpr auto seats_kept_for = std::chrono::seconds(10);

settings::Settings settings_copy(const app::SharedState& state) {
    auto store = state.get<settings::SettingsStore>();
    return store ? store->get() : settings::Settings{};
}

}  // namespace

AppData::AppData(const app::SharedState& state) : state_(state) {}

stats::CountsByPlayer AppData::counters(bool, sites::SiteId site, const std::vector<std::string>& players,
                                        stats::GameFormat format) {
    auto database = state_.get<db::Database>();
    if (!database)
        return {};
    auto read = database->read([&](db::sqlite::Connection& connection) {
        return db::hands::counters_for(connection, players, format, std::nullopt, site);
    });
    if (!read)
        return {};
    if (!*read) {
        logging::warn(data_log_target, fmt::format("Could not read the players' stats: {}", read->error().text()));
        return {};
    }
    return std::move(**read);
}

stats::CountsByPlayer AppData::tournament_counters(bool, sites::SiteId site, std::uint64_t tournament,
                                                   const std::vector<std::string>& players) {
    std::lock_guard lock(tournaments_mutex_);
    auto database = state_.get<db::Database>();
    if (!database)
        return {};
    auto read = database->read([&](db::sqlite::Connection& connection) {
        return tournaments_.get(connection, site, tournament, players);
    });
    if (!read)
        return {};
    if (!*read) {
        logging::warn(data_log_target, fmt::format("Could not read the tournament's stats: {}", read->error().text()));
        return {};
    }
    return std::move(**read);
}

std::pair<positions::OverlaySettings, settings::PageValue> AppData::settings() {
    auto copy = settings_copy(state_);
    return {std::move(copy.overlay), std::move(copy.hud)};
}

std::optional<std::uint8_t> AppData::client_hero_seat(bool, sites::SiteId site, std::uint8_t table_size) {
    switch (site) {
    case sites::SiteId::partypoker:
    case sites::SiteId::ggpoker:
        return std::nullopt;
    case sites::SiteId::winamax:
        return static_cast<std::uint8_t>(table_size == 0 ? 0 : (table_size - 1) / 2);
    case sites::SiteId::pokerstars: break;
    }
    std::lock_guard lock(seats_mutex_);
    auto now = std::chrono::steady_clock::now();
    if (!seats_ || now - seats_->first >= seats_kept_for) {
        auto copy = settings_copy(state_);
        seats_.emplace(now, sites::pokerstars::preferred_seats(
                                sites::pokerstars::SearchRoots::for_this_machine(),
                                sites::chosen_for(copy.sites, sites::SiteId::pokerstars)));
    }
    auto found = seats_->second.find(table_size);
    if (found == seats_->second.end())
        return std::nullopt;
    return found->second;
}

}  // namespace overlay
