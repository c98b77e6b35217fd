// Merging two sessions and keeping a session's lists in their orders.
#include <algorithm>

#include "db/sessions/session.hpp"
#include "db/sessions/session_lists.hpp"

namespace db::sessions {

// Counts and sums are added, so the two sessions must not share a hand. The id, site, money and
// tournament facts of the other session are dropped. It is taken by value because its table names
// are moved out.
void Session::absorb(Session other) {
    started_ms = std::min(started_ms, other.started_ms);
    ended_ms = std::max(ended_ms, other.ended_ms);
    hands += other.hands;
    net += other.net;
    net_bb += other.net_bb;
    bounties += other.bounties;
    for (std::string& table : other.tables)
        add_table(*this, std::move(table));
    for (const Stakes& pair : other.stakes)
        append_stakes(*this, pair);
    sort_stakes(*this);
    for (std::uint8_t size : other.max_seats)
        add_table_size(*this, size);
    // Appended behind this session's own, so that the stable sort leaves this session's finishes
    // first at equal times.
    finishes.insert(finishes.end(), other.finishes.begin(), other.finishes.end());
    sort_finishes(*this);
    hand_rowids.insert(hand_rowids.end(), other.hand_rowids.begin(), other.hand_rowids.end());
}

void add_table(Session& session, std::string table) {
    if (std::ranges::find(session.tables, table) == session.tables.end())
        session.tables.push_back(std::move(table));
}

// Leaves the order alone; callers run sort_stakes once after the last pair.
void append_stakes(Session& session, const Stakes& stakes) {
    if (std::ranges::find(session.stakes, stakes) == session.stakes.end())
        session.stakes.push_back(stakes);
}

void sort_stakes(Session& session) {
    // Being stable, it turns 1/2, 2/5, 1/5 into 2/5, 1/5, 1/2: the two pairs with the same big
    // blind stay in the order they had.
    std::ranges::stable_sort(session.stakes, std::greater<>{}, &Stakes::big_blind);
}

void add_table_size(Session& session, std::uint8_t size) {
    if (std::ranges::find(session.max_seats, size) == session.max_seats.end())
        session.max_seats.push_back(size);
    std::ranges::sort(session.max_seats, std::greater<>{});
}

void sort_finishes(Session& session) {
    std::ranges::stable_sort(session.finishes, {}, &Finish::ms);
}

}  // namespace db::sessions
