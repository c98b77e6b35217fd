// Made-up histories for the players of the table simulator, so that its HUD
// shows every seat with numbers from the first hand on. The numbers follow
// one of four player styles drawn from the name and a run stamp: one name
// gets the same numbers throughout one run of the application and others in
// the next. Pure functions; safe from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "stats/player_counters.hpp"

namespace overlay::sim {

// SipHash-1-3 with both keys zero over `bytes`.
std::uint64_t siphash13(std::string_view bytes);

// The first four draws (each in [0, 1)) of the generator seeded by the name
// and the run stamp.
std::array<double, 4> draws_for(std::string_view name, std::uint64_t run_stamp);

// A full set of counters for `name` in the run stamped `run_stamp`.
stats::PlayerCounters made_up_counters(std::string_view name, std::uint64_t run_stamp);

}  // namespace overlay::sim
