// The PokerStars readers' judgement of a file's language, in the form site
// detection takes it (sites::pokerstars::LanguageTests). Pure functions of
// their text; safe from any thread.
#pragma once

#include "sites/pokerstars/summaries.hpp"

namespace hands::pokerstars {

// Hands: whether the text's complete hands are a hand history in another
// language (the newest file usually ends in the hand being played, and only
// the hands already complete can tell). Summaries: whether the text is a
// tournament summary in another language.
sites::pokerstars::LanguageTests language_tests();

}  // namespace hands::pokerstars
