/*
 * Wraps the PokerStars language checks as two plain functions and hands them over in the record
 * that site detection takes.
 */
#include "hands/pokerstars/language_tests.hpp"

#include "hands/pokerstars/hand_text.hpp"
#include "hands/pokerstars/summary/summary_kind.hpp"

namespace hands::pokerstars {

namespace {

bool hands_in_another_language(std::string_view start) {
    // A file holding only an unfinished hand is cut to an empty text, which does not count as
    // another language.
    return is_in_another_language(complete_hands(start));
}

bool summary_in_another_language(std::string_view start) {
    return summary::summary_kind(start) == summary::SummaryKind::other_language;
}

}  // namespace

sites::pokerstars::LanguageTests language_tests() {
    return {.hands_in_another_language = hands_in_another_language,
            .summary_in_another_language = summary_in_another_language};
}

}  // namespace hands::pokerstars
