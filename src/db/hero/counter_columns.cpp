/*
 * Derives the SQL column lists and the matching values from the one STATS table, so that names and
 * numbers line up by position. Each row gives a count and a total column after the leading hands
 * column, and its field name is looked up once to find the counter it stands for. Writing
 * multiplies the counters by the sign, and reading reverses the layout from a result row.
 */
#include "db/hero/counter_columns.hpp"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fmt/format.h>

#include "db/hero/stats_table.hpp"

namespace db::hero {

namespace {

// This order is the contract for the whole file: counters_values and counters_from_row place their
// numbers by the same positions.
std::vector<std::string> column_names() {
    std::vector<std::string> names = {"hands"};
    for (const StatColumn& row : STATS) {
        names.push_back(fmt::format("{}_count", row.stem));
        names.push_back(fmt::format("{}_total", row.stem));
    }
    return names;
}

std::string joined(const std::vector<std::string>& parts) {
    return fmt::format("{}", fmt::join(parts, ", "));
}

[[noreturn]] void broken_table(const char* message) {
    std::fputs(message, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

// For each STATS row, the index of its counter in the record, found by the
// row's field name.
const std::array<std::size_t, stats::counter_count>& counter_of_row(const char* message) {
    // Built on the first call, so a failed lookup prints the message of whichever caller came
    // first. STATS must have stats::counter_count rows, or the names and the values would differ
    // in number.
    static const std::array<std::size_t, stats::counter_count> indexes = [message] {
        std::array<std::size_t, stats::counter_count> out{};
        for (std::size_t i = 0; i < STATS.size(); ++i) {
            auto index = stats::counter_index(STATS[i].field);
            if (!index)
                broken_table(message);
            out[i] = *index;
        }
        return out;
    }();
    return indexes;
}

}  // namespace

const std::string& stat_columns() {
    static const std::string text = joined(column_names());
    return text;
}

const std::string& stat_additions() {
    static const std::string text = [] {
        std::vector<std::string> parts;
        for (const std::string& name : column_names())
            parts.push_back(fmt::format("{0} = {0} + excluded.{0}", name));
        return joined(parts);
    }();
    return text;
}

// SQL's sum over no rows is NULL, which counters_from_row cannot read as an integer; coalesce
// turns it into 0, so an empty selection reads as zero counters.
const std::string& summed_stat_columns() {
    static const std::string text = [] {
        std::vector<std::string> parts;
        for (const std::string& name : column_names())
            parts.push_back(fmt::format("coalesce(sum({}), 0)", name));
        return joined(parts);
    }();
    return text;
}

std::array<std::int64_t, counter_column_count> counters_values(const stats::PlayerCounters& counters,
                                                               std::int64_t sign) {
    const auto& indexes = counter_of_row("every stat has a counter");
    std::array<std::int64_t, counter_column_count> values{};
    values[0] = std::int64_t{counters.hands} * sign;
    for (std::size_t i = 0; i < STATS.size(); ++i) {
        const stats::Counter& counter = stats::counter_at(counters, indexes[i]);
        // Row i fills slots 1 + 2i and 2 + 2i, so the third row (i = 2) takes 5 and 6. Widening to
        // a signed 64-bit value comes before the multiplication, so that -1 gives a true negative.
        values[1 + 2 * i] = std::int64_t{counter.count} * sign;
        values[2 + 2 * i] = std::int64_t{counter.total} * sign;
    }
    return values;
}

std::expected<stats::PlayerCounters, sqlite::Error> counters_from_row(const sqlite::Statement& row, int first) {
    const auto& indexes = counter_of_row("every stat in STATS is a field");
    auto read = [&](int index) -> std::expected<std::uint32_t, sqlite::Error> {
        std::int64_t value = TRY(row.get<std::int64_t>(index));
        return static_cast<std::uint32_t>(value < 0 ? 0 : value);
    };
    stats::PlayerCounters counters;
    counters.hands = TRY(read(first));
    for (std::size_t i = 0; i < STATS.size(); ++i) {
        stats::Counter& counter = stats::counter_at(counters, indexes[i]);
        // Offsets count from first: with first = 4, hands is column 4 and the second row (i = 1)
        // reads its count from 7 and its total from 8.
        counter.count = TRY(read(first + 1 + 2 * static_cast<int>(i)));
        counter.total = TRY(read(first + 2 + 2 * static_cast<int>(i)));
    }
    return counters;
}

}  // namespace db::hero
