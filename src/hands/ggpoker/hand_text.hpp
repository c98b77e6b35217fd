// The entry points of the GGPoker hand-history reader: the recogniser of a
// GGPoker text, whole files (each hand named by seat, then read on its own, a
// refusal never stopping the others) and one stored hand text. Pure functions
// of their input text: no files, no state, no locks, safe from any thread.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hands/hand.hpp"
#include "hands/parse_error.hpp"

namespace hands::ggpoker {

using HandResult = std::expected<Hand, ParseError>;

// Whether the first non-empty line begins "Poker Hand #" and a valid hand
// number follows up to its first ":". Nothing else of the text is looked at.
bool is_hand_history(std::string_view text);

// One result per hand block of the file, in order; every block is named by
// seat before it is read, and refusals carry the file's line numbers.
std::vector<HandResult> parse_file(std::string_view text);

// One pair per hand block: the hand's own text (the block named by seat, its
// lines joined by single line feeds) and its result. That text is what the
// hand store keeps and later gives to parse_hand; it names no other player.
std::vector<std::pair<std::string, HandResult>> parse_file_with_text(std::string_view text);

// The one hand of a stored hand text, named by seat again before it is read;
// "expected one hand, found N" at line 1 when the text holds no hand or several.
HandResult parse_hand(std::string_view text);

}  // namespace hands::ggpoker
