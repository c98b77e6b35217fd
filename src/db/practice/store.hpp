// The practice hands kept in the hand database's table "practice_hands",
// newest first (saved time, then id, both descending), at most 500 of them.
// Every operation takes the database's one read-write connection, which the
// caller holds under the database's lock; the table is the only state.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/practice/practice.hpp"
#include "db/sqlite.hpp"

namespace db::practice {

inline constexpr std::int64_t most_kept = 500;

// A row as stored, before its spot is read.
struct StoredRow {
    std::int64_t id = 0;
    std::string name;
    std::string saved_at;
    std::string spot;
};

// The name trimmed of white space at both ends and cut to its first 80 characters.
std::string kept_name(std::string_view typed);

// The four values of the statement's current row (id, name, saved_at, spot).
std::expected<StoredRow, sqlite::Error> hand_from_row(const sqlite::Statement& row);

// The raw row of that id, or nothing when there is none.
std::expected<std::optional<StoredRow>, sqlite::Error> stored_row(sqlite::Connection& connection, std::int64_t id);

// The hand of a row; nothing (and a warning logged) when its spot does not read.
std::optional<PracticeHand> decode(const StoredRow& row);

// Every hand whose spot reads, newest first.
std::expected<std::vector<PracticeHand>, sqlite::Error> list(sqlite::Connection& connection);

// The hand of that id, or nothing when there is none or its spot does not read.
std::expected<std::optional<PracticeHand>, sqlite::Error> get(sqlite::Connection& connection, std::int64_t id);

// Stores a new hand stamped with the database's clock and gives it back as
// stored; the table keeps its newest 500 in the same transaction.
std::expected<PracticeHand, sqlite::Error> save(sqlite::Connection& connection, std::string_view name,
                                                const PracticeSpot& spot);

// Gives the hand its new name; nothing when no hand has the id.
std::expected<std::optional<PracticeHand>, sqlite::Error> rename(sqlite::Connection& connection, std::int64_t id,
                                                                 std::string_view name);

// Puts a deleted hand back with its own id and time. Refused, with a short
// cause, when its time is not in the store's fixed form or lies ahead of the
// database's clock (either would put it out of its place in the order), or
// when its id now holds another hand; the table is then left as it was.
std::expected<void, std::string> restore(sqlite::Connection& connection, const PracticeHand& hand);

// Deletes the hand of that id, if there is one.
std::expected<void, sqlite::Error> remove(sqlite::Connection& connection, std::int64_t id);

// Deletes every hand; gives how many went.
std::expected<std::int64_t, sqlite::Error> clear(sqlite::Connection& connection);

// Deletes every hand beyond the newest 500; gives how many went.
std::expected<std::int64_t, sqlite::Error> keep_newest(sqlite::Connection& connection);

}  // namespace db::practice
