/*
 * Registers the commands that list, save, rename, delete, restore and clear practice hands, and
 * carries each call to db::practice. The handlers share one shape: fetch the Database from the
 * context, run one db::practice call inside Database::with, then unwrap two layers, the outer one
 * empty when the database is not open and the inner one holding the store's own failure. Failures
 * leave as one sentence built by support::failed. Saving and restoring check the spot first, so a
 * faulty one does not reach the store.
 */
#include "app/commands/all.hpp"
#include "app/declare.hpp"
#include "db/database.hpp"
#include "db/practice/store.hpp"
#include "support/failed.hpp"
#include "support/try.hpp"

namespace app {

namespace {

constexpr std::string_view practice_target = "practice";
// The key under which context.state looks the Database up. It has to match the key used at
// registration, or the handlers below stop at their TRY.
constexpr std::string_view practice_database = "database";
constexpr std::string_view database_not_open = "the database is not open";

std::string practice_failed(std::string_view what, std::string_view cause) {
    return support::failed(what, cause, practice_target);
}

using db::practice::PracticeHand;
using db::practice::PracticeSpot;

}  // namespace

// Practice hands travel in their stored form.
struct PracticeHandForm {
    // Wrapped in a type because a std::string_view cannot itself be a template argument, while
    // StoredFormCodec takes its parameters at compile time.
    static constexpr std::string_view name = "PracticeHand";
};
struct PracticeSpotForm {
    static constexpr std::string_view name = "PracticeSpot";
};
// Both specialisations have to stand at app scope, outside the unnamed namespace, and ahead of
// add_practice_commands, whose declare calls use these types as arguments and answers.
template <>
struct Codec<PracticeHand>
    : StoredFormCodec<PracticeHand, db::practice::read_hand, db::practice::write_hand, PracticeHandForm> {};
template <>
struct Codec<PracticeSpot>
    : StoredFormCodec<PracticeSpot, db::practice::read_spot, db::practice::write_spot, PracticeSpotForm> {};

namespace {

// Unlike the other handlers here, this one answers an empty list when the database is not open, so
// a caller cannot tell that case from having no hands.
std::expected<std::vector<PracticeHand>, std::string> practice_hands(const Context& context) {
    auto database = TRY(context.state<db::Database>(practice_database));
    auto hands = database->with([](db::sqlite::Connection& connection) { return db::practice::list(connection); });
    if (!hands)
        return std::vector<PracticeHand>();
    if (!*hands)
        return std::unexpected(practice_failed("Could not read the practice hands", hands->error().text()));
    // The first star opens the outer layer, the second the store's result. Both are lvalues, so
    // without the move the whole vector would be copied.
    return std::move(**hands);
}

struct SavePracticeArgs {
    std::string name;
    PracticeSpot spot;
};

// Answers the hand as db::practice::save gives it back, not the arguments, so the caller gets what
// the store made of them.
std::expected<PracticeHand, std::string> save_practice_hand(const SavePracticeArgs& args, const Context& context) {
    constexpr std::string_view what = "Could not save the practice hand";
    const std::string& name = args.name;
    const PracticeSpot& spot = args.spot;
    auto database = TRY(context.state<db::Database>(practice_database));
    // Checked before the connection is used: a faulty spot is reported with its own cause even
    // when the database is also not open.
    if (auto fault = db::practice::check(spot))
        return std::unexpected(practice_failed(what, *fault));
    auto saved = database->with(
        [&](db::sqlite::Connection& connection) { return db::practice::save(connection, name, spot); });
    if (!saved)
        return std::unexpected(practice_failed(what, database_not_open));
    if (!*saved)
        return std::unexpected(practice_failed(what, saved->error().text()));
    return std::move(**saved);
}

struct RenamePracticeArgs {
    std::int64_t id = 0;
    std::string name;
};

// Success has two forms: a hand, or an empty optional passed through from db::practice::rename.
// The empty one is not an error here, so callers have to test for it.
std::expected<std::optional<PracticeHand>, std::string> rename_practice_hand(const RenamePracticeArgs& args,
                                                                             const Context& context) {
    constexpr std::string_view what = "Could not rename the practice hand";
    const std::int64_t id = args.id;
    const std::string& name = args.name;
    auto database = TRY(context.state<db::Database>(practice_database));
    auto renamed = database->with(
        [&](db::sqlite::Connection& connection) { return db::practice::rename(connection, id, name); });
    if (!renamed)
        return std::unexpected(practice_failed(what, database_not_open));
    if (!*renamed)
        return std::unexpected(practice_failed(what, renamed->error().text()));
    return std::move(**renamed);
}

struct PracticeIdArgs {
    std::int64_t id = 0;
};

// Only failure is reported back. Whatever db::practice::remove answers on success is dropped, so
// the caller learns nothing more than that the call went through.
std::expected<void, std::string> delete_practice_hand(const PracticeIdArgs& args, const Context& context) {
    constexpr std::string_view what = "Could not delete the practice hand";
    const std::int64_t id = args.id;
    auto database = TRY(context.state<db::Database>(practice_database));
    auto removed =
        database->with([&](db::sqlite::Connection& connection) { return db::practice::remove(connection, id); });
    if (!removed)
        return std::unexpected(practice_failed(what, database_not_open));
    if (!*removed)
        return std::unexpected(practice_failed(what, removed->error().text()));
    return {};
}

// Carries a whole PracticeHand rather than an id, so a hand can be put back from the caller's copy
// after its row is gone.
struct RestorePracticeArgs {
    PracticeHand hand;
};

std::expected<void, std::string> restore_practice_hand(const RestorePracticeArgs& args, const Context& context) {
    constexpr std::string_view what = "Could not put the practice hand back";
    const PracticeHand& hand = args.hand;
    auto database = TRY(context.state<db::Database>(practice_database));
    // The hand comes from the caller, not from the store, so its spot passes the same check as a
    // newly saved one.
    if (auto fault = db::practice::check(hand.spot))
        return std::unexpected(practice_failed(what, *fault));
    auto restored =
        database->with([&](db::sqlite::Connection& connection) { return db::practice::restore(connection, hand); });
    if (!restored)
        return std::unexpected(practice_failed(what, database_not_open));
    // The error of restore is handed over directly, without the text() call the other store errors
    // need, because its type differs from theirs.
    if (!*restored)
        return std::unexpected(practice_failed(what, restored->error()));
    return {};
}

std::expected<void, std::string> clear_practice_hands(const Context& context) {
    constexpr std::string_view what = "Could not clear the practice hands";
    auto database = TRY(context.state<db::Database>(practice_database));
    auto cleared = database->with([](db::sqlite::Connection& connection) { return db::practice::clear(connection); });
    if (!cleared)
        return std::unexpected(practice_failed(what, database_not_open));
    if (!*cleared)
        return std::unexpected(practice_failed(what, cleared->error().text()));
    return {};
}

}  // namespace

// Each field ties an argument name to a struct member, and that name is what callers send, so
// renaming the string breaks them while renaming the member does not. Handlers that take only a
// Context are declared without arguments.
void add_practice_commands(CommandTable& table) {
    declare(table, {"practice_hands", Mode::async, WindowKind::main}, practice_hands);
    declare(table, {"save_practice_hand", Mode::async, WindowKind::main},
            arguments(field("name", &SavePracticeArgs::name), field("spot", &SavePracticeArgs::spot)),
            save_practice_hand);
    declare(table, {"rename_practice_hand", Mode::async, WindowKind::main},
            arguments(field("id", &RenamePracticeArgs::id), field("name", &RenamePracticeArgs::name)),
            rename_practice_hand);
    declare(table, {"delete_practice_hand", Mode::async, WindowKind::main},
            arguments(field("id", &PracticeIdArgs::id)), delete_practice_hand);
    declare(table, {"restore_practice_hand", Mode::async, WindowKind::main},
            arguments(field("hand", &RestorePracticeArgs::hand)), restore_practice_hand);
    declare(table, {"clear_practice_hands", Mode::async, WindowKind::main}, clear_practice_hands);
}

}  // namespace app
