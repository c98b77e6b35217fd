#include "app/commands/all.hpp"
#include "app/declare.hpp"
#include "app/machine_lookups.hpp"
#include "equity/count_pots.hpp"
#include "settings/settings_store.hpp"
#include "sites/equity_ban.hpp"
#include "support/try.hpp"

namespace app {

namespace {

struct CountPotsArgs {
    std::vector<std::vector<std::string>> holdings;
    std::vector<std::string> board;
    std::vector<std::vector<std::uint64_t>> pots;
};

// The arguments are read first, like any command's: a malformed call fails
// with its argument error even while a client whose site bans equity tools
// runs. Then the refusal; the engine's own refusals go back unchanged and
// unlogged, since they answer what the page asked rather than a fault.
std::expected<std::vector<std::vector<double>>, std::string> count_pots(const CountPotsArgs& args,
                                                                        const Context& context) {
    if (TRY(equity_banned_now(context)))
        return std::unexpected(std::string(sites::equity_banned_text));
    return equity::count_pots(args.holdings, args.board, args.pots);
}

}  // namespace

std::expected<bool, std::string> equity_banned_now(const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    return sites::bans_equity(site_lookups(context.shared_state())->running_now(store->get()));
}

void add_equity_commands(CommandTable& table) {
    declare(table, {"count_pots", Mode::async, WindowKind::main | WindowKind::replay},
            arguments(field("holdings", &CountPotsArgs::holdings), field("board", &CountPotsArgs::board),
                      field("pots", &CountPotsArgs::pots)),
            count_pots);
}

}  // namespace app
