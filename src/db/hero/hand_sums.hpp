// The pre-summed tables' share of hands the caller holds in memory: the
// store's new hands and the rebuild's every hand, summed here from the
// values their rows hold, then added to the tables with one upsert per row.
// Summing in SQL (add_results) reads each hand back and evaluates its
// hundred-odd sums in the statement engine, which made the rebuild's final
// refill the longest step of it. The values here are the ones the
// families' SQL gives (result_families.hpp); the results tests hold the two
// to each other, and removals, moves between sessions and kept EVs still
// go through the SQL.
#pragma once

#include <cstdint>
#include <expected>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/hero/results.hpp"
#include "db/sqlite.hpp"

namespace db::hero {

// One hand as the families read it from the hands table.
struct HandFacts {
    std::string_view site;
    std::span<const sqlite::Value> derived;  // in columns::derived_columns order
    std::int64_t small_blind = 0;
    std::int64_t big_blind = 0;
    std::optional<double> all_in_ev;
    std::optional<std::int64_t> session;
};

class HandSums {
public:
    explicit HandSums(Tables which) : which_(which) {}

    // Adds the hand to every family of the tables that sums it.
    void add(const HandFacts& hand);

    // Adds another set's sums, as if its hands had been added here.
    void add(const HandSums& other);
    // The same, taking over the rows this set does not have yet.
    void add(HandSums&& other);

    bool empty() const { return tables_.empty(); }

    // Takes out the rows whose stretch of time (quarter hour, day or four
    // weeks) ends at or before `ms`: no hand played from then on adds to them.
    HandSums take_ended_by(std::int64_t ms);

    // Adds the sums to the tables (upserts; nothing is taken off).
    std::expected<void, sqlite::Error> write(sqlite::Connection& connection);

private:
    struct Row {
        std::vector<sqlite::Value> key;  // time column, then the family's key
        std::vector<double> sums;        // whole sums are exact up to 2^53
    };
    using Table = std::unordered_map<std::string, Row>;

    static std::vector<const Row*> in_key_order(const Table& table);

    void add_to(std::size_t table, std::int64_t time, std::initializer_list<const sqlite::Value*> key,
                const std::vector<double>& sums);

    // The rows of a level summed once a hand, taken out to be folded into
    // the tables they feed; none when no hand reached it.
    Table take_level(std::size_t level);
    // Adds the builder's hands rows to the builder's tables and drops them.
    void fold_builder_hands();
    // The same for the rows of the builder's hands by holding.
    void fold_held_hands();
    // Folds every level summed once a hand, before the tables are written
    // or taken out.
    void fold_hand_levels();

    Tables which_;
    std::unordered_map<std::size_t, Table> tables_;  // by level: family * 2 (+1 for the coarse)
    std::string key_text_;  // the key being looked up, its buffer kept between hands
};

}  // namespace db::hero
