// The entry points of the PokerStars hand-history reader: whole files (each
// hand read on its own, a refusal never stopping the others), one stored hand
// text, the newest hand of a live table's file, and the recognisers of
// PokerStars texts in English and in other languages. Pure functions of their
// input text: no files, no state, no locks, safe from any thread.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hands/hand.hpp"
#include "hands/parse_error.hpp"

namespace hands::pokerstars {

using HandResult = std::expected<Hand, ParseError>;

// One result per hand block of the file, in order; refusals carry the file's
// line numbers.
std::vector<HandResult> parse_file(std::string_view text);

// One pair per hand block: the hand's own text (its lines, trailing white
// space removed, joined by single line feeds) and its result. That text is
// what the hand store keeps and later gives to parse_hand.
std::vector<std::pair<std::string, HandResult>> parse_file_with_text(std::string_view text);

// The one hand of a stored hand text; "expected one hand, found N" at line 1
// when the text holds no hand or several.
HandResult parse_hand(std::string_view text);

// The result of the text's last hand block; nothing when the text holds none.
std::optional<HandResult> parse_last_hand(std::string_view text);

// Whether the first non-empty line starts a PokerStars hand
// ("PokerStars Hand #" or "PokerStars Zoom Hand #").
bool is_hand_history(std::string_view text);

// The text up to the blank line after its last complete hand. The client
// writes each hand while it is played and the blank lines only once it is
// over, so a hand with no blank line after it yet is still growing and is
// left out; empty when no hand is complete yet.
std::string_view complete_hands(std::string_view text);

// Whether the text is a PokerStars hand history written in a language other
// than English (summaries of any language are not).
bool is_in_another_language(std::string_view text);

}  // namespace hands::pokerstars
