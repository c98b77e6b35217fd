/*
 * Trims a typed screen name before testing it, and answers which names count on a site from copies
 * made at construction, so later settings changes need a new Accounts.
 */
#include "settings/accounts.hpp"

#include <algorithm>

#include "text/text.hpp"

namespace settings {

namespace {

bool is_control(char32_t c) {
    return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
}

bool holds_control(std::string_view name) {
    std::size_t position = 0;
    while (position < name.size()) {
        // When no scalar can be read the loop moves on one byte itself, so invalid text is passed
        // over here rather than refused.
        auto c = text::next_scalar(name, position);
        if (!c)
            ++position;
        else if (is_control(*c))
            return true;
    }
    return false;
}

}  // namespace

std::expected<std::string, std::string> clean_screen_name(std::string_view typed) {
    std::string_view name = text::trim(typed);
    if (name.empty())
        return std::unexpected("A screen name cannot be empty");
    if (text::count_scalars(name) > longest_screen_name)
        return std::unexpected("That is too long for a screen name");
    if (holds_control(name))
        return std::unexpected("A screen name cannot hold line breaks or tabs");
    return std::string(name);
}

Accounts::Accounts(const Settings& settings)
    : screen_names_(settings.screen_names), account_sites_(settings.account_sites) {}

std::vector<std::string> Accounts::on(sites::SiteId site) const {
    std::vector<std::string> names;
    for (const std::string& name : screen_names_) {
        auto entry = account_sites_.find(name);
        // A name without an entry counts everywhere, while an entry with an empty list matches no
        // site, so that name is left out on each of them.
        if (entry == account_sites_.end() || std::ranges::find(entry->second, site) != entry->second.end())
            names.push_back(name);
    }
    return names;
}

}  // namespace settings
