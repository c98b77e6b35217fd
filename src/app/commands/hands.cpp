/*
 * Looks up stored hands, their texts, mucked cards and shown hands for the pages. The commands
 * that work by hand or player share one route: hand_services fetches the shared objects, then
 * database_then_library asks the database and falls back on the in-memory library only while the
 * database is not open. Each command supplies one lambda for either source, and both must give the
 * same type. Only session_hand_histories goes to the database directly, without a fallback.
 */
#include "app/commands/all.hpp"

#include <algorithm>
#include <limits>

#include "app/commands/shared_codecs.hpp"
#include "app/declare.hpp"
#include "app/hand_library.hpp"
#include "app/machine_lookups.hpp"
#include "db/database.hpp"
#include "db/hands/lookups.hpp"
#include "hands/hand_json.hpp"
#include "hands/library/is_own.hpp"
#include "hands/refusal_log.hpp"
#include "settings/accounts.hpp"
#include "settings/settings_store.hpp"
#include "support/failed.hpp"
#include "support/try.hpp"

namespace app {

namespace {

constexpr std::string_view hands_database_field = "database";
constexpr std::string_view could_not_read_hands = "Could not read the hands";
constexpr std::string_view could_not_read_sessions = "Could not read the sessions' hands";

// A hand is stored under its site and id: the site is optional in the calls,
// and without it the lookup answers for one fixed site of those sharing the id.
struct HandKey {
    // Unsigned, as the page sends it, while the database lookups take a signed id; stored_id
    // converts between the two.
    std::uint64_t id = 0;
    std::optional<sites::SiteId> site;
};

// What a hand command needs besides its arguments.
struct HandServices {
    // Shared ownership keeps these objects alive for as long as the command runs.
    std::shared_ptr<db::Database> database;
    std::shared_ptr<HandLibrary> library;
    std::shared_ptr<settings::SettingsStore> store;
};

std::expected<HandServices, std::string> hand_services(const Context& context) {
    HandServices services;
    // The first state that is missing ends the lookup with its error, so a HandServices that is
    // returned has all three set.
    services.database = TRY(context.state<db::Database>(hands_database_field));
    services.library = TRY(context.state<HandLibrary>("library"));
    services.store = TRY(context.state<settings::SettingsStore>("store"));
    return services;
}

// Database first: an open database's answer stands, even an empty one. Only
// when it is not open does the library answer, brought up to date under its
// lock. `stored` maps a connection to std::expected<T, StoreError>;
// `from_library` maps the library to T.
template <typename Stored, typename FromLibrary>
auto database_then_library(const Context& context, const HandServices& services, const settings::Settings& settings,
                           Stored&& stored, FromLibrary&& from_library) -> std::expected<decltype(from_library(
                                                                                             std::declval<const hands::library::Library&>())),
                                                                                         std::string> {
    // The outer layer is empty when the database is not open; the inner one is the lookup's result
    // or its StoreError. Only the first case goes on to the library: a failed query returns its
    // error, so a broken database is not hidden behind older or fewer hands.
    auto answer = services.database->with(stored);
    if (answer) {
        if (!*answer)
            return std::unexpected(support::failed(could_not_read_hands, answer->error().text(), hands::log_target));
        return std::move(**answer);
    }
    // The result type is taken from what `from_library` returns, so that lambda has to return
    // exactly T, and the database's value must convert to it.
    return current_library(*services.library, settings, *site_lookups(context.shared_state()),
                           std::forward<FromLibrary>(from_library));
}

// An id beyond the stored range names no stored hand.
std::optional<std::int64_t> stored_id(std::uint64_t id) {
    // 9223372036854775807 is the last id to pass. The next one, 9223372036854775808, gives
    // nothing; cast without this check it would become a negative number and could be looked up as
    // a different id.
    if (id > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return static_cast<std::int64_t>(id);
}

std::expected<std::optional<hands::Hand>, std::string> get_hand(const HandKey& key, const Context& context) {
    const HandServices services = TRY(hand_services(context));
    const settings::Settings settings = services.store->get();
    // Used by the library lambda alone: what the database returns is passed on without a check of
    // whose hand it is.
    const settings::Accounts accounts(settings);
    auto hand = TRY(database_then_library(
        context, services, settings,
        [&](db::sqlite::Connection& connection) -> std::expected<std::optional<hands::Hand>, db::hands::StoreError> {
            // An id out of range counts as an answer from the open database, "no such hand", so
            // the library is not asked either. The return type is written out because the two
            // returns have different types.
            const auto id = stored_id(key.id);
            if (!id)
                return std::optional<hands::Hand>();
            return db::hands::hand(connection, *id, key.site);
        },
        [&](const hands::library::Library& library) -> std::optional<hands::Hand> {
            // The first hand with the key, and only when it is the user's own.
            auto found = std::ranges::find_if(library.hands(), [&](const hands::Hand& hand) {
                // Without a site, the id alone decides: with the same id stored for two sites, the
                // one that comes first in the library is taken.
                return hand.id == key.id && (!key.site || hand.site == *key.site);
            });
            // The end test has to come first, since the second half dereferences `found`. When the
            // first match is not the user's own, no later one is tried.
            if (found == library.hands().end() ||
                !hands::library::is_dealt_to_one_of(*found, accounts.on(found->site)))
                return std::nullopt;
            return *found;
        }));
    return hand;
}

std::expected<std::optional<std::string>, std::string> get_hand_history(const HandKey& key, const Context& context) {
    const HandServices services = TRY(hand_services(context));
    const settings::Settings settings = services.store->get();
    auto text = TRY(database_then_library(
        context, services, settings,
        [&](db::sqlite::Connection& connection) -> std::expected<std::optional<std::string>, db::hands::StoreError> {
            const auto id = stored_id(key.id);
            // The same rule as in get_hand: an id that cannot be stored has no text, which is an
            // answer and not an error.
            if (!id)
                return std::optional<std::string>();
            return db::hands::hand_text(connection, *id, key.site);
        },
        // The folders' texts are the client's files: only stored texts are given out.
        [](const hands::library::Library&) { return std::optional<std::string>(); }));
    return text;
}

// While the database is not open the list is empty, just as it is for a hand with nothing mucked;
// the answer does not tell the two apart.
std::expected<std::vector<std::string>, std::string> get_mucked(const HandKey& key, const Context& context) {
    const HandServices services = TRY(hand_services(context));
    const settings::Settings settings = services.store->get();
    auto names = TRY(database_then_library(
        context, services, settings,
        [&](db::sqlite::Connection& connection) -> std::expected<std::vector<std::string>, db::hands::StoreError> {
            const auto id = stored_id(key.id);
            if (!id)
                return std::vector<std::string>();
            return db::hands::mucked(connection, *id, key.site);
        },
        [](const hands::library::Library&) { return std::vector<std::string>(); }));
    return names;
}

struct ShownHandsArgs {
    sites::SiteId site{};
    std::string player;
};

std::expected<std::vector<hands::Hand>, std::string> get_shown_hands(const ShownHandsArgs& args,
                                                                     const Context& context) {
    const sites::SiteId site = args.site;
    const std::string& player = args.player;
    const HandServices services = TRY(hand_services(context));
    const settings::Settings settings = services.store->get();
    const settings::Accounts accounts(settings);
    auto shown = TRY(database_then_library(
        context, services, settings,
        [&](db::sqlite::Connection& connection) {
            // The limit goes into the query, so the database need not load more hands than will be
            // returned.
            return db::hands::shown_by(connection, site, player, hands::library::most_shown_hands);
        },
        [&](const hands::library::Library& library) { return library.shown_by(site, player, accounts.on(site)); }));
    // The library's shown_by takes no limit, so its answer is cut here. The hands at the front are
    // kept, which makes the order it returns them in decide which ones the page sees.
    if (shown.size() > hands::library::most_shown_hands)
        shown.resize(hands::library::most_shown_hands);
    return shown;
}

struct SessionTextsArgs {
    std::vector<std::int64_t> sessions;
};

std::expected<std::string, std::string> session_hand_histories(const SessionTextsArgs& args, const Context& context) {
    const std::vector<std::int64_t>& sessions = args.sessions;
    // Takes only the database and does without hand_services, as neither settings nor library play
    // a part.
    auto database = TRY(context.state<db::Database>(hands_database_field));
    auto text = database->read(
        [&](db::sqlite::Connection& connection) { return db::hands::sessions_text(connection, sessions); });
    // An error here, where the commands above would turn to the library: session ids are looked up
    // in the database alone, and an empty text could pass for sessions without hands.
    if (!text)
        return std::unexpected(support::failed(could_not_read_sessions, "the database is not open", hands::log_target));
    if (!*text)
        return std::unexpected(support::failed(could_not_read_sessions, text->error().text(), hands::log_target));
    return std::move(**text);
}

}  // namespace

void add_hand_commands(CommandTable& table) {
    // One description of the arguments serves the three commands that take a HandKey, so they read
    // `id` and `site` alike.
    const auto hand_key = arguments(field("id", &HandKey::id), field("site", &HandKey::site));
    declare(table, {"get_hand", Mode::async, WindowKind::main | WindowKind::replay}, hand_key, get_hand);
    // Offered to the replay window only, unlike the two commands beside it, which the main window
    // may call as well.
    declare(table, {"get_hand_history", Mode::async, WindowKind::replay}, hand_key, get_hand_history);
    declare(table, {"get_mucked", Mode::async, WindowKind::main | WindowKind::replay}, hand_key, get_mucked);
    declare(table, {"get_shown_hands", Mode::async, WindowKind::main | WindowKind::replay},
            arguments(field("site", &ShownHandsArgs::site), field("player", &ShownHandsArgs::player)),
            get_shown_hands);
    declare(table, {"session_hand_histories", Mode::async, WindowKind::main},
            arguments(field("sessions", &SessionTextsArgs::sessions)), session_hand_histories);
}

}  // namespace app
