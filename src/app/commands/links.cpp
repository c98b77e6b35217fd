/*
 * Opens one of two fixed web pages in answer to a command from the main window. Both commands take
 * no arguments and go through open_address, which finds the shared opener and turns its error into
 * the command's failure.
 */
#include "app/commands/all.hpp"

#include <string>

#include "app/config.hpp"
#include "app/declare.hpp"
#include "app/opener.hpp"
#include "support/failed.hpp"
#include "support/try.hpp"

namespace app {

namespace {

constexpr std::string_view open_website_failed = "Could not open the website";

// The addresses are the build's own: the page cannot choose what is opened.
std::expected<void, std::string> open_address(const Context& context, const std::string& address) {
    auto opener = TRY(context.state<Opener>("opener"));
    if (auto opened = opener->open(address); !opened)
        return std::unexpected(support::failed(open_website_failed, opened.error()));
    return {};
}

std::expected<void, std::string> open_poker_sites_page(const Context& context) {
    return open_address(context, std::string(maker_website_origin) + std::string(poker_sites_path));
}

// The slash is added here because the constant holds only the origin, whereas the other command
// appends a path constant to its origin.
std::expected<void, std::string> open_laliga_blocks(const Context& context) {
    return open_address(context, std::string(laliga_blocks_origin) + "/");
}

}  // namespace

void add_link_commands(CommandTable& table) {
    declare(table, {"open_poker_sites_page", Mode::sync, WindowKind::main}, open_poker_sites_page);
    declare(table, {"open_laliga_blocks", Mode::sync, WindowKind::main}, open_laliga_blocks);
}

}  // namespace app
