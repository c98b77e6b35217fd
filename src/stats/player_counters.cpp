/*
 * Sums, names, looks up and writes out a player's counters. The shared list is expanded into both
 * counter_names and the member pointers, so one index means the same statistic in each, and the
 * JSON writer walks the two side by side.
 */
#include "stats/player_counters.hpp"

#include <nlohmann/json.hpp>

#include "support/try.hpp"

namespace stats {

// Counts and totals are summed apart, which weighs each side by its chances: 1/2 plus 3/10 gives
// 4/12.
void PlayerCounters::add(const PlayerCounters& other) {
    hands += other.hands;
#define TARSK_STATS_ADD(field, stem) \
    field.count += other.field.count; \
    field.total += other.field.total;
    TARSK_STATS_COUNTERS(TARSK_STATS_ADD)
#undef TARSK_STATS_ADD
}

const std::array<std::string_view, counter_count> counter_names = {
#define TARSK_STATS_NAME(field, stem) #field,
    TARSK_STATS_COUNTERS(TARSK_STATS_NAME)
#undef TARSK_STATS_NAME
};

namespace {

constexpr std::array<Counter PlayerCounters::*, counter_count> members = {
#define TARSK_STATS_MEMBER(field, stem) &PlayerCounters::field,
    TARSK_STATS_COUNTERS(TARSK_STATS_MEMBER)
#undef TARSK_STATS_MEMBER
};

}  // namespace

// The index is not checked and must be below counter_count.
Counter& counter_at(PlayerCounters& counters, std::size_t index) {
    return counters.*members[index];
}

const Counter& counter_at(const PlayerCounters& counters, std::size_t index) {
    return counters.*members[index];
}

// Matches the field name exactly, not the column stem: "threeBet" gives 2, "three_bet" gives
// nothing.
std::optional<std::size_t> counter_index(std::string_view name) {
    for (std::size_t i = 0; i < counter_count; ++i)
        if (counter_names[i] == name)
            return i;
    return std::nullopt;
}

// Writes one complete object, closed again at the end, into a writer the caller owns.
void write_counters(json::Writer& out, const PlayerCounters& counters) {
    out.begin_object().key("hands").value(unsigned{counters.hands});
    for (std::size_t i = 0; i < counter_count; ++i) {
        const Counter& counter = counters.*members[i];
        out.key(counter_names[i])
            .begin_object()
            .key("count")
            .value(unsigned{counter.count})
            .key("total")
            .value(unsigned{counter.total})
            .end_object();
    }
    out.end_object();
}

std::string counters_json(const PlayerCounters& counters) {
    json::Writer out;
    write_counters(out, counters);
    return out.take();
}

std::string_view format_key(GameFormat format) {
    return format == GameFormat::tournament ? "tournament" : "cash";
}

}  // namespace stats
