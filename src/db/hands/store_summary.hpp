// Storing one tournament summary read from a file: the row is written only
// when something in it changed, so reading a summary again unchanged raises
// nothing. Called by the hand store inside its transaction.
#pragma once

#include <expected>
#include <string_view>

#include "db/hands/readers.hpp"
#include "db/hands/store.hpp"

namespace db::hands {

// Counts the outcome into `stored` and upserts the summary that names the
// user; a refusal or a summary without the user is skipped, not an error.
std::expected<void, StoreError> store_summary(sqlite::Connection& connection, const readers::SummaryResult& outcome,
                                              sites::SiteId site, std::string_view key, Stored& stored);

}  // namespace db::hands
