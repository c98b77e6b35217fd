// The rows the players index (`hand_players`) must hold after a rebuild,
// gathered hand by hand while the rebuild's batches read every hand: one per
// name in the hand's dealt-in list, with the hand's time, number and site.
// Writing them makes the table hold exactly those rows by comparing it with
// them, so a table that is already right is read once and not written; a
// million hands' index is otherwise deleted and written whole again. Owned
// by one rebuild on one thread; `write` runs inside the caller's transaction.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "db/hands/store_error.hpp"
#include "db/sqlite.hpp"

namespace db::rebuild {

class PlayerRows {
public:
    // Adds the rows of one hand.
    void add(std::string_view site, std::int64_t hand_id, std::int64_t dealt_at_ms,
             std::span<const std::string> names);

    // Puts the rows added in the table's key order, each once. It may run
    // on another thread than `add` and `write`, between them.
    void sort();

    // Sorts the rows and compares them with the table as `connection` reads
    // it, noting the table's rows to delete and the rows to insert. It may
    // run on another thread, on a connection of its own, between `add` and
    // `write`, while the table stays as it is.
    std::expected<void, hands::StoreError> compare(sqlite::Connection& connection);

    // Makes `hand_players` hold exactly the rows added, each once: deletes
    // the rows not among them and inserts those missing, as compared with
    // the table (comparing first when `compare` was not called).
    std::expected<void, hands::StoreError> write(sqlite::Connection& connection);

private:
    struct Row {
        std::uint32_t player = 0;  // in players_
        std::uint32_t site = 0;    // in sites_
        std::int64_t dealt_at_ms = 0;
        std::int64_t hand_id = 0;

        friend auto operator<=>(const Row&, const Row&) = default;
    };

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Numbers = std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>>;

    // A row's values in the table's key order: player, time, hand, site.
    using Key = std::tuple<std::string_view, std::int64_t, std::int64_t, std::string_view>;

    static std::uint32_t number_of(std::string_view text, Numbers& numbers, std::vector<std::string>& texts);
    Key key_of(const Row& row) const;

    std::vector<std::string> players_;
    std::vector<std::string> sites_;
    Numbers player_numbers_;
    Numbers site_numbers_;
    std::vector<Row> rows_;
    bool sorted_ = false;
    // What `compare` found.
    bool compared_ = false;
    std::vector<std::array<sqlite::Value, 4>> unwanted_;
    std::vector<const Row*> missing_;
};

}  // namespace db::rebuild
