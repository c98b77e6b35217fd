// Rows waiting to go into the players index (`hand_players`): one per name
// dealt in, with the hand's time, site and number. The index is ordered by
// player first, so the rows of a stored hand land on as many pages as it has
// players; gathered over a transaction and written in the index's own order,
// the rows of one player go in side by side, a page at a time, in a few
// statements of many rows each.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/hands/store_error.hpp"
#include "db/sqlite.hpp"

namespace db::hands {

class PlayersIndexRows {
public:
    // `site` is one of the constant site key texts (site_name), which outlive the rows.
    void add(std::string_view site, std::uint64_t hand_id, std::int64_t dealt_at_ms,
             std::span<const std::string> names);

    // Takes in another set's rows.
    void add(PlayersIndexRows&& other);

    std::size_t size() const { return rows_.size(); }

    // Inserts the rows (a row already there is left as it is) and forgets them.
    std::expected<void, StoreError> write(sqlite::Connection& connection);

private:
    struct Row {
        std::string player;
        std::int64_t dealt_at_ms = 0;
        std::uint64_t hand_id = 0;
        std::string_view site;
    };

    // The rows in the index's order: player, time, hand number, site.
    static std::vector<const Row*> in_index_order(const std::vector<Row>& rows);

    std::vector<Row> rows_;
};

}  // namespace db::hands
