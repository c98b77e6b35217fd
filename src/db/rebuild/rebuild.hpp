// Making everything derived from the kept hand texts again: the derived
// columns, the counters tables, the sessions, the hand index, the players'
// last-seen times and tournaments. Stored version numbers say whether the
// build that wrote them counted the way this one does; when one is missing
// or older, everything is made again, in batches of 1000 hands with
// progress; when only the user's time zone changed, only the local day,
// hour and weekday are. A full rebuild reads every hand but writes a hand's
// row, its session id or its players index rows only where they differ
// from what it makes. Runs on the caller's thread holding the writer
// connection for the whole call, outside any transaction; reading,
// deriving and summing the hands run on a few threads beside it, and with
// write-ahead logging the hands and the players index are read on
// read-only connections of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "db/hands/store_error.hpp"
#include "db/sqlite.hpp"
#include "db/time.hpp"

namespace db::rebuild {

// The versions of the derived data this build writes.
inline constexpr std::int64_t derived_version = 13;
inline constexpr std::int64_t stats_version = 18;
inline constexpr std::int64_t summaries_version = 11;

// Hands per transaction of a full rebuild.
inline constexpr std::int64_t batch_size = 1000;

// Called with the hands done and the hands in all after each batch.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

// Brings the derived data up to date; true when anything was made again.
std::expected<bool, hands::StoreError> catch_up(sqlite::Connection& connection, const time::Zone& zone,
                                                const Progress& progress);

// Makes everything derived again from every kept hand text.
std::expected<void, hands::StoreError> rebuild(sqlite::Connection& connection, const time::Zone& zone,
                                               const Progress& progress);

// The integer under `key` in the meta table; none without a row.
std::expected<std::optional<std::int64_t>, hands::StoreError> meta(sqlite::Connection& connection, std::string_view key);

// The same value read as text.
std::expected<std::optional<std::string>, hands::StoreError> meta_text(sqlite::Connection& connection,
                                                                       std::string_view key);

}  // namespace db::rebuild
