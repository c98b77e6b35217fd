// Entry point: the first argument alone decides between the table simulator
// and the desktop application; neither returns.
#include <string_view>
#include <vector>

#include "app/entry.hpp"
#include "app/run.hpp"
#include "table_sim/main.hpp"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    app::Entry entry = app::read_entry(args);
    if (entry.table_sim)
        table_sim::main(entry.simulator_args);
    app::run(entry);
}
