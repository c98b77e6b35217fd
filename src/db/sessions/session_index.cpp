// Grouping every hand in memory for a rebuild. Cash sessions of one site and
// money sit in a map ordered by start; a hand looks only at the nearest
// session on each side of its time, joins whichever lies within the gap,
// and bridges the two into one when both do, so hands may come in any order.
#include <functional>

#include "db/columns/hand_row.hpp"
#include "db/sessions/session.hpp"

namespace db::sessions {

std::size_t Index::KeyHash::operator()(const CashKey& key) const {
    std::size_t money = key.currency ? static_cast<std::size_t>(*key.currency) + 1 : 0;
    return std::hash<std::string>{}(key.site) * 31 + money;
}

std::size_t Index::KeyHash::operator()(const TournamentKey& key) const {
    return std::hash<std::string>{}(key.site) * 31 + std::hash<std::uint64_t>{}(key.id);
}

void Index::place(std::string_view site, const columns::HandRow& hand, std::int64_t rowid) {
    if (hand.tournament) {
        TournamentKey key{std::string(site), hand.tournament->id};
        auto found = tournaments_.find(key);
        if (found == tournaments_.end())
            found = tournaments_.emplace(std::move(key), Session::of(site, hand)).first;
        else
            found->second.add(hand);
        found->second.hand_rowids.push_back(rowid);
        return;
    }

    auto& sessions = cash_[CashKey{std::string(site), hand.currency}];
    const std::int64_t t = hand.played_at_ms;
    auto after = sessions.upper_bound(t);
    auto before = after == sessions.begin() ? sessions.end() : std::prev(after);
    const bool before_fits = before != sessions.end() && t <= before->second.ended_ms + GAP_MS;
    const bool after_fits = after != sessions.end() && t >= after->second.started_ms - GAP_MS;

    Session session;
    if (before_fits && after_fits) {
        session = std::move(sessions.extract(before).mapped());
        session.absorb(std::move(sessions.extract(after).mapped()));
        session.add(hand);
    } else if (before_fits) {
        session = std::move(sessions.extract(before).mapped());
        session.add(hand);
    } else if (after_fits) {
        session = std::move(sessions.extract(after).mapped());
        session.add(hand);
    } else {
        session = Session::of(site, hand);
    }
    session.hand_rowids.push_back(rowid);
    const std::int64_t start = session.started_ms;
    sessions.insert_or_assign(start, std::move(session));
}

std::vector<Session> Index::into_sessions() && {
    std::vector<Session> out;
    for (auto& [key, sessions] : cash_)
        for (auto& [start, session] : sessions)
            out.push_back(std::move(session));
    for (auto& [key, session] : tournaments_)
        out.push_back(std::move(session));
    return out;
}

}  // namespace db::sessions
