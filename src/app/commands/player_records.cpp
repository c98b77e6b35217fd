/*
 * Keeps the user's labels and notes on players in the database and serves them to the pages. A
 * change is checked first, then written, then announced to windows with an event that carries no
 * data. Label changes answer with the full, freshly read set of labels, while a note change
 * answers with the stored note alone. Reading while the database is closed gives an empty answer,
 * but changing anything then is an error.
 */
#include <optional>
#include <string>

#include "app/commands/all.hpp"
#include "app/commands/shared_codecs.hpp"
#include "app/declare.hpp"
#include "app/record_codec.hpp"
#include "runtime/shell.hpp"
#include "db/database.hpp"
#include "db/labels/labels.hpp"
#include "db/notes/notes.hpp"
#include "sites/site_id.hpp"
#include "support/failed.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace app {

constexpr auto json_record(std::type_identity<db::labels::LabelColor>, RecordTag) {
    using db::labels::LabelColor;
    // The quoted names are the JSON keys the pages see. Renaming a member leaves them alone;
    // changing a string here changes what the pages receive.
    return record("LabelColor", field("id", &LabelColor::id), field("name", &LabelColor::name),
                  field("preset", &LabelColor::preset), field("color", &LabelColor::color),
                  field("position", &LabelColor::position));
}

// Every label, and each labelled player's label by player key ("site/name").
constexpr auto json_record(std::type_identity<db::labels::PlayerLabels>, RecordTag) {
    using db::labels::PlayerLabels;
    return record("PlayerLabels", field("colors", &PlayerLabels::colors), field("players", &PlayerLabels::players));
}

constexpr auto json_record(std::type_identity<db::notes::PlayerNote>, RecordTag) {
    using db::notes::PlayerNote;
    // The member updated_at goes out under the key "updatedAt".
    return record("PlayerNote", field("note", &PlayerNote::note), field("updatedAt", &PlayerNote::updated_at));
}

namespace {

using LabelsAnswer = std::expected<db::labels::PlayerLabels, std::string>;
using Notes = std::map<std::string, db::notes::PlayerNote>;

constexpr std::string_view records_target = "player_records";
constexpr std::string_view records_database = "database";
constexpr std::string_view records_not_open = "the database is not open";
constexpr std::string_view site_keeps_nothing = "nothing of another player is kept on this site";
constexpr std::string_view labels_changed_event = "player-labels:changed";
constexpr std::string_view notes_changed_event = "player-notes:changed";
constexpr std::string_view read_labels_failed = "Could not read the labels";
constexpr std::string_view keep_label_failed = "Could not keep the label";
constexpr std::string_view keep_note_failed = "Could not keep the note";
// Counted in Unicode scalars, not bytes: a name of 64 two-byte letters takes 128 bytes and still
// fits.
constexpr std::size_t longest_player_name = 64;

// Gives the failures of these commands one log target, with "what" as the user-facing part and
// "cause" as the detail.
std::string records_failed(std::string_view what, std::string_view cause) {
    return support::failed(what, cause, records_target);
}

// On these sites the application keeps nothing about the other players.
bool keeps_other_players(sites::SiteId site) {
    // True for the two sites on which labels and notes about others may be added. For any other
    // site the callers refuse new content.
    return site == sites::SiteId::pokerstars || site == sites::SiteId::winamax;
}

// Tells the windows that show labels, then reads the labels for the answer,
// so a change made by another window in between is part of it.
LabelsAnswer labels_changed(const std::shared_ptr<db::Database>& database) {
    // The payload is a bare JSON null, so a window that gets the event has to ask for the labels
    // itself.
    runtime::emit_json_to("main", labels_changed_event, "null");
    runtime::emit_json_to("replay", labels_changed_event, "null");
    auto labels = database->with([](db::sqlite::Connection& connection) { return db::labels::all(connection); });
    // The result is nested: the outer layer is empty if the database is not open, the inner one
    // holds the query's error. They must be tested in this order before the double dereference.
    // The change is already stored here, so an error from this point means only that reading it
    // back failed.
    if (!labels)
        return std::unexpected(records_failed(read_labels_failed, records_not_open));
    if (!*labels)
        return std::unexpected(records_failed(read_labels_failed, labels->error().text()));
    return std::move(**labels);
}

LabelsAnswer player_labels(const Context& context) {
    auto database = TRY(context.state<db::Database>(records_database));
    auto labels = database->with([](db::sqlite::Connection& connection) { return db::labels::all(connection); });
    // A closed database counts as having no labels, so a page can still be drawn. The commands
    // that change labels report the same state as an error.
    if (!labels)
        return db::labels::PlayerLabels{};
    if (!*labels)
        return std::unexpected(records_failed(read_labels_failed, labels->error().text()));
    return std::move(**labels);
}

struct PlayerLabelArgs {
    sites::SiteId site{};
    std::string player;
    // Empty when the call brings no label; the site rule is then skipped.
    std::optional<std::int64_t> label;
};

// Checks the name and the site before touching the database, then passes on the answer of
// labels_changed, so the caller receives all labels and not just this player's.
LabelsAnswer set_player_label(const PlayerLabelArgs& args, const Context& context) {
    const sites::SiteId site = args.site;
    const std::string& player = args.player;
    const std::optional<std::int64_t> label = args.label;
    auto database = TRY(context.state<db::Database>(records_database));
    if (auto refused = check_player_name(player))
        return std::unexpected(records_failed(keep_label_failed, *refused));
    // Holds only for a call that brings a label. One without a label goes on to the database
    // whatever the site is.
    if (label && !keeps_other_players(site))
        return std::unexpected(records_failed(keep_label_failed, site_keeps_nothing));
    auto done = database->with(
        [&](db::sqlite::Connection& connection) { return db::labels::set(connection, site, player, label); });
    // Three layers are unwrapped from the outside in: database not open, query failed, and a plain
    // false, which means the label id is unknown. Each test makes the next dereference valid.
    if (!done)
        return std::unexpected(records_failed(keep_label_failed, records_not_open));
    if (!*done)
        return std::unexpected(records_failed(keep_label_failed, done->error().text()));
    if (!**done)
        return std::unexpected(records_failed(keep_label_failed, "there is no such label"));
    return labels_changed(database);
}

struct LabelColorArgs {
    std::optional<std::int64_t> id;
    std::string name;
    std::string color;
};

// Passes id, name and color on unchecked, so any limits on them are up to db::labels::save. An
// absent id is handed on as absent.
LabelsAnswer save_label_color(const LabelColorArgs& args, const Context& context) {
    const std::optional<std::int64_t> id = args.id;
    const std::string& name = args.name;
    const std::string& color = args.color;
    auto database = TRY(context.state<db::Database>(records_database));
    auto saved = database->with(
        [&](db::sqlite::Connection& connection) { return db::labels::save(connection, id, name, color); });
    if (!saved)
        return std::unexpected(records_failed(keep_label_failed, records_not_open));
    if (!*saved)
        return std::unexpected(records_failed(keep_label_failed, saved->error().text()));
    return labels_changed(database);
}

struct LabelIdArgs {
    std::int64_t id = 0;
};

// Answers with the labels that remain, read after the removal, so the page need not work out which
// players were affected.
LabelsAnswer delete_label_color(const LabelIdArgs& args, const Context& context) {
    constexpr std::string_view what = "Could not delete the label";
    const std::int64_t id = args.id;
    auto database = TRY(context.state<db::Database>(records_database));
    auto removed =
        database->with([&](db::sqlite::Connection& connection) { return db::labels::remove(connection, id); });
    if (!removed)
        return std::unexpected(records_failed(what, records_not_open));
    if (!*removed)
        return std::unexpected(records_failed(what, removed->error().text()));
    return labels_changed(database);
}

std::expected<Notes, std::string> get_player_notes(const Context& context) {
    auto database = TRY(context.state<db::Database>(records_database));
    auto notes = database->with([](db::sqlite::Connection& connection) { return db::notes::all(connection); });
    // As with the labels, a closed database reads as no notes, while a failed query is an error.
    if (!notes)
        return Notes{};
    if (!*notes)
        return std::unexpected(records_failed("Could not read the notes", notes->error().text()));
    return std::move(**notes);
}

struct PlayerNoteArgs {
    sites::SiteId site{};
    std::string player;
    std::string note;
};

// The answer is optional because the store may hold no note for the player after the call. Both a
// refused name and a refused site return before anything is written or announced.
std::expected<std::optional<db::notes::PlayerNote>, std::string> set_player_note(const PlayerNoteArgs& args,
                                                                                 const Context& context) {
    const sites::SiteId site = args.site;
    const std::string& player = args.player;
    const std::string& note = args.note;
    auto database = TRY(context.state<db::Database>(records_database));
    if (auto refused = check_player_name(player))
        return std::unexpected(records_failed(keep_note_failed, *refused));
    // A note of blanks counts as empty and passes on any site, while one with text needs a site
    // that allows it. Trimming serves only this test: the database function gets the note as it
    // was sent, blanks included.
    if (!text::trim(note).empty() && !keeps_other_players(site))
        return std::unexpected(records_failed(keep_note_failed, site_keeps_nothing));
    auto stored = database->with(
        [&](db::sqlite::Connection& connection) { return db::notes::set(connection, site, player, note); });
    if (!stored)
        return std::unexpected(records_failed(keep_note_failed, records_not_open));
    if (!*stored)
        return std::unexpected(records_failed(keep_note_failed, stored->error().text()));
    // Sent only after the write succeeded. Unlike the label events it names no window, and notes
    // are also open to overlay pages.
    runtime::emit_json(notes_changed_event, "null");
    return std::move(**stored);
}

}  // namespace

// Returns the reason for a refusal, so an empty result means the name is fine. Blanks around a
// name are not removed: " Bob " passes and is used as it is, but a name of blanks alone is
// refused.
std::optional<std::string> check_player_name(std::string_view name) {
    if (text::count_scalars(name) > longest_player_name || text::trim(name).empty())
        return std::string("that is not a player's name");
    std::size_t position = 0;
    while (position < name.size()) {
        const auto scalar = text::next_scalar(name, position);
        // Where no scalar can be read, the loop steps on by one byte so that it comes to an end.
        // Such bytes are skipped, not refused. After a good read the loop relies on next_scalar to
        // have moved the position.
        if (!scalar) {
            ++position;
            continue;
        }
        // Refuses the control characters: those below 0x20, such as tab (0x09) and line feed
        // (0x0a), and the range 0x7f to 0x9f. A space, 0x20, is allowed, and so is 0xa0.
        if (*scalar < 0x20 || (*scalar >= 0x7f && *scalar <= 0x9f))
            return std::string("a player's name holds no line breaks or tabs");
    }
    return std::nullopt;
}

// The replay window can read labels but only the main window can change them, and overlay pages
// have no access to them. Notes can be read and written from all three kinds of window. A new kind
// of window that shows labels also needs its own event in labels_changed.
void add_player_record_commands(CommandTable& table) {
    constexpr Windows labels_windows = WindowKind::main | WindowKind::replay;
    constexpr Windows notes_windows = WindowKind::main | WindowKind::replay | WindowKind::overlay;
    declare(table, {"player_labels", Mode::async, labels_windows}, player_labels);
    declare(table, {"set_player_label", Mode::async, WindowKind::main},
            arguments(field("site", &PlayerLabelArgs::site), field("player", &PlayerLabelArgs::player),
                      field("label", &PlayerLabelArgs::label)),
            set_player_label);
    declare(table, {"save_label_color", Mode::async, WindowKind::main},
            arguments(field("id", &LabelColorArgs::id), field("name", &LabelColorArgs::name),
                      field("color", &LabelColorArgs::color)),
            save_label_color);
    declare(table, {"delete_label_color", Mode::async, WindowKind::main}, arguments(field("id", &LabelIdArgs::id)),
            delete_label_color);
    declare(table, {"get_player_notes", Mode::async, notes_windows}, get_player_notes);
    declare(table, {"set_player_note", Mode::async, notes_windows},
            arguments(field("site", &PlayerNoteArgs::site), field("player", &PlayerNoteArgs::player),
                      field("note", &PlayerNoteArgs::note)),
            set_player_note);
}

}  // namespace app
