// The hand store's shared pieces: the site key texts of the `site` columns,
// the change counter of the stored hands, and what storing one text and one
// folder pass report. Functions run on the caller's connection and thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "db/columns/hand_row.hpp"
#include "db/hands/store_error.hpp"
#include "db/sqlite.hpp"
#include "db/time.hpp"
#include "hands/parse_error.hpp"
#include "sites/site_id.hpp"

namespace db::hands {

struct StoreSums;

// The key text a site's rows are stored under: "pokerstars", "winamax",
// "partypoker" or "ggpoker".
std::string_view site_name(sites::SiteId site);

// The site of a stored key text; any text that names no site gives
// PokerStars.
sites::SiteId site_from(std::string_view key);

// Raises the change counter of the stored hands by one.
std::expected<void, StoreError> bump_version(sqlite::Connection& connection);

// The change counter as the windows receive it: "db:" and the number (0
// before the first change).
std::expected<std::string, StoreError> version(sqlite::Connection& connection);

// The row's 35 derived column values in the hands table's order; a JSON
// error when the summary or the dealt-in names cannot be written.
std::expected<std::vector<sqlite::Value>, StoreError> column_values(const columns::HandRow& row);

// What storing one text reports.
struct Stored {
    std::vector<::hands::ParseError> refused;  // in the order of the text
    std::size_t added = 0;
    std::size_t duplicates = 0;
    std::size_t not_own = 0;
    std::set<std::string> heroes;         // every hero met, the user's names too (not GGPoker's "Hero")
    std::set<std::string> not_own_names;  // heroes of the hands that were not the user's
    std::size_t summaries_read = 0;
    std::size_t summaries = 0;
    std::size_t summaries_skipped = 0;
};

// Stores every new hand of the user in the text of one file of `site`
// (`names` are the user's screen names there), or the tournament summary the
// text is. Runs inside the caller's transaction and opens none; the caller
// commits after success and rolls back after an error.
std::expected<Stored, StoreError> store_hands(sqlite::Connection& connection, std::string_view text,
                                              sites::SiteId site, const std::vector<std::string>& names,
                                              const time::Zone& zone, std::optional<std::int64_t> import_id);

// The same, with the text's share of the counters, the players seen and the
// pre-summed tables not filed by session added to `sums` rather than
// written: the caller writes them, in the same transaction, before it
// commits. After an error `sums` may hold part of the text: the caller
// drops them with the transaction.
std::expected<Stored, StoreError> store_hands(sqlite::Connection& connection, std::string_view text,
                                              sites::SiteId site, const std::vector<std::string>& names,
                                              const time::Zone& zone, std::optional<std::int64_t> import_id,
                                              StoreSums& sums);

}  // namespace db::hands
