#include "app/declare.hpp"

#include <cstdio>
#include <cstdlib>

namespace app::declare_detail {

void add_declared(CommandTable& table, Command command) {
    const std::string name = command.name;
    if (!table.add(std::move(command))) {
        // Two declarations of one name: the second would never run.
        std::fprintf(stderr, "The command %s is declared twice\n", name.c_str());
        std::abort();
    }
}

}  // namespace app::declare_detail
