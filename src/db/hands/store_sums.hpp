// What stored hands add to the counters tables, the players seen and the
// pre-summed tables that are not filed by session, summed in memory, and
// their rows of the players index. The
// folder synchronisation keeps one for each open transaction and writes it
// once, before the commit: the files of a transaction meet the same players
// and the same quarter hours again and again, so each row gets one upsert a
// transaction rather than one a file. The tables filed by session are not
// here: a later hand may still move a stored hand to another session, and
// those rows follow the hands' sessions as they are written.
#pragma once

#include <expected>
#include <functional>
#include <map>
#include <string>

#include "db/hands/players_index_rows.hpp"
#include "db/hands/store_error.hpp"
#include "db/hero/counted.hpp"
#include "db/hero/hand_sums.hpp"
#include "db/sqlite.hpp"

namespace db::hands {

struct StoreSums {
    std::map<std::string, hero::Counted, std::less<>> counted;  // by site key
    hero::HandSums results{hero::Tables::not_by_session};
    PlayersIndexRows players_index;

    // Takes in the sums of another set (a file stored in full).
    void add(StoreSums&& other);

    // The rows the sums would write, a measure of the memory they hold.
    std::size_t rows() const;

    // Adds the sums and rows to their tables and empties them.
    std::expected<void, StoreError> write(sqlite::Connection& connection);
};

}  // namespace db::hands
