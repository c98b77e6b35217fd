/*
 * Refuses a path that is not a folder, has no parent, or is the home folder or one of its
 * ancestors, and gives the user the reason as text.
 */
#include "sites/pokerstars/folder_check.hpp"

#include <algorithm>
#include <span>

#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"

namespace sites::pokerstars {

namespace {

// Whether `inner`'s components begin with all of `outer`'s.
bool lies_in(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    auto inner_components = components_of(inner);
    auto outer_components = components_of(outer);
    // The size test must come first, because first() may not ask for more components than there
    // are. Comparing whole components keeps /home/al from counting as an ancestor of /home/alan.
    return outer_components.size() <= inner_components.size() &&
           std::ranges::equal(outer_components, std::span(inner_components).first(outer_components.size()));
}

}  // namespace

std::optional<std::string> check_hand_history_folder(const std::filesystem::path& folder,
                                                     const std::optional<std::filesystem::path>& home) {
    if (!is_folder(folder))
        return "That is not a folder";
    // The home folder is the inner path here. With home /home/u, both /home and /home/u are
    // refused, while /home/u/hands passes.
    if (!parent_of(folder) || (home && lies_in(*home, folder)))
        return "That folder holds far more than hand histories: choose the one the client saves them into";
    return std::nullopt;
}

}  // namespace sites::pokerstars
