/*
 * Answers what an overlay asks about a table: the players' counters, the settings and the seat the
 * client gives the user. Simulated tables are answered from made-up counters plus the simulator's
 * hand files, real ones from the database found in the shared state. A missing database or a
 * failed read gives empty counters, so callers see no error. Tournament counters and PokerStars
 * seats go through caches, each locked before it is looked at.
 */
#include "overlay/app_data.hpp"

#include <fmt/format.h>

#include "db/database.hpp"
#include "hands/dispatch.hpp"
#include "logging/log.hpp"
#include "overlay/sim/made_up_counters.hpp"
#include "overlay/sim/started.hpp"
#include "support/files.hpp"
#include "settings/settings_store.hpp"
#include "sites/detect_all.hpp"
#include "sites/pokerstars/seat_preferences.hpp"

namespace overlay {

namespace {

constexpr std::string_view data_log_target = "overlay";
constexpr auto seats_kept_for = std::chrono::seconds(10);

// Returns by value, so later changes in the store do not reach the caller. Without a store the
// default settings stand in.
settings::Settings settings_copy(const runtime::SharedState& state) {
    auto store = state.get<settings::SettingsStore>();
    return store ? store->get() : settings::Settings{};
}

std::uint64_t nanoseconds_since_1970() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    auto count = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
    // A clock set before 1970 gives a negative count, which would wrap to a huge unsigned number;
    // it becomes 0 instead.
    return count < 0 ? 0 : static_cast<std::uint64_t>(count);
}

// What the simulator's own hand files count for each player.
stats::CountsByPlayer counted_in(const std::filesystem::path& folder) {
    stats::CountsByPlayer counts;
    for (const auto& [site, history] : sim::hand_history_folders(folder)) {
        std::error_code error;
        std::filesystem::recursive_directory_iterator files(history, error);
        // An error on opening or advancing ends the walk of this folder only. What was counted so
        // far stays, and the next folder starts with a fresh error.
        for (auto end = std::filesystem::recursive_directory_iterator(); !error && files != end;
             files.increment(error)) {
            if (!files->is_regular_file(error) || files->path().extension() != ".txt")
                continue;
            auto text = support::files::read_file(files->path());
            if (!text)
                continue;
            // Results are checked one by one, so a hand that does not parse is left out while the
            // others of its file still count.
            for (const auto& result : hands::parse_file(site, *text))
                if (result)
                    stats::count_hand(counts, *result);
        }
    }
    return counts;
}

// Every player of the simulator's table with a made-up history, and what
// the simulator played added; nothing when no simulator runs.
stats::CountsByPlayer simulated_counters(const std::vector<std::string>& players, std::uint64_t run_stamp) {
    auto simulator = sim::started();
    if (!simulator)
        return {};
    // Nothing is cached here: the hand files are read and parsed again on every call, so newly
    // written hands show up at the next one.
    stats::CountsByPlayer counted = counted_in(simulator->folder);
    stats::CountsByPlayer answer;
    for (const std::string& player : players) {
        stats::PlayerCounters counters = sim::made_up_counters(player, run_stamp);
        if (auto found = counted.find(player); found != counted.end())
            counters.add(found->second);
        // A player listed twice is assigned again, not added up. Players found in the files but
        // not asked for are left out.
        answer.insert_or_assign(player, counters);
    }
    return answer;
}

}  // namespace

AppData::AppData(const runtime::SharedState& state) : state_(state), run_stamp_(nanoseconds_since_1970()) {}

stats::CountsByPlayer AppData::counters(bool simulated, sites::SiteId site, const std::vector<std::string>& players,
                                        stats::GameFormat format) {
    if (simulated)
        return simulated_counters(players, run_stamp_);
    auto database = state_.get<db::Database>();
    if (!database)
        return {};
    auto read = database->read([&](db::sqlite::Connection& connection) {
        return db::hands::counters_for(connection, players, format, std::nullopt, site);
    });
    // Two kinds of failure are told apart: an empty outer value returns quietly, while an error
    // inside it is logged before the empty answer.
    if (!read)
        return {};
    if (!*read) {
        logging::warn(data_log_target, fmt::format("Could not read the players' stats: {}", read->error().text()));
        return {};
    }
    return std::move(**read);
}

stats::CountsByPlayer AppData::tournament_counters(bool simulated, sites::SiteId site, std::uint64_t tournament,
                                                   const std::vector<std::string>& players) {
    if (simulated)
        return simulated_counters(players, run_stamp_);
    // Held until the read is over, because the callback below works on tournaments_. Simulated
    // tables have returned by now and never wait for it.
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
    // Both parts come from one copy, so they belong to the same state of the settings.
    return {std::move(copy.overlay), std::move(copy.hud)};
}

std::optional<std::uint8_t> AppData::client_hero_seat(bool simulated, sites::SiteId site, std::uint8_t table_size) {
    // The simulator's six-seat table is drawn with the user at the bottom, the
    // third place counted from the top right, as a client with a preferred seat.
    if (simulated)
        return table_size == 6 ? std::optional<std::uint8_t>(2) : std::nullopt;
    switch (site) {
    case sites::SiteId::partypoker:
    case sites::SiteId::ggpoker:
        return std::nullopt;
    case sites::SiteId::winamax:
        // The division rounds down: 6 seats give 2, 9 give 4 and 2 give 0.
        return static_cast<std::uint8_t>(table_size == 0 ? 0 : (table_size - 1) / 2);
    case sites::SiteId::pokerstars: break;
    }
    // Kept during the reading of the client's files too, so a second caller waits and then finds
    // the fresh seats instead of reading them again.
    std::lock_guard lock(seats_mutex_);
    auto now = std::chrono::steady_clock::now();
    if (!seats_ || now - seats_->first >= seats_kept_for) {
        auto copy = settings_copy(state_);
        // Replaces the old entry whole. Its age counts from before the reading: seats stamped at 0
        // s still serve at 9 s and are read again at 10 s. A changed settings choice is likewise
        // picked up only at such a refresh.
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
