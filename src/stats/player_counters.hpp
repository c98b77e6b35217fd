// A player's statistics as whole-number pairs: how often he did something
// (`count`) and how often he had the chance (`total`), 43 of them plus the
// hands he was dealt into, and the game format under which counters are kept
// apart. Never a percentage: readers divide. Plain values, copied and summed
// freely; safe to share between threads.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "stats/counter_list.hpp"

namespace stats {

struct Counter {
    std::uint32_t count = 0;
    std::uint32_t total = 0;

    friend bool operator==(const Counter&, const Counter&) = default;
};

// The aggression counters (af, afFlop, afTurn, afRiver) break the rule that
// count never exceeds total: there count is hands with a bet or raise and
// total hands with a call.
struct PlayerCounters {
#define TARSK_STATS_FIELD(field, stem) Counter field;
    TARSK_STATS_COUNTERS(TARSK_STATS_FIELD)
#undef TARSK_STATS_FIELD
    std::uint32_t hands = 0;

    // Adds every value of `other`, field by field (no overflow check).
    void add(const PlayerCounters& other);

    friend bool operator==(const PlayerCounters&, const PlayerCounters&) = default;
};

inline constexpr std::size_t counter_count = 43;

// The field names in their fixed order ("vpip" ... "foldToCbetOop").
extern const std::array<std::string_view, counter_count> counter_names;

// The counter at `index` of the fixed order.
Counter& counter_at(PlayerCounters& counters, std::size_t index);
const Counter& counter_at(const PlayerCounters& counters, std::size_t index);

// The index of the counter whose field name is `name`, or nothing.
std::optional<std::size_t> counter_index(std::string_view name);

// The record as one compact JSON object: "hands" first, then the 43 fields
// as {"count","total"}.
std::string counters_json(const PlayerCounters& counters);
void write_counters(json::Writer& out, const PlayerCounters& counters);

enum class GameFormat : std::uint8_t { cash, tournament };

// "cash" or "tournament".
std::string_view format_key(GameFormat format);

}  // namespace stats
