/*
 * Parses a session's XML once, then reads its games one after another into a list of results. The
 * three parse functions share read_session and differ in whether the one-game texts are built and
 * in how the list is handed back. Big blinds are gathered from the whole session first, because
 * the reading of each game is given that list. is_hand_history stands apart: it looks only at the
 * text's bytes and parses nothing.
 */
#include "hands/partypoker/session_reader.hpp"

#include <algorithm>
#include <cstdint>

#include "hands/cut.hpp"
#include "hands/partypoker/amounts.hpp"
#include "hands/partypoker/game_reader.hpp"
#include "hands/partypoker/own_text.hpp"
#include "hands/partypoker/refusal.hpp"
#include "hands/partypoker/refusals.hpp"
#include "hands/partypoker/xml_reader.hpp"
#include "text/text.hpp"

namespace hands::partypoker {

namespace {

// The distinct big blinds of the session's games, in increasing order, each
// from the game's own general part; games without a readable one add nothing.
std::vector<std::uint64_t> big_blind_ladder(const Element& session) {
    std::vector<std::uint64_t> ladder;
    for (const Element& game : session.children) {
        if (game.name != "game")
            continue;
        const Element* general = game.child("general");
        std::optional<std::string> big_blind = general ? child_text(*general, "bigblind") : std::nullopt;
        if (std::optional<std::uint64_t> chips = big_blind ? amount(*big_blind, false) : std::nullopt)
            ladder.push_back(*chips);
    }
    // Sorting must come first, as std::unique drops only equal neighbours: 100, 50, 100 becomes
    // 50, 100, 100 and then 50, 100.
    std::sort(ladder.begin(), ladder.end());
    ladder.erase(std::unique(ladder.begin(), ladder.end()), ladder.end());
    return ladder;
}

// Reads every game of the session; the one-game documents are built only
// when `with_text`.
std::vector<std::pair<std::string, HandResult>> read_session(std::string_view text, bool with_text) {
    std::vector<std::pair<std::string, HandResult>> results;
    std::expected<Element, ParseError> root = read_xml(text);
    if (!root) {
        results.emplace_back(std::string(), std::unexpected(std::move(root.error())));
        return results;
    }
    if (root->name != "session") {
        results.emplace_back(std::string(), refused(text, root->start, refusals::not_a_session));
        return results;
    }
    const Element* general = root->child("general");
    if (!general) {
        results.emplace_back(std::string(), refused(text, root->start, refusals::session_without_general));
        return results;
    }
    std::vector<std::uint64_t> ladder = big_blind_ladder(*root);
    for (const Element& game : root->children) {
        if (game.name != "game")
            continue;
        std::expected<ReadGame, ParseError> read = read_game(text, *general, game, ladder);
        if (!read) {
            // A refused game still takes its place in the list, so results line up with the
            // session's games and parse_hand counts it too.
            results.emplace_back(std::string(), std::unexpected(std::move(read.error())));
            continue;
        }
        std::string own;
        if (with_text) {
            const std::optional<Tournament>& tournament = read->hand.tournament;
            own = own_text(text, *root, *general, game, read->renames, tournament.has_value(),
                           tournament ? tournament->level : 0);
        }
        // The hand is moved only after own_text has run, because `tournament` above refers into
        // it.
        results.emplace_back(std::move(own), std::move(read->hand));
    }
    return results;
}

// The text's first line, without its line feed and a carriage return before it.
std::string_view first_line(std::string_view text) {
    std::size_t end = text.find('\n');
    // Without a line feed `end` is npos and substr takes the whole text; a carriage return at its
    // end then stays.
    std::string_view line = text.substr(0, end);
    if (end != std::string_view::npos && line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

}  // namespace

bool is_hand_history(std::string_view text) {
    std::string_view rest = text::trim_start(skip_byte_order_marks(text));
    // The opening bytes alone would let in other XML documents, so the session tag must also be
    // found, though it may come later, after an XML declaration.
    return (rest.starts_with("<?xml") || rest.starts_with("<session")) &&
           find_text(rest, "<session sessioncode=") != std::string_view::npos;
}

std::vector<std::pair<std::string, HandResult>> parse_file_with_text(std::string_view text) {
    return read_session(text, true);
}

std::vector<HandResult> parse_file(std::string_view text) {
    std::vector<HandResult> results;
    for (auto& [own, result] : read_session(text, false))
        results.push_back(std::move(result));
    return results;
}

HandResult parse_hand(std::string_view text) {
    std::vector<std::pair<std::string, HandResult>> results = read_session(text, false);
    // A single result is returned whether it is a hand or a refusal, so a session refused as a
    // whole keeps its own error. Two games give "found 2" even when one of them was refused.
    if (results.size() == 1)
        return std::move(results.front().second);
    return std::unexpected(ParseError{std::string(first_line(text)), refusals::expected_one_hand(results.size()), 1});
}

}  // namespace hands::partypoker
