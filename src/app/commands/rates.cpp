#include "app/commands/all.hpp"

#include "app/args.hpp"
#include "db/database.hpp"
#include "db/queries/money_played.hpp"
#include "rates/exchange_rates.hpp"
#include "settings/settings_store.hpp"
#include "support/failed.hpp"

namespace app {

namespace {

constexpr std::string_view rates_commands_log_target = "rates";

// "shown_rate" {id, site?}: the factor of one hand's money into the shown
// currency, or null when money is shown as played.
Result shown_rate(const json::Value& args, const Context& context) {
    constexpr std::string_view what = "Could not read the hand's exchange rate";
    const std::uint64_t id = TRY(arg(args, context, "id", json::as_u64));
    const auto site = TRY(optional_arg(args, context, "site", sites::read_site));
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    const settings::Settings snapshot = store->get();
    auto rates = context.shared_state().get<rates::ExchangeRates>();
    auto conversion = rates ? rates->conversion(snapshot) : std::nullopt;
    if (!conversion)
        return nullptr;
    auto database = TRY(context.state<db::Database>("database"));
    auto found = database->read([&](db::sqlite::Connection& connection) {
        return db::queries::shown_rate(connection, site, id, *conversion);
    });
    if (!found)
        return std::unexpected(support::failed(what, "the database is not open", rates_commands_log_target));
    if (!*found)
        return std::unexpected(support::failed(what, found->error().text(), rates_commands_log_target));
    if (!**found)
        return nullptr;
    json::Writer out;
    db::queries::write_shown_rate(out, ***found);
    return Answer::json_text(out.take());
}

}  // namespace

void add_rates_commands(CommandTable& table) {
    table.add("shown_rate", Mode::async, shown_rate);
}

}  // namespace app
