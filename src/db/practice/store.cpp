/*
 * Keeps the practice hands in the table practice_hands, with the spot as JSON text beside its id,
 * name and time. Reads go through hand_from_row, which copies the columns, and decode, which turns
 * the spot text into a record. save and restore each write and trim inside one transaction, so the
 * limit on kept hands holds at every commit. Neither calls check, so the caller has to do that
 * before.
 */
#include "db/practice/store.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "logging/log.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace db::practice {

namespace {

constexpr std::string_view practice_log_target = "practice";
constexpr std::size_t longest_practice_name = 80;
constexpr int practice_no_row_code = 101;  // SQLite's "done": the query gave no row

// The time has a fixed width, so sorting it as text sorts by time; the higher id goes first when
// two times are equal. keep_newest uses the same order, so the hands it drops are the last ones of
// this list.
constexpr std::string_view select_practice_hands =
    "SELECT id, name, saved_at, spot FROM practice_hands ORDER BY saved_at DESC, id DESC";
constexpr std::string_view select_practice_hand = "SELECT id, name, saved_at, spot FROM practice_hands WHERE id = ?1";

sqlite::Error practice_no_row() {
    return sqlite::Error{practice_no_row_code, "Query returned no rows"};
}

}  // namespace

std::string kept_name(std::string_view typed) {
    const std::string_view name = text::trim(typed);
    std::size_t position = 0;
    // Counts characters, not bytes: 80 three-byte characters are kept whole as 240 bytes.
    for (std::size_t count = 0; count < longest_practice_name && position < name.size(); ++count)
        if (!text::next_scalar(name, position))
            ++position;  // an invalid byte counts as one character
    return std::string(name.substr(0, position));
}

// The column numbers fit both SELECT texts above, so a change of their column order must be made
// here too.
std::expected<StoredRow, sqlite::Error> hand_from_row(const sqlite::Statement& row) {
    StoredRow stored;
    stored.id = TRY(row.get<std::int64_t>(0));
    stored.name = TRY(row.get<std::string>(1));
    stored.saved_at = TRY(row.get<std::string>(2));
    stored.spot = TRY(row.get<std::string>(3));
    return stored;
}

// A spot that cannot be read gives a logged warning and no hand instead of an error, so one
// damaged row does not stop list from returning the others.
std::optional<PracticeHand> decode(const StoredRow& row) {
    auto parsed = json::parse(row.spot);
    // Brings a parse error and a reader error into one type, so both are logged in one place.
    auto spot = parsed ? read_spot(*parsed) : std::expected<PracticeSpot, json::Error>(std::unexpected(parsed.error()));
    if (!spot) {
        logging::warn(practice_log_target,
                      fmt::format("Practice hand {} could not be read: {}", row.id, spot.error().text()));
        return std::nullopt;
    }
    return PracticeHand{row.id, row.name, row.saved_at, std::move(*spot)};
}

std::expected<std::vector<PracticeHand>, sqlite::Error> list(sqlite::Connection& connection) {
    sqlite::Statement statement = TRY(connection.prepare(select_practice_hands));
    std::vector<PracticeHand> hands;
    while (TRY(statement.step())) {
        const StoredRow row = TRY(hand_from_row(statement));
        if (auto hand = decode(row))
            hands.push_back(std::move(*hand));
    }
    return hands;
}

std::expected<std::optional<StoredRow>, sqlite::Error> stored_row(sqlite::Connection& connection, std::int64_t id) {
    sqlite::Statement statement = TRY(connection.prepare(select_practice_hand));
    TRY(statement.bind(id));
    if (!TRY(statement.step()))
        return std::nullopt;
    // Returns the spot as raw text, which restore_in needs for its comparison; get decodes it.
    return TRY(hand_from_row(statement));
}

std::expected<std::optional<PracticeHand>, sqlite::Error> get(sqlite::Connection& connection, std::int64_t id) {
    const auto row = TRY(stored_row(connection, id));
    if (!row)
        return std::nullopt;
    // None therefore means either that no row has this id or that its spot could not be read.
    return decode(*row);
}

std::expected<PracticeHand, sqlite::Error> save(sqlite::Connection& connection, std::string_view name,
                                                const PracticeSpot& spot) {
    // The spot becomes text before the transaction begins, so the transaction covers database work
    // only.
    const std::string spot_text = spot_json(spot);
    auto transaction = TRY(sqlite::Transaction::begin(connection));
    TRY(connection.execute("INSERT INTO practice_hands (name, saved_at, spot) "
                           "VALUES (?1, strftime('%Y-%m-%dT%H:%M:%fZ', 'now'), ?2)",
                           kept_name(name), spot_text));
    // Taken right after the insert, as it names the last row inserted on this connection.
    const std::int64_t id = connection.last_insert_rowid();
    TRY(keep_newest(connection));
    // Reading the row back supplies the time SQLite wrote and the name as it was cut. It comes
    // after the trim, so a hand that the trim removed, as can happen when stored times lie ahead
    // of the clock, is reported as an error before the commit.
    auto saved = TRY(get(connection, id));
    if (!saved)
        return std::unexpected(practice_no_row());
    TRY(transaction.commit());
    return std::move(*saved);
}

std::expected<std::optional<PracticeHand>, sqlite::Error> rename(sqlite::Connection& connection, std::int64_t id,
                                                                 std::string_view name) {
    TRY(connection.execute("UPDATE practice_hands SET name = ?1 WHERE id = ?2", kept_name(name), id));
    // An update that matches no id is not an error; this read then finds no row and answers none.
    return get(connection, id);
}

namespace {

// The put-back inside its transaction; refusals are the causes the command shows.
std::expected<void, std::string> restore_in(sqlite::Connection& connection, const PracticeHand& hand,
                                            const std::string& spot_text) {
    // Only a time strictly later than now is refused; an equal one passes. A time ahead of the
    // clock would put the hand before newly saved ones in the order keep_newest uses.
    auto ahead = connection.query_value<bool>("SELECT ?1 > strftime('%Y-%m-%dT%H:%M:%fZ', 'now')", hand.saved_at);
    if (!ahead)
        return std::unexpected(ahead.error().text());
    // The fixed form sorts as text, so the database's clock compares as text too.
    if (ahead->value_or(false))
        return std::unexpected(std::string("its saved time is still to come"));
    // The undo of a delete finds its id free, or holding this very hand (an
    // undo sent twice); a different hand there is never overwritten.
    auto there = stored_row(connection, hand.id);
    if (!there)
        return std::unexpected(there.error().text());
    // The name is not compared, so a hand renamed in the meantime still counts as the same and
    // takes the name given here.
    if (*there && ((*there)->saved_at != hand.saved_at || (*there)->spot != spot_text))
        return std::unexpected(std::string("another hand has its id now"));
    // Writes the old id explicitly, so the hand returns under the id it had. Replacing is limited
    // to the same hand by the test above.
    auto written =
        connection.execute("INSERT OR REPLACE INTO practice_hands (id, name, saved_at, spot) VALUES (?1, ?2, ?3, ?4)",
                           hand.id, kept_name(hand.name), hand.saved_at, spot_text);
    if (!written)
        return std::unexpected(written.error().text());
    if (auto trimmed = keep_newest(connection); !trimmed)
        return std::unexpected(trimmed.error().text());
    return {};
}

}  // namespace

std::expected<void, std::string> restore(sqlite::Connection& connection, const PracticeHand& hand) {
    // The form is checked first because the later comparisons and the sort order treat the time as
    // plain text.
    if (!is_saved_at(hand.saved_at))
        return std::unexpected(std::string("its saved time is not in the stored form"));
    const std::string spot_text = spot_json(hand.spot);
    auto transaction = sqlite::Transaction::begin(connection);
    if (!transaction)
        return std::unexpected(transaction.error().text());
    // A refusal leaves here before the commit, with its text passed on unchanged.
    TRY(restore_in(connection, hand, spot_text));
    if (auto committed = transaction->commit(); !committed)
        return std::unexpected(committed.error().text());
    return {};
}

std::expected<void, sqlite::Error> remove(sqlite::Connection& connection, std::int64_t id) {
    // An id without a row deletes nothing and still counts as success.
    TRY(connection.execute("DELETE FROM practice_hands WHERE id = ?1", id));
    return {};
}

std::expected<std::int64_t, sqlite::Error> clear(sqlite::Connection& connection) {
    return connection.execute("DELETE FROM practice_hands");
}

// The inner query names the rows that stay and the rest are deleted. With no more than most_kept
// rows it names every id, so nothing goes.
std::expected<std::int64_t, sqlite::Error> keep_newest(sqlite::Connection& connection) {
    return connection.execute("DELETE FROM practice_hands WHERE id NOT IN (SELECT id FROM practice_hands "
                              "ORDER BY saved_at DESC, id DESC LIMIT ?1)",
                              most_kept);
}

}  // namespace db::practice
