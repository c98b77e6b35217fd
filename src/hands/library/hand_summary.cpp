/*
 * Turns a hand summary into its stored JSON and maps the enums to the texts used there.
 * Serializing starts a compact writer and passes it to the summary writer, which calls the hero
 * writer, which in turn calls those for cards, preflop spot, streets and finish. All of them
 * append to that one writer, so the order of the calls is the order of the keys. Some missing
 * values are written as null under their key, while others drop the key altogether.
 */
#include "hands/library/hand_summary.hpp"

#include <array>

#include "hands/hand_json.hpp"

namespace hands::library {
namespace {

// Indexed by the numeric value of Position, so the order must match the enum: utg is 3 and finds
// "utg". Reordering either one alone would change what stored hands mean.
constexpr std::array<std::string_view, 10> position_keys = {"btn", "sb",  "bb", "utg", "utg1",
                                                            "utg2", "mp", "lj", "hj",  "co"};

void write_cards(json::Writer& out, const std::vector<Card>& cards) {
    out.begin_array();
    for (const Card& card : cards)
        out.value(card.text());
    out.end_array();
}

void write_preflop_move(json::Writer& out, const PreflopMove& move) {
    out.begin_object().key("kind").value(move_key(move.kind));
    // The level goes out for raises only, so an open gives kind "raise", bet 2 and allIn, while a
    // fold gives its kind alone.
    if (move.kind == PreflopMove::Kind::raise)
        out.key("bet").value(unsigned{move.bet});
    if (move.kind == PreflopMove::Kind::call || move.kind == PreflopMove::Kind::raise)
        out.key("allIn").value(move.allIn);
    out.end_object();
}

void write_street_moves(json::Writer& out, const std::vector<StreetMove>& moves) {
    out.begin_array();
    for (const StreetMove& move : moves) {
        out.begin_object().key("kind").value(move_key(move.kind));
        // Folds and checks put no chips in, so they carry no allIn key.
        if (move.kind != StreetMove::Kind::fold && move.kind != StreetMove::Kind::check)
            out.key("allIn").value(move.allIn);
        out.end_object();
    }
    out.end_array();
}

void write_finish(json::Writer& out, const HeroFinish& finish) {
    // The place key is written even when the place is unknown, with null as its value.
    out.begin_object().key("place");
    if (finish.place)
        out.value(unsigned{*finish.place});
    else
        out.value(nullptr);
    out.key("prize").value(finish.prize).end_object();
}

void write_spot(json::Writer& out, const PreflopSpot& spot) {
    out.begin_object()
        .key("raises").value(unsigned{spot.raises})
        .key("callers").value(unsigned{spot.callers})
        .key("moves")
        .begin_array();
    for (const PreflopMove& move : spot.moves)
        write_preflop_move(out, move);
    out.end_array().end_object();
}

// All three streets are written; one without decisions becomes an empty array.
void write_postflop(json::Writer& out, const PostflopMoves& moves) {
    out.begin_object().key("flop");
    write_street_moves(out, moves.flop);
    out.key("turn");
    write_street_moves(out, moves.turn);
    out.key("river");
    write_street_moves(out, moves.river);
    out.end_object();
}

// A three-valued flag is left out when unknown, never written as null.
void write_known(json::Writer& out, std::string_view key, std::optional<bool> flag) {
    // Tests whether the flag is known, not what it says: a known false is still written, and only
    // an empty optional drops the key.
    if (flag)
        out.key(key).value(*flag);
}

void write_hero(json::Writer& out, const HeroSummary& hero) {
    out.begin_object().key("player").value(hero.player).key("cards");
    write_cards(out, hero.cards);
    out.key("position").value(position_key(hero.position))
        .key("net").value(hero.net)
        .key("sawFlop").value(hero.sawFlop)
        .key("showdown").value(hero.showdown)
        .key("finish");
    // The key "finish" is already out, so both branches must write exactly one value.
    if (hero.finish)
        write_finish(out, *hero.finish);
    else
        out.value(nullptr);
    out.key("bounties").value(hero.bounties).key("allInShown").value(hero.allInShown).key("preflop");
    if (hero.preflop)
        write_spot(out, *hero.preflop);
    else
        out.value(nullptr);
    out.key("postflop");
    write_postflop(out, hero.postflop);
    write_known(out, "threeBet", hero.threeBet);
    write_known(out, "foldToThreeBet", hero.foldToThreeBet);
    write_known(out, "pfr", hero.pfr);
    write_known(out, "collected", hero.collected);
    // Left out when absent, unlike finish and preflop, which become null. A converted net of 0 is
    // present and is written.
    if (hero.netAsPlayed)
        out.key("netAsPlayed").value(*hero.netAsPlayed);
    out.end_object();
}

}  // namespace

std::string_view position_key(Position position) {
    const auto index = static_cast<std::size_t>(position);
    // A value outside the table, such as 10, falls back to "btn" instead of reading past the end.
    return index < position_keys.size() ? position_keys[index] : position_keys[0];
}

std::optional<Position> position_from_key(std::string_view text) {
    // The index of the match is the enum value, so "bb" at index 2 gives Position::bb. The
    // comparison is exact, so "BB" finds nothing.
    for (std::size_t index = 0; index < position_keys.size(); ++index)
        if (position_keys[index] == text)
            return static_cast<Position>(index);
    return std::nullopt;
}

std::string_view source_key(HandSource source) {
    return source == HandSource::imported ? "imported" : "folder";
}

std::string_view move_key(StreetMove::Kind kind) {
    switch (kind) {
    case StreetMove::Kind::fold: return "fold";
    case StreetMove::Kind::check: return "check";
    case StreetMove::Kind::call: return "call";
    case StreetMove::Kind::bet: return "bet";
    case StreetMove::Kind::raise: return "raise";
    }
    // Reached only by a value that is none of the enumerators, for example one made by a cast.
    return "fold";
}

std::string_view move_key(PreflopMove::Kind kind) {
    switch (kind) {
    case PreflopMove::Kind::fold: return "fold";
    case PreflopMove::Kind::check: return "check";
    case PreflopMove::Kind::call: return "call";
    case PreflopMove::Kind::raise: return "raise";
    }
    return "fold";
}

// Each nested writer must follow its key directly and add one complete value, or the object loses
// its shape. New or moved keys change the stored format.
void write_summary(json::Writer& out, const HandSummary& summary) {
    out.begin_object().key("id").value(summary.id).key("site");
    sites::write_site(out, summary.site);
    out.key("playedAt");
    write_site_time(out, summary.playedAt);
    out.key("table").value(summary.table).key("format");
    write_format(out, summary.format);
    out.key("maxSeats").value(unsigned{summary.maxSeats})
        .key("smallBlind").value(summary.smallBlind)
        .key("bigBlind").value(summary.bigBlind)
        .key("currency");
    write_currency(out, summary.currency);
    out.key("players").value(unsigned{summary.players}).key("hero");
    // A hand without a hero keeps the key, with null.
    if (summary.hero)
        write_hero(out, *summary.hero);
    else
        out.value(nullptr);
    out.key("source").value(source_key(summary.source)).key("importId").value(summary.importId).key("tournament");
    write_tournament(out, summary.tournament);
    out.key("board");
    write_cards(out, summary.board);
    out.end_object();
}

std::string HandSummary::serialize() const {
    json::Writer out(json::Style::compact);
    write_summary(out, *this);
    return out.take();
}

}  // namespace hands::library
