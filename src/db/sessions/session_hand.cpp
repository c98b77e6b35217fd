// How one hand starts a session or joins one.
#include "db/columns/hand_row.hpp"
#include "db/sessions/session.hpp"
#include "db/sessions/session_lists.hpp"

namespace db::sessions {

// The opening hand goes through add like later ones, so counts, sums and lists start empty here
// and are filled in one place.
Session Session::of(std::string_view site, const columns::HandRow& hand) {
    Session session;
    session.site = std::string(site);
    if (hand.tournament) {
        session.format = stats::GameFormat::tournament;
        session.tournament_id = hand.tournament->id;
        session.tournament = TournamentFacts{hand.tournament->buyIn, hand.tournament->buyInCents,
                                             hand.tournament->currency, hand.tournament->level, hand.played_at_ms};
    } else {
        session.currency = hand.currency;
    }
    // Both ends must hold the hand's time before add takes the minimum and maximum with them: left
    // at 0, a first hand at 5000 would give a session from 0 to 5000.
    session.started_ms = hand.played_at_ms;
    session.ended_ms = hand.played_at_ms;
    session.add(hand);
    return session;
}

// Checks neither site, money nor gap: the caller has already chosen the session. Noting the row id
// is left to the caller too, as Index::place does with hand_rowids.
void Session::add(const columns::HandRow& hand) {
    const std::int64_t t = hand.played_at_ms;
    started_ms = std::min(started_ms, t);
    ended_ms = std::max(ended_ms, t);
    hands += 1;
    add_table(*this, hand.table);
    if (!hand.is_tournament) {
        append_stakes(*this, {hand.small_blind, hand.big_blind});
        sort_stakes(*this);
    }
    add_table_size(*this, hand.max_seats);
    if (hand.hero) {
        net += hand.hero->net;
        net_bb += hand.hero->net_bb;
        bounties += hand.hero->bounties;
        if (hand.hero->finish) {
            finishes.push_back({t, hand.hero->finish->place, hand.hero->finish->prize});
            sort_finishes(*this);
        }
    }
    // A later hand (or one at the same time) gives the tournament's level; an
    // older one leaves it.
    if (hand.tournament && tournament && t >= tournament->level_ms) {
        tournament->level = hand.tournament->level;
        tournament->level_ms = t;
    }
}

}  // namespace db::sessions
