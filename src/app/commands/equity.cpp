#include <nlohmann/json.hpp>

#include "app/args.hpp"
#include "app/commands/all.hpp"
#include "app/machine_lookups.hpp"
#include "equity/count_pots.hpp"
#include "settings/settings_store.hpp"
#include "sites/equity_ban.hpp"
#include "support/try.hpp"

namespace app {

namespace {

std::expected<std::vector<std::string>, json::Error> read_card_texts(const json::Value& value) {
    if (!value.is_array())
        return std::unexpected(json::Error{"invalid type: " + json::describe(value) + ", expected a sequence"});
    std::vector<std::string> texts;
    for (const json::Value& element : value)
        texts.push_back(TRY(json::as_string(element)));
    return texts;
}

std::expected<std::vector<std::vector<std::string>>, json::Error> read_holdings(const json::Value& value) {
    if (!value.is_array())
        return std::unexpected(json::Error{"invalid type: " + json::describe(value) + ", expected a sequence"});
    std::vector<std::vector<std::string>> holdings;
    for (const json::Value& hand : value)
        holdings.push_back(TRY(read_card_texts(hand)));
    return holdings;
}

std::expected<std::vector<std::vector<std::uint64_t>>, json::Error> read_pots(const json::Value& value) {
    if (!value.is_array())
        return std::unexpected(json::Error{"invalid type: " + json::describe(value) + ", expected a sequence"});
    std::vector<std::vector<std::uint64_t>> pots;
    for (const json::Value& pot : value) {
        if (!pot.is_array())
            return std::unexpected(json::Error{"invalid type: " + json::describe(pot) + ", expected a sequence"});
        std::vector<std::uint64_t>& entries = pots.emplace_back();
        for (const json::Value& position : pot)
            entries.push_back(TRY(json::as_u64(position)));
    }
    return pots;
}

// Refused while a client whose site bans equity tools runs, once the
// arguments have been read (arguments that do not read are refused first);
// the engine's own refusals go back unchanged and unlogged, since they answer
// what the page asked rather than a fault.
Result count_pots(const json::Value& args, const Context& context) {
    auto holdings = TRY(arg(args, context, "holdings", read_holdings));
    auto board = TRY(arg(args, context, "board", read_card_texts));
    auto pots = TRY(arg(args, context, "pots", read_pots));
    if (TRY(equity_banned_now(context)))
        return std::unexpected(std::string(sites::equity_banned_text));
    auto shares = TRY(equity::count_pots(holdings, board, pots));
    json::Writer out;
    out.begin_array();
    for (const std::vector<double>& pot : shares) {
        out.begin_array();
        for (double share : pot)
            out.value(share);
        out.end_array();
    }
    out.end_array();
    return Answer::json_text(out.take());
}

}  // namespace

std::expected<bool, std::string> equity_banned_now(const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    return sites::bans_equity(site_lookups(context.shared_state())->running_now(store->get()));
}

void add_equity_commands(CommandTable& table) {
    table.add("count_pots", Mode::async, count_pots);
}

}  // namespace app
