// The user's own screen names: the cleaning rule for a typed name and the
// view that says which names are the user's on a site. Pure functions and a
// plain value, safe from any thread.
#pragma once

#include <array>
#include <expected>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.hpp"

namespace settings {

// The longest screen name, in Unicode characters.
inline constexpr std::size_t longest_screen_name = 64;

// Where a name without its own list of sites is narrowed from, and where
// names are looked for when no site is given. GGPoker is not among them.
inline constexpr std::array<sites::SiteId, 3> account_sites = {sites::SiteId::pokerstars, sites::SiteId::winamax,
                                                              sites::SiteId::partypoker};

// The typed name stripped of white space at both ends, or the refusal: empty,
// longer than 64 characters, or holding a control character.
std::expected<std::string, std::string> clean_screen_name(std::string_view typed);

// The user's screen names with the sites each counts on.
class Accounts {
public:
    explicit Accounts(const Settings& settings);

    // The names that are the user's on the site, in the order they were
    // added: a name without a list of sites counts on every site.
    std::vector<std::string> on(sites::SiteId site) const;

private:
    std::vector<std::string> screen_names_;
    std::map<std::string, std::vector<sites::SiteId>> account_sites_;
};

}  // namespace settings
