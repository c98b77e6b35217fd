// Tells a PokerStars tournament summary from a hand history by its first
// line, and an English summary from one in another language. Pure function,
// safe from any thread.
#pragma once

#include <string_view>

namespace hands::pokerstars::summary {

enum class SummaryKind { none, english, other_language };

// The kind of text: not a summary, an English summary, or a summary in
// another language ("PokerStars Turnier #123, ...").
SummaryKind summary_kind(std::string_view text);

}  // namespace hands::pokerstars::summary
