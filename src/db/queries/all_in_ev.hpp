// The stored side of the all-in EV: the user's all-in hands that still wait
// for their EV, handed to the front-end that works it out, and the EVs it
// sends back. Both run on the database's read-write connection under its
// lock, because reading the pending hands may also settle the ones whose
// stored text no longer parses.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "db/sqlite.hpp"
#include "hands/hand.hpp"
#include "sites/site_id.hpp"

namespace db::queries {

// One hand's EV, in the unit of its net. Without a site, every hand of that
// number takes it.
struct AllInWorth {
    std::uint64_t id = 0;
    double ev = 0;
    std::optional<sites::SiteId> site;
};

// Up to `limit` pending hands, parsed, newest first. A hand whose text no
// longer parses is logged and kept at its net, so it is never pending again.
std::expected<std::vector<::hands::Hand>, sqlite::Error> all_ins_pending(sqlite::Connection& connection,
                                                                          std::uint32_t limit);

// Stores each EV on its hand, when that hand has an all-in and is no
// Winamax hand, all in one transaction (the caller's when one is open) with
// the pre-summed results moved once for the whole list; a failure keeps
// none of them.
std::expected<void, sqlite::Error> keep_all_in_ev(sqlite::Connection& connection, std::span<const AllInWorth> worth);

// Keeps the EVs unless a client that bans equity is open; the command's
// failure text otherwise (sites::equity_banned_text when banned).
std::expected<void, std::string> keep_all_in_ev_unless(sqlite::Connection& connection,
                                                       std::span<const AllInWorth> worth, bool banned);

}  // namespace db::queries
