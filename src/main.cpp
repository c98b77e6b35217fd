// Entry point: the first argument alone decides between the table simulator
// and the desktop application, whose run() takes over and never returns.
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/entry.hpp"
#include "app/run.hpp"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    app::Entry entry = app::read_entry(args);
    if (entry.table_sim) {
        std::fputs("tarsk-hud: the table simulator is not in this build\n", stderr);
        return 2;
    }
    app::run(entry);
}
