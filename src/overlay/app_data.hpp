// The table data of the poker clients' tables: counters from the hand
// database, settings from the settings store, and the client's seat for the
// user (Winamax by rule, PokerStars from its settings files, read at most
// every 10 seconds). The simulator's table gets made-up counters for every
// player, with what its own hand files count added. Each cache has its own mutex, held for the whole
// operation that uses it. Safe from any thread.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>

#include "db/hands/counter_reads.hpp"
#include "overlay/windows/table_data.hpp"
#include "runtime/shared_state.hpp"

namespace overlay {

class AppData : public windows::TableData {
public:
    // The run stamp of the simulator's made-up counters is taken here, once a run.
    explicit AppData(const runtime::SharedState& state);

    stats::CountsByPlayer counters(bool simulated, sites::SiteId site, const std::vector<std::string>& players,
                                   stats::GameFormat format) override;
    stats::CountsByPlayer tournament_counters(bool simulated, sites::SiteId site, std::uint64_t tournament,
                                              const std::vector<std::string>& players) override;
    std::pair<positions::OverlaySettings, settings::PageValue> settings() override;
    std::optional<std::uint8_t> client_hero_seat(bool simulated, sites::SiteId site,
                                                 std::uint8_t table_size) override;

private:
    const runtime::SharedState& state_;
    const std::uint64_t run_stamp_;
    std::mutex seats_mutex_;
    std::optional<std::pair<std::chrono::steady_clock::time_point, std::map<std::uint8_t, std::uint8_t>>> seats_;
    std::mutex tournaments_mutex_;
    db::hands::TournamentCounters tournaments_;
};

}  // namespace overlay
