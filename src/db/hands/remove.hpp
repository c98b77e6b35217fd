// Removing stored hands undoes storing them: the hands' index rows go, their
// counts are subtracted (each hand parsed again and counted with a negative
// sign), their sessions are grouped again from the hands that remain, the
// players whose last-seen hand went are given their newest remaining one,
// and the change counter rises. A hand whose text no longer parses cannot
// be subtracted: it is removed all the same, and the counting version is
// dropped so that the next catch-up counts everything again. Runs on the
// caller's thread with the writer connection, which must not be inside a
// transaction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "db/hands/store.hpp"

namespace db::hands {

// A value bound to a removal condition's parameter.
using ConditionValue = std::variant<std::int64_t, std::string>;

// (site, player, played_at) of each dealt-in player of a removed hand.
using SeenEntries = std::set<std::tuple<std::string, std::string, std::string>>;

// Removes, in one transaction, the hands the SQL condition over the hands
// table selects; gives how many.
std::expected<std::size_t, StoreError> remove_hands(sqlite::Connection& connection, std::string_view condition,
                                                    const std::vector<ConditionValue>& values, const time::Zone& zone);

// Gives each player whose last-seen row is one of `seen` his newest remaining
// hand of the site, or no row when none remains.
std::expected<void, StoreError> forget_seen(sqlite::Connection& connection, const SeenEntries& seen);

// Removes one import's hands and row, and forgets the files that may hold
// the same hands so that they are read again.
std::expected<std::size_t, StoreError> remove_import(sqlite::Connection& connection, std::int64_t import_id,
                                                     const time::Zone& zone);

// Removes every hand and tournament summary of the site.
std::expected<std::size_t, StoreError> remove_site(sqlite::Connection& connection, sites::SiteId site,
                                                   const time::Zone& zone);

// Removes the hands and tournament summaries of one screen name (on one
// site, or on all).
std::expected<std::size_t, StoreError> remove_hands_of(sqlite::Connection& connection, std::string_view name,
                                                       std::optional<sites::SiteId> site, const time::Zone& zone);

// Logs a stored hand text that its site's reader now refuses.
void no_longer_parses(std::string_view text, const ::hands::ParseError& refusal);

}  // namespace db::hands
