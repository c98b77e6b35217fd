/*
 * Stores labels and their wearers in two SQL tables, over a connection the caller passes in. save
 * sends the typed color through kept_color and the typed name through kept_name, writes the row,
 * then reads it back, so its answer is what the table holds. set looks the label up before it
 * writes a wearer's row, and remove deletes the wearers' rows together with the label. Database
 * errors pass upward through TRY, or are wrapped into a LabelProblem on the way out of save.
 */
#include "db/labels/labels.hpp"

#include <fmt/format.h>

#include "support/try.hpp"
#include "text/text.hpp"

namespace db::labels {

namespace {

constexpr std::size_t color_length = 7;

// label_from_row reads these columns by index, 0 to 4, so the order must stay the same here, in
// select_label and there. Sorting by id after position keeps the order fixed when two labels share
// a position.
constexpr std::string_view select_labels = "SELECT id, name, preset, color, position FROM label_colors ORDER BY position, id";
constexpr std::string_view select_label = "SELECT id, name, preset, color, position FROM label_colors WHERE id = ?1";

std::expected<LabelColor, sqlite::Error> label_from_row(const sqlite::Statement& row) {
    LabelColor label;
    label.id = TRY(row.get<std::int64_t>(0));
    // name and preset may be NULL in the table, hence the optionals; the other columns are
    // declared NOT NULL.
    label.name = TRY(row.get<std::optional<std::string>>(1));
    label.preset = TRY(row.get<std::optional<std::string>>(2));
    label.color = TRY(row.get<std::string>(3));
    label.position = TRY(row.get<std::uint32_t>(4));
    return label;
}

// The colour trimmed and lower-cased when it is "#" and six hex digits.
std::optional<std::string> kept_color(std::string_view typed) {
    std::string color(text::trim(typed));
    if (color.empty())
        return std::nullopt;
    if (color.size() != color_length || color.front() != '#')
        return std::nullopt;
    for (std::size_t i = 1; i < color.size(); ++i) {
        char& c = color[i];
        // Lower-casing comes before the digit check, so " #E5484D " is kept as "#e5484d", while
        // "#12345g" gives none.
        if (c >= 'A' && c <= 'F')
            c = static_cast<char>(c - 'A' + 'a');
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    }
    return color;
}

// The name trimmed and cut to its first 24 characters; none when nothing is left.
std::optional<std::string> kept_name(std::string_view typed) {
    const std::string_view name = text::trim(typed);
    std::size_t position = 0;
    // position is a byte offset that moves on by whole characters, so the cut does not split one:
    // thirty two-byte letters stop at byte 48, after 24 of them.
    for (std::size_t count = 0; count < longest_label_name && position < name.size(); ++count)
        if (!text::next_scalar(name, position))
            ++position;  // an invalid byte counts as one character
    if (position == 0)
        return std::nullopt;
    return std::string(name.substr(0, position));
}

// An error means the database failed; an empty optional means the query worked but no row has the
// id.
std::expected<std::optional<LabelColor>, sqlite::Error> stored_label(sqlite::Connection& connection,
                                                                     std::int64_t id) {
    sqlite::Statement statement = TRY(connection.prepare(select_label));
    TRY(statement.bind(id));
    if (!TRY(statement.step()))
        return std::nullopt;
    return TRY(label_from_row(statement));
}

std::expected<std::int64_t, LabelProblem> write_label_row(sqlite::Connection& connection,
                                                          std::optional<std::int64_t> id,
                                                          const std::optional<std::string>& name,
                                                          const std::string& color) {
    auto problem = [](sqlite::Error error) { return std::unexpected(LabelProblem{std::move(error)}); };
    if (id) {
        // preset and position are left out of the update, so a renamed preset keeps its key and
        // its place in the list.
        auto changed = connection.execute("UPDATE label_colors SET name = ?2, color = ?3 WHERE id = ?1", *id, name,
                                          color);
        if (!changed)
            return problem(changed.error());
        // SQLite counts a matched row as changed even when the new values equal the old ones, so
        // zero means no row has this id.
        if (*changed == 0)
            return std::unexpected(LabelProblem{NoSuchLabel{}});
        return *id;
    }
    auto count = connection.query_value<std::int64_t>("SELECT count(*) FROM label_colors");
    if (!count)
        return problem(count.error());
    // Eleven labels still let one in, twelve do not. The count and the insert are separate
    // statements, so the limit relies on the caller holding the database's lock across both.
    if (count->value_or(0) >= most_labels)
        return std::unexpected(LabelProblem{TooMany{}});
    // The new label goes after the highest position: 8 beside the seven presets, 1 in an empty
    // table.
    auto added = connection.execute("INSERT INTO label_colors (name, preset, color, position)\n"
                                    "VALUES (?1, NULL, ?2, (SELECT coalesce(max(position), 0) + 1 FROM label_colors))",
                                    name, color);
    if (!added)
        return problem(added.error());
    // id is the table's INTEGER PRIMARY KEY and so the rowid itself; read it before anything else
    // inserts on this connection.
    return connection.last_insert_rowid();
}

}  // namespace

std::string LabelProblem::text() const {
    // std::visit needs an overload for every alternative of kind, so a new cause without a text
    // here does not compile.
    struct Text {
        std::string operator()(const BadColor&) const { return "the color is not #rrggbb"; }
        std::string operator()(const NoSuchLabel&) const { return "there is no such label"; }
        std::string operator()(const TooMany&) const { return fmt::format("there are {} labels already", most_labels); }
        std::string operator()(const sqlite::Error& error) const { return error.text(); }
    };
    return std::visit(Text{}, kind);
}

std::string player_key(sites::SiteId site, std::string_view player) {
    return fmt::format("{}/{}", sites::name(site), player);
}

std::expected<PlayerLabels, sqlite::Error> all(sqlite::Connection& connection) {
    PlayerLabels labels;
    sqlite::Statement colors = TRY(connection.prepare(select_labels));
    while (TRY(colors.step()))
        labels.colors.push_back(TRY(label_from_row(colors)));
    sqlite::Statement players = TRY(connection.prepare("SELECT site, player, label_id FROM player_labels"));
    while (TRY(players.step())) {
        const std::string site_text = TRY(players.get<std::string>(0));
        const auto site = sites::from_name(site_text);
        if (!site)
            continue;  // a row of no site this application knows
        // The key is built from the parsed site, as player_key does for callers, so lookups with
        // the same site and name match.
        labels.players[player_key(*site, TRY(players.get<std::string>(1)))] = TRY(players.get<std::int64_t>(2));
    }
    return labels;
}

std::expected<bool, sqlite::Error> set(sqlite::Connection& connection, sites::SiteId site, std::string_view player,
                                       std::optional<std::int64_t> label) {
    if (!label) {
        TRY(connection.execute("DELETE FROM player_labels WHERE site = ?1 AND player = ?2", sites::name(site),
                               player));
        return true;
    }
    // TRY takes off the database error; the optional left over is empty when no label has the id.
    if (!TRY(connection.query_value<std::int64_t>("SELECT id FROM label_colors WHERE id = ?1", *label)))
        return false;
    // The key (site, player) allows one row per player, so a second label replaces the first and
    // renews the time, which SQLite gives in UTC.
    TRY(connection.execute("INSERT INTO player_labels (site, player, label_id, updated_at)\n"
                           "VALUES (?1, ?2, ?3, strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))\n"
                           "ON CONFLICT (site, player) DO UPDATE SET label_id = excluded.label_id, "
                           "updated_at = excluded.updated_at",
                           sites::name(site), player, *label));
    return true;
}

std::expected<LabelColor, LabelProblem> save(sqlite::Connection& connection, std::optional<std::int64_t> id,
                                             std::string_view name, std::string_view color) {
    const auto kept = kept_color(color);
    if (!kept)
        return std::unexpected(LabelProblem{BadColor{}});
    // The color was checked first, so a bad one leaves the table untouched. A blank name is not an
    // error: it is stored as NULL and clears the earlier name.
    const std::int64_t stored_id = TRY(write_label_row(connection, id, kept_name(name), *kept));
    auto stored = stored_label(connection, stored_id);
    if (!stored)
        return std::unexpected(LabelProblem{stored.error()});
    if (!*stored)
        return std::unexpected(LabelProblem{NoSuchLabel{}});
    return std::move(**stored);
}

std::expected<void, sqlite::Error> remove(sqlite::Connection& connection, std::int64_t id) {
    // Both deletes share one transaction, with the wearers' rows first because they reference the
    // label. An id that no label has deletes nothing and still succeeds.
    auto transaction = TRY(sqlite::Transaction::begin(connection));
    TRY(connection.execute("DELETE FROM player_labels WHERE label_id = ?1", id));
    TRY(connection.execute("DELETE FROM label_colors WHERE id = ?1", id));
    TRY(transaction.commit());
    return {};
}

}  // namespace db::labels
