/*
 * Takes the current settings from the store, asks the site lookups which clients run and writes
 * their keys as one array, empty when none runs.
 */
#include "app/poker_client_commands.hpp"

#include "app/machine_lookups.hpp"
#include "settings/settings_store.hpp"
#include "support/try.hpp"

namespace app {

namespace {

Result poker_clients_running(const json::Value&, const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    json::Writer out;
    out.begin_array();
    // The list is returned by value, so it outlives the temporary lookups pointer.
    for (sites::SiteId site : site_lookups(context.shared_state())->running_now(store->get()))
        sites::write_site(out, site);
    out.end_array();
    return Answer::json_text(out.take());
}

}  // namespace

void add_poker_client_commands(CommandTable& table) {
    table.add("poker_clients_running", Mode::async, poker_clients_running);
}

}  // namespace app
