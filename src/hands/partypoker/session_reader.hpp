// The entry points of the Party Poker hand-history reader. The client writes
// iPoker XML session files: one session element holding the session's general
// part and one game per hand. A file is split into its games, each read on
// its own (a refused game never stops the others), and each read game gets
// its one-game document, the text the hand store keeps and later gives to
// parse_hand. Pure functions of their input text: no files, no state, no
// locks, safe from any thread.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hands/hand.hpp"
#include "hands/parse_error.hpp"

namespace hands::partypoker {

using HandResult = std::expected<Hand, ParseError>;

// Whether the text is an iPoker session: after byte-order marks and white
// space it begins "<?xml" or "<session", and it holds "<session sessioncode=".
bool is_hand_history(std::string_view text);

// One pair per game, in document order: the game's one-game document (empty
// for a refused game) and its result. A session refused as a whole gives one
// pair: an empty text and the refusal. Refusals carry the file's line numbers.
std::vector<std::pair<std::string, HandResult>> parse_file_with_text(std::string_view text);

// The results of parse_file_with_text, without the texts.
std::vector<HandResult> parse_file(std::string_view text);

// The one hand of a stored one-game document; "expected one hand, found N"
// at line 1 when the text holds no game or several.
HandResult parse_hand(std::string_view text);

}  // namespace hands::partypoker
