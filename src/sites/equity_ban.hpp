// Which running poker clients forbid equity tools: every site's but
// PokerStars'. While one runs, pot equity and all-in EV are refused with one
// message. Pure function and constant, safe from any thread.
#pragma once

#include <span>
#include <string_view>

#include "sites/site_id.hpp"

namespace sites {

inline constexpr std::string_view equity_banned_text = "No equity while Winamax, Party Poker or GGPoker is open";

// Whether a site among those whose client runs bans equity tools (a running
// PokerStars client alone does not).
bool bans_equity(std::span<const SiteId> running);

}  // namespace sites
