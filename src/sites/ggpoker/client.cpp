/*
 * Accepts a folder as the client on either of two grounds: its own name looks like the app's, or
 * it holds a matching program. check_client hands that test to check_app, which words the refusal.
 */
#include "sites/ggpoker/client.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "sites/client_apps.hpp"
#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"
#include "sites/wine/program.hpp"
#include "text/text.hpp"

namespace sites::ggpoker {

namespace {

constexpr std::array<std::string_view, 4> name_beginnings = {"ggpoker", "ggpcom", "natural8", "pokerok"};

}  // namespace

bool is_client(const std::filesystem::path& path) {
    std::string name = text::lower(name_text(path));
    bool named = std::ranges::any_of(name_beginnings, [&](std::string_view beginning) {
        return name.starts_with(beginning);
    });
    // "Natural8 Poker.app" is compared as "natural8 poker.app" and passes here if it is a folder;
    // a folder without the ".app" ending still gets the program test below.
    if (named && name.ends_with(".app") && is_folder(path))
        return true;
    // A client installed in a Wine prefix: the folder that holds its program.
    return is_folder(path) && wine::holds_program_named(path, {"ggpoker", "ggnet", "ggpcom", "natural8", "pokerok"});
}

std::optional<std::string> check_client(const std::filesystem::path& path) {
    return check_app(path, is_client, "That is not the GGPoker client: choose the folder it is installed in");
}

}  // namespace sites::ggpoker
