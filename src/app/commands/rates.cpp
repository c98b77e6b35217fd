/*
 * Answers, for one hand, the factor that turns its money into the currency being shown. The
 * conversion is taken from a snapshot of the settings first, and the database is asked for the
 * hand's rate only when there is a conversion to apply. Having none is a success with an empty
 * answer, while a database that cannot be read gives an error in words.
 */
#include "app/commands/all.hpp"

#include "app/commands/shared_codecs.hpp"
#include "app/declare.hpp"
#include "app/record_codec.hpp"
#include "db/database.hpp"
#include "db/queries/money_played.hpp"
#include "rates/exchange_rates.hpp"
#include "settings/settings_store.hpp"
#include "support/failed.hpp"

namespace app {

constexpr auto json_record(std::type_identity<db::queries::ShownRate>, RecordTag) {
    using db::queries::ShownRate;
    return record("ShownRate", field("currency", &ShownRate::currency), field("rate", &ShownRate::rate));
}

namespace {

constexpr std::string_view rates_commands_log_target = "rates";

struct ShownRateArgs {
    std::uint64_t id = 0;
    std::optional<sites::SiteId> site;
};

// The factor of one hand's money into the shown currency, or nothing when
// money is shown as played.
std::expected<std::optional<db::queries::ShownRate>, std::string> shown_rate(const ShownRateArgs& args,
                                                                             const Context& context) {
    constexpr std::string_view what = "Could not read the hand's exchange rate";
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    const settings::Settings snapshot = store->get();
    auto rates = context.shared_state().get<rates::ExchangeRates>();
    auto conversion = rates ? rates->conversion(snapshot) : std::nullopt;
    // Tested before the database is fetched, so a page that shows money as played gets its empty
    // answer even when no database is available.
    if (!conversion)
        return std::nullopt;
    auto database = TRY(context.state<db::Database>("database"));
    auto found = database->read([&](db::sqlite::Connection& connection) {
        return db::queries::shown_rate(connection, args.site, args.id, *conversion);
    });
    // Two layers can fail: the outer is empty when the database is not open, and the inner holds
    // the query's own error. The value inside is optional too, hence the double dereference at the
    // end.
    if (!found)
        return std::unexpected(support::failed(what, "the database is not open", rates_commands_log_target));
    if (!*found)
        return std::unexpected(support::failed(what, found->error().text(), rates_commands_log_target));
    return **found;
}

}  // namespace

void add_rates_commands(CommandTable& table) {
    declare(table, {"shown_rate", Mode::async, WindowKind::main | WindowKind::replay},
            arguments(field("id", &ShownRateArgs::id), field("site", &ShownRateArgs::site)), shown_rate);
}

}  // namespace app
