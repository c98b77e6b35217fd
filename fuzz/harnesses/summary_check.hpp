// The property every tournament-summary harness checks: the files the system
// reads are UTF-8, so every text a reader takes from one must be UTF-8 too
// (escapes decoded by the reader included).
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "check.hpp"
#include "hands/parse_error.hpp"
#include "hands/pokerstars/summary/tournament_summary.hpp"
#include "text/text.hpp"

namespace fuzz {

inline void check_summary(std::string_view input,
                          const std::expected<hands::pokerstars::summary::TournamentSummary, hands::ParseError>& read) {
    if (!read || !text::is_valid_utf8(input))
        return;
    auto utf8 = [](std::string_view what, const std::string& text) {
        check(text::is_valid_utf8(text), what, text);
    };
    utf8("the name is UTF-8", read->name.value_or(""));
    utf8("the game is UTF-8", read->game);
    utf8("the buy-in is UTF-8", read->buyIn);
    utf8("the user's name is UTF-8", read->hero.value_or(""));
    if (read->started) {
        utf8("the start is UTF-8", read->started->local);
        utf8("the start's zone is UTF-8", read->started->zone);
    }
}

}  // namespace fuzz
