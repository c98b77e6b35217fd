/*
 * Keeps one note per site and player in player_notes, working on the caller's connection and
 * handing the first SQLite error back through TRY. A typed note passes through kept_note before
 * anything is written, and what is left of it decides whether set deletes the row or writes it.
 */
#include "db/notes/notes.hpp"

#include "db/labels/labels.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace db::notes {

std::string kept_note(std::string_view typed) {
    const std::string_view note = text::trim(typed);
    std::size_t position = 0;
    // Counts characters while position moves in bytes, so 1,500 two-byte characters stay whole
    // although they fill 3,000 bytes. With 1,999 letters, a space and one more letter, the cut
    // falls after the space and the trim below leaves 1,999.
    for (std::size_t count = 0; count < longest_note && position < note.size(); ++count)
        if (!text::next_scalar(note, position))
            ++position;  // an invalid byte counts as one character
    // Cutting may leave blanks at the new end; a stored note is always trimmed.
    return std::string(text::trim_end(note.substr(0, position)));
}

std::expected<std::map<std::string, PlayerNote>, sqlite::Error> all(sqlite::Connection& connection) {
    std::map<std::string, PlayerNote> notes;
    sqlite::Statement statement = TRY(connection.prepare("SELECT site, player, note, updated_at FROM player_notes"));
    while (TRY(statement.step())) {
        const auto site = sites::from_name(TRY(statement.get<std::string>(0)));
        if (!site)
            continue;  // a row of no site this application knows
        notes[labels::player_key(*site, TRY(statement.get<std::string>(1)))] =
            PlayerNote{TRY(statement.get<std::string>(2)), TRY(statement.get<std::string>(3))};
    }
    return notes;
}

std::expected<std::optional<PlayerNote>, sqlite::Error> set(sqlite::Connection& connection, sites::SiteId site,
                                                            std::string_view player, std::string_view note) {
    const std::string kept = kept_note(note);
    // Deleting a row that is not there is no error, so clearing twice gives the same answer.
    if (kept.empty()) {
        TRY(connection.execute("DELETE FROM player_notes WHERE site = ?1 AND player = ?2", sites::name(site), player));
        return std::nullopt;
    }
    // The conflict clause needs a unique key on site and player. The time moves on even when the
    // text is unchanged.
    TRY(connection.execute("INSERT INTO player_notes (site, player, note, updated_at)\n"
                           "VALUES (?1, ?2, ?3, strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))\n"
                           "ON CONFLICT (site, player) DO UPDATE SET note = excluded.note, "
                           "updated_at = excluded.updated_at",
                           sites::name(site), player, kept));
    // The row is read back because SQLite's clock made updated_at, so its value is not known here.
    sqlite::Statement statement =
        TRY(connection.prepare("SELECT note, updated_at FROM player_notes WHERE site = ?1 AND player = ?2"));
    TRY(statement.bind(sites::name(site), player));
    if (!TRY(statement.step()))
        return std::nullopt;
    return PlayerNote{TRY(statement.get<std::string>(0)), TRY(statement.get<std::string>(1))};
}

}  // namespace db::notes
