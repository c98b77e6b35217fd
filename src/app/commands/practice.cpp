#include "app/args.hpp"
#include "app/commands/all.hpp"
#include "db/database.hpp"
#include "db/practice/store.hpp"
#include "support/failed.hpp"
#include "support/try.hpp"

namespace app {

namespace {

constexpr std::string_view practice_target = "practice";
constexpr std::string_view practice_database = "database";
constexpr std::string_view database_not_open = "the database is not open";

std::string practice_failed(std::string_view what, std::string_view cause) {
    return support::failed(what, cause, practice_target);
}

Answer hand_answer(const db::practice::PracticeHand& hand) {
    json::Writer out;
    db::practice::write_hand(out, hand);
    return Answer::json_text(out.take());
}

Answer maybe_hand_answer(const std::optional<db::practice::PracticeHand>& hand) {
    if (!hand)
        return nullptr;
    return hand_answer(*hand);
}

Result practice_hands(const json::Value&, const Context& context) {
    auto database = TRY(context.state<db::Database>(practice_database));
    auto hands = database->with([](db::sqlite::Connection& connection) { return db::practice::list(connection); });
    json::Writer out;
    out.begin_array();
    if (hands) {
        if (!*hands)
            return std::unexpected(practice_failed("Could not read the practice hands", hands->error().text()));
        for (const db::practice::PracticeHand& hand : **hands)
            db::practice::write_hand(out, hand);
    }
    out.end_array();
    return Answer::json_text(out.take());
}

Result save_practice_hand(const json::Value& args, const Context& context) {
    constexpr std::string_view what = "Could not save the practice hand";
    const std::string name = TRY(arg(args, context, "name", json::as_string));
    const db::practice::PracticeSpot spot = TRY(arg(args, context, "spot", db::practice::read_spot));
    auto database = TRY(context.state<db::Database>(practice_database));
    if (auto fault = db::practice::check(spot))
        return std::unexpected(practice_failed(what, *fault));
    auto saved = database->with(
        [&](db::sqlite::Connection& connection) { return db::practice::save(connection, name, spot); });
    if (!saved)
        return std::unexpected(practice_failed(what, database_not_open));
    if (!*saved)
        return std::unexpected(practice_failed(what, saved->error().text()));
    return hand_answer(**saved);
}

Result rename_practice_hand(const json::Value& args, const Context& context) {
    constexpr std::string_view what = "Could not rename the practice hand";
    const std::int64_t id = TRY(arg(args, context, "id", json::as_i64));
    const std::string name = TRY(arg(args, context, "name", json::as_string));
    auto database = TRY(context.state<db::Database>(practice_database));
    auto renamed = database->with(
        [&](db::sqlite::Connection& connection) { return db::practice::rename(connection, id, name); });
    if (!renamed)
        return std::unexpected(practice_failed(what, database_not_open));
    if (!*renamed)
        return std::unexpected(practice_failed(what, renamed->error().text()));
    return maybe_hand_answer(**renamed);
}

Result delete_practice_hand(const json::Value& args, const Context& context) {
    constexpr std::string_view what = "Could not delete the practice hand";
    const std::int64_t id = TRY(arg(args, context, "id", json::as_i64));
    auto database = TRY(context.state<db::Database>(practice_database));
    auto removed =
        database->with([&](db::sqlite::Connection& connection) { return db::practice::remove(connection, id); });
    if (!removed)
        return std::unexpected(practice_failed(what, database_not_open));
    if (!*removed)
        return std::unexpected(practice_failed(what, removed->error().text()));
    return nullptr;
}

Result restore_practice_hand(const json::Value& args, const Context& context) {
    constexpr std::string_view what = "Could not put the practice hand back";
    const db::practice::PracticeHand hand = TRY(arg(args, context, "hand", db::practice::read_hand));
    auto database = TRY(context.state<db::Database>(practice_database));
    if (auto fault = db::practice::check(hand.spot))
        return std::unexpected(practice_failed(what, *fault));
    auto restored =
        database->with([&](db::sqlite::Connection& connection) { return db::practice::restore(connection, hand); });
    if (!restored)
        return std::unexpected(practice_failed(what, database_not_open));
    if (!*restored)
        return std::unexpected(practice_failed(what, restored->error()));
    return nullptr;
}

Result clear_practice_hands(const json::Value&, const Context& context) {
    constexpr std::string_view what = "Could not clear the practice hands";
    auto database = TRY(context.state<db::Database>(practice_database));
    auto cleared = database->with([](db::sqlite::Connection& connection) { return db::practice::clear(connection); });
    if (!cleared)
        return std::unexpected(practice_failed(what, database_not_open));
    if (!*cleared)
        return std::unexpected(practice_failed(what, cleared->error().text()));
    return nullptr;
}

}  // namespace

void add_practice_commands(CommandTable& table) {
    table.add("practice_hands", Mode::async, practice_hands);
    table.add("save_practice_hand", Mode::async, save_practice_hand);
    table.add("rename_practice_hand", Mode::async, rename_practice_hand);
    table.add("delete_practice_hand", Mode::async, delete_practice_hand);
    table.add("restore_practice_hand", Mode::async, restore_practice_hand);
    table.add("clear_practice_hands", Mode::async, clear_practice_hands);
}

}  // namespace app
