/*
 * Sorts the arguments into an Entry: a leading simulator flag passes on everything after it,
 * otherwise the automation flag counts at any position.
 */
#include "app/entry.hpp"

#include <algorithm>

namespace app {

Entry read_entry(std::span<const std::string_view> args) {
    Entry entry;
    if (!args.empty() && args.front() == table_sim_flag) {
        entry.table_sim = true;
        entry.simulator_args.assign(args.begin() + 1, args.end());
        return entry;
    }
    entry.automation = std::ranges::find(args, automation_flag) != args.end();
    return entry;
}

}  // namespace app
