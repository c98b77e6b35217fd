// The PokerStars play lines between the table line and the summary: postings,
// bets, cards dealt and shown, pots collected, uncalled bets, tournament
// events, and the table's comings and goings, which the hand does not keep.
// Pure functions, safe from any thread.
#pragma once

#include <expected>
#include <optional>
#include <string_view>

#include "hands/cut.hpp"
#include "hands/hand.hpp"
#include "hands/pokerstars/phrases.hpp"

namespace hands::pokerstars {

// The play-line reader prepared for one phrase table, so that the block
// reader can read many lines without preparing again. Immutable once made.
class PlayLineReader {
public:
    explicit PlayLineReader(const Phrases& phrases);

    // Adds what the line says to the hand; the refusal phrase otherwise.
    std::expected<void, std::string_view> read(Hand& hand, Street street, std::string_view line) const;

    // The player of a table-event line; nothing when the line is no table event.
    std::optional<std::string_view> table_event_player(std::string_view line) const;

private:
    const Phrases& phrases_;
    ByteSet event_last_bytes_;
};

}  // namespace hands::pokerstars
