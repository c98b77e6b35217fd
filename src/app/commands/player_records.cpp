#include <optional>
#include <string>

#include "app/args.hpp"
#include "app/commands/all.hpp"
#include "db/database.hpp"
#include "db/labels/labels.hpp"
#include "db/notes/notes.hpp"
#include "runtime/shell.hpp"
#include "sites/site_id.hpp"
#include "support/failed.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace app {

namespace {

constexpr std::string_view records_target = "player_records";
constexpr std::string_view records_database = "database";
constexpr std::string_view records_not_open = "the database is not open";
constexpr std::string_view site_keeps_nothing = "nothing of another player is kept on this site";
constexpr std::string_view labels_changed_event = "player-labels:changed";
constexpr std::string_view notes_changed_event = "player-notes:changed";
constexpr std::string_view read_labels_failed = "Could not read the labels";
constexpr std::string_view keep_label_failed = "Could not keep the label";
constexpr std::string_view keep_note_failed = "Could not keep the note";
constexpr std::size_t longest_player_name = 64;

std::string records_failed(std::string_view what, std::string_view cause) {
    return support::failed(what, cause, records_target);
}

// On these sites the application keeps nothing about the other players.
bool keeps_other_players(sites::SiteId site) {
    return site == sites::SiteId::pokerstars || site == sites::SiteId::winamax;
}

Answer labels_answer(const db::labels::PlayerLabels& labels) {
    json::Writer out;
    db::labels::write_labels(out, labels);
    return Answer::json_text(out.take());
}

// Tells the windows that show labels, then reads the labels for the answer,
// so a change made by another window in between is part of it.
Result labels_changed(const std::shared_ptr<db::Database>& database) {
    runtime::emit_json_to("main", labels_changed_event, "null");
    runtime::emit_json_to("replay", labels_changed_event, "null");
    auto labels = database->with([](db::sqlite::Connection& connection) { return db::labels::all(connection); });
    if (!labels)
        return std::unexpected(records_failed(read_labels_failed, records_not_open));
    if (!*labels)
        return std::unexpected(records_failed(read_labels_failed, labels->error().text()));
    return labels_answer(**labels);
}

Result player_labels(const json::Value&, const Context& context) {
    auto database = TRY(context.state<db::Database>(records_database));
    auto labels = database->with([](db::sqlite::Connection& connection) { return db::labels::all(connection); });
    if (!labels)
        return labels_answer({});
    if (!*labels)
        return std::unexpected(records_failed(read_labels_failed, labels->error().text()));
    return labels_answer(**labels);
}

Result set_player_label(const json::Value& args, const Context& context) {
    const sites::SiteId site = TRY(arg(args, context, "site", sites::read_site));
    const std::string player = TRY(arg(args, context, "player", json::as_string));
    const auto label = TRY(optional_arg(args, context, "label", json::as_i64));
    auto database = TRY(context.state<db::Database>(records_database));
    if (auto refused = check_player_name(player))
        return std::unexpected(records_failed(keep_label_failed, *refused));
    if (label && !keeps_other_players(site))
        return std::unexpected(records_failed(keep_label_failed, site_keeps_nothing));
    auto done = database->with(
        [&](db::sqlite::Connection& connection) { return db::labels::set(connection, site, player, label); });
    if (!done)
        return std::unexpected(records_failed(keep_label_failed, records_not_open));
    if (!*done)
        return std::unexpected(records_failed(keep_label_failed, done->error().text()));
    if (!**done)
        return std::unexpected(records_failed(keep_label_failed, "there is no such label"));
    return labels_changed(database);
}

Result save_label_color(const json::Value& args, const Context& context) {
    const auto id = TRY(optional_arg(args, context, "id", json::as_i64));
    const std::string name = TRY(arg(args, context, "name", json::as_string));
    const std::string color = TRY(arg(args, context, "color", json::as_string));
    auto database = TRY(context.state<db::Database>(records_database));
    auto saved = database->with(
        [&](db::sqlite::Connection& connection) { return db::labels::save(connection, id, name, color); });
    if (!saved)
        return std::unexpected(records_failed(keep_label_failed, records_not_open));
    if (!*saved)
        return std::unexpected(records_failed(keep_label_failed, saved->error().text()));
    return labels_changed(database);
}

Result delete_label_color(const json::Value& args, const Context& context) {
    constexpr std::string_view what = "Could not delete the label";
    const std::int64_t id = TRY(arg(args, context, "id", json::as_i64));
    auto database = TRY(context.state<db::Database>(records_database));
    auto removed =
        database->with([&](db::sqlite::Connection& connection) { return db::labels::remove(connection, id); });
    if (!removed)
        return std::unexpected(records_failed(what, records_not_open));
    if (!*removed)
        return std::unexpected(records_failed(what, removed->error().text()));
    return labels_changed(database);
}

Result get_player_notes(const json::Value&, const Context& context) {
    auto database = TRY(context.state<db::Database>(records_database));
    auto notes = database->with([](db::sqlite::Connection& connection) { return db::notes::all(connection); });
    json::Writer out;
    if (!notes) {
        out.begin_object().end_object();
        return Answer::json_text(out.take());
    }
    if (!*notes)
        return std::unexpected(records_failed("Could not read the notes", notes->error().text()));
    db::notes::write_notes(out, **notes);
    return Answer::json_text(out.take());
}

Result set_player_note(const json::Value& args, const Context& context) {
    const sites::SiteId site = TRY(arg(args, context, "site", sites::read_site));
    const std::string player = TRY(arg(args, context, "player", json::as_string));
    const std::string note = TRY(arg(args, context, "note", json::as_string));
    auto database = TRY(context.state<db::Database>(records_database));
    if (auto refused = check_player_name(player))
        return std::unexpected(records_failed(keep_note_failed, *refused));
    if (!text::trim(note).empty() && !keeps_other_players(site))
        return std::unexpected(records_failed(keep_note_failed, site_keeps_nothing));
    auto stored = database->with(
        [&](db::sqlite::Connection& connection) { return db::notes::set(connection, site, player, note); });
    if (!stored)
        return std::unexpected(records_failed(keep_note_failed, records_not_open));
    if (!*stored)
        return std::unexpected(records_failed(keep_note_failed, stored->error().text()));
    runtime::emit_json(notes_changed_event, "null");
    if (!**stored)
        return nullptr;
    json::Writer out;
    db::notes::write_note(out, ***stored);
    return Answer::json_text(out.take());
}

}  // namespace

std::optional<std::string> check_player_name(std::string_view name) {
    if (text::count_scalars(name) > longest_player_name || text::trim(name).empty())
        return std::string("that is not a player's name");
    std::size_t position = 0;
    while (position < name.size()) {
        const auto scalar = text::next_scalar(name, position);
        if (!scalar) {
            ++position;
            continue;
        }
        if (*scalar < 0x20 || (*scalar >= 0x7f && *scalar <= 0x9f))
            return std::string("a player's name holds no line breaks or tabs");
    }
    return std::nullopt;
}

void add_player_record_commands(CommandTable& table) {
    table.add("player_labels", Mode::async, player_labels);
    table.add("set_player_label", Mode::async, set_player_label);
    table.add("save_label_color", Mode::async, save_label_color);
    table.add("delete_label_color", Mode::async, delete_label_color);
    table.add("get_player_notes", Mode::async, get_player_notes);
    table.add("set_player_note", Mode::async, set_player_note);
}

}  // namespace app
