/*
 * Turns one game element and its session's general part into a ReadGame. collect fills a single
 * GameFacts step by step, and replay then consumes it. The session facts must come first, because
 * the money flag decides how later amounts are read, and the table size and nickname serve
 * read_players. Players must be read before rounds, since cards and actions are matched to players
 * by name. A step that fails returns a refusal placed at the element concerned, and TRY passes it
 * straight up to the caller.
 */
#include "hands/partypoker/game_reader.hpp"

#include <algorithm>
#include <utility>

#include "hands/cut.hpp"
#include "hands/partypoker/amounts.hpp"
#include "hands/partypoker/game_facts.hpp"
#include "hands/partypoker/refusal.hpp"
#include "hands/partypoker/refusals.hpp"
#include "hands/partypoker/times.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace hands::partypoker {

namespace {

// The trimmed text of a child the session's general part must have.
std::expected<std::string, ParseError> needed(std::string_view text, const Element& general, std::string_view child) {
    // child_text returns nothing only when the child is absent, so a child that is present but
    // empty passes here as an empty string and is left to the caller's own check.
    std::optional<std::string> found = child_text(general, child);
    if (!found)
        return refused(text, general.start, refusals::missing_in_session(child));
    return std::move(*found);
}

// The space at the end of the prefix makes the match stop at a whole word: "Holdem NL 1/2" passes,
// "Holdem NLX" does not.
bool is_no_limit_holdem(std::string_view game_type) {
    return game_type == "Holdem NL" || game_type.starts_with("Holdem NL ");
}

// What the session's general part says of every game: game, money, table, user.
std::expected<void, ParseError> read_session_facts(std::string_view text, const Element& general, GameFacts& facts) {
    if (!is_no_limit_holdem(TRY(needed(text, general, "gametype"))))
        return refused(text, general.start, refusals::other_game);
    // The mere presence of the child marks a tournament, whatever its text; collect applies the
    // same test.
    bool tournament = general.child("tournamentcode") != nullptr;
    std::string mode = TRY(needed(text, general, "mode"));
    if (mode != "real" && mode != "play")
        return refused(text, general.start, refusals::other_mode);
    // A tournament in "real" mode still gets false: its blinds, stacks and bets are read as chips,
    // and the table currency is neither needed nor looked at.
    facts.money = mode == "real" && !tournament;
    if (facts.money) {
        facts.currency = currency_of_code(TRY(needed(text, general, "tablecurrency")));
        if (!facts.currency)
            return refused(text, general.start, refusals::currency_not_read);
    }
    std::string table = TRY(needed(text, general, "tablename"));
    // A name such as "Alpha, 12" is stored as "Alpha". The part before the cut is copied into a
    // string of its own, as `table` ends with this call.
    std::optional<Cut> numbered = cut_last(table, ", ");
    facts.table = numbered ? std::string(numbered->before) : std::move(table);
    std::optional<std::uint8_t> size = text::parse_uint<std::uint8_t>(TRY(needed(text, general, "tablesize")));
    if (!size)
        return refused(text, general.start, refusals::table_size_does_not_read);
    facts.table_size = *size;
    // read_players compares this with each player's name to decide who keeps a screen name instead
    // of a seat label.
    facts.nickname = TRY(needed(text, general, "nickname"));
    return {};
}

// The game's number, general part and start.
std::expected<const Element*, ParseError> read_game_header(std::string_view text, const Element& game,
                                                           GameFacts& facts) {
    std::optional<std::string> code = game.attribute("gamecode");
    // A missing code and one that is not a number both end as an empty optional, and so share one
    // refusal.
    std::optional<std::uint64_t> id = code ? text::parse_uint<std::uint64_t>(*code) : std::nullopt;
    if (!id)
        return refused(text, game.start, refusals::game_without_number);
    facts.id = *id;
    // The pointer returned points into the children of `game`, so it holds only while that tree is
    // neither changed nor destroyed.
    const Element* general = game.child("general");
    if (!general)
        return refused(text, game.start, refusals::game_without_general);
    std::optional<std::string> start = child_text(*general, "startdate");
    if (!start)
        return refused(text, general->start, refusals::game_without_start);
    std::optional<SiteTime> played_at = site_time(*start);
    if (!played_at)
        return refused(text, general->start, refusals::start_does_not_read);
    facts.played_at = std::move(*played_at);
    return general;
}

// A blind from the game's own general part, else from the session's.
std::expected<std::uint64_t, ParseError> read_blind(std::string_view text, const Element& session_general,
                                                    const Element& game_general, std::string_view name, bool money) {
    // The game's own blind wins outright: when it is there but does not read, the game is refused
    // instead of falling back to the session's. Element::text keeps white space, hence the trim;
    // child_text, used on the other path, has already trimmed.
    if (const Element* own = game_general.child(name)) {
        std::optional<std::uint64_t> blind = amount(text::trim(own->text()), money);
        if (!blind)
            return refused(text, own->start, refusals::amount_does_not_read);
        return *blind;
    }
    std::optional<std::uint64_t> blind = amount(TRY(needed(text, session_general, name)), money);
    if (!blind)
        return refused(text, session_general.start, refusals::amount_does_not_read);
    return *blind;
}

// The tournament's number, level and buy-in.
std::expected<Tournament, ParseError> read_tournament(std::string_view text, const Element& session_general,
                                                      const Element& game_general, std::uint64_t big_blind,
                                                      std::span<const std::uint64_t> big_blind_ladder) {
    Tournament tournament;
    std::optional<std::uint64_t> id = text::parse_uint<std::uint64_t>(TRY(needed(text, session_general, "tournamentcode")));
    if (!id)
        return refused(text, session_general.start, refusals::tournament_number_does_not_read);
    tournament.id = *id;
    if (std::optional<std::string> level = child_text(game_general, "level")) {
        std::optional<std::uint32_t> number = text::parse_uint<std::uint32_t>(*level);
        if (!number)
            return refused(text, game_general.start, refusals::level_does_not_read);
        tournament.level = *number;
    } else {
        // Without a level of its own, a game's level is its big blind's rank
        // among the session's big blinds.
        auto rung = std::lower_bound(big_blind_ladder.begin(), big_blind_ladder.end(), big_blind);
        // lower_bound finds the first rung not below the big blind and needs an increasing ladder.
        // With 20, 40, 100 a big blind of 40 is found at index 1 and gives level 2; one of 50
        // stops at 100, is not equal, and gives level 1.
        bool on_ladder = rung != big_blind_ladder.end() && *rung == big_blind;
        tournament.level = on_ladder ? static_cast<std::uint32_t>(rung - big_blind_ladder.begin() + 1) : 1;
    }
    std::optional<std::string> currency_text = child_text(session_general, "tournamentcurrency");
    // A currency that is missing or unknown is no refusal here, unlike in a real-money cash game;
    // it only stays empty.
    std::optional<Currency> currency = currency_text ? currency_of_code(*currency_text) : std::nullopt;
    if (const Element* total = session_general.child("totalbuyin"))
        tournament.buyInCents = amount(total->text(), true);
    tournament.buyIn = buy_in(child_text(session_general, "buyin").value_or(std::string()), currency);
    // An empty optional compares below any value, so the currency is set only for a buy-in that
    // was read and is above zero: 500 sets it, while 0 or a missing total does not.
    if (tournament.buyInCents > std::uint64_t{0})
        tournament.currency = currency;
    return tournament;
}

std::expected<GameFacts, ParseError> collect(std::string_view text, const Element& session_general,
                                             const Element& game, std::span<const std::uint64_t> big_blind_ladder) {
    GameFacts facts;
    facts.session_general = &session_general;
    TRY(read_session_facts(text, session_general, facts));
    const Element& game_general = *TRY(read_game_header(text, game, facts));
    facts.small_blind = TRY(read_blind(text, session_general, game_general, "smallblind", facts.money));
    // Must be read before the tournament, whose level may be worked out from it.
    facts.big_blind = TRY(read_blind(text, session_general, game_general, "bigblind", facts.money));
    if (session_general.child("tournamentcode"))
        facts.tournament =
            TRY(read_tournament(text, session_general, game_general, facts.big_blind, big_blind_ladder));
    const Element* players = game_general.child("players");
    if (!players)
        return refused(text, game_general.start, refusals::game_without_players);
    TRY(read_players(text, *players, facts));
    TRY(read_rounds(text, game, facts));
    return facts;
}

}  // namespace

std::expected<ReadGame, ParseError> read_game(std::string_view text, const Element& session_general,
                                              const Element& game, std::span<const std::uint64_t> big_blind_ladder) {
    // While replay runs, the facts still hold a pointer to the session's general part and views of
    // the raw names, so the tree and `text` must outlive this call.
    return replay(text, TRY(collect(text, session_general, game, big_blind_ladder)));
}

}  // namespace hands::partypoker
