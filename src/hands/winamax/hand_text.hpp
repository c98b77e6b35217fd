// The entry points of the Winamax hand-history reader: whole files (each hand
// read on its own, a refusal never stopping the others), one stored hand
// text, the newest hand of a live table's file, and the recogniser of
// Winamax hand histories. Pure functions of their input text: no files, no
// state, no locks, safe from any thread.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hands/hand.hpp"
#include "hands/parse_error.hpp"

namespace hands::winamax {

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

// Whether the first non-empty line starts a Winamax hand of a kind the reader
// knows: a tournament, an "ESCAPE" pool or a "CashGame", with a hand number.
bool is_hand_history(std::string_view text);

}  // namespace hands::winamax
