/*
 * Trims every line of the hand's text once, then searches those lines anew for each revealed
 * entry, stopping at the first line that says this player mucked. A line counts in either of two
 * forms: the player's own action line or a seat line of the summary.
 */
#include "hands/mucked.hpp"

#include "hands/cut.hpp"
#include "text/text.hpp"

namespace hands {

namespace {

constexpr std::string_view mucks_hand = ": mucks hand";
constexpr std::string_view mucked_cards = " mucked [";

// "Seat " DIGITS ": " PLAYER " " ..., holding " mucked [" anywhere.
bool is_mucked_seat_line(std::string_view line, std::string_view player) {
    // A copy is consumed step by step so that the whole line remains for the final search.
    std::string_view rest = line;
    if (!take_prefix(rest, "Seat "))
        return false;
    auto seat = cut_first(rest, ": ");
    if (!seat || seat->before.empty())
        return false;
    for (char c : seat->before)
        if (c < '0' || c > '9')
            return false;
    std::string_view after = seat->after;
    // The size test comes first so that the index is in range. The blank after the name keeps
    // "Bob" from matching a seat line for "Bobby".
    return after.size() > player.size() && after[player.size()] == ' ' && begins(after, player) &&
           find_text(line, mucked_cards) != std::string_view::npos;
}

bool mucks(std::string_view line, std::string_view player) {
    // Equal length means the name and the phrase fill the line exactly, so nothing may stand
    // between or after them.
    if (line.size() == player.size() + mucks_hand.size() && begins(line, player) && ends(line, mucks_hand))
        return true;
    return is_mucked_seat_line(line, player);
}

}  // namespace

std::vector<std::string> mucked_in(const Hand& hand, std::string_view text) {
    std::vector<std::string_view> lines;
    text::LineReader reader(text);
    while (auto line = reader.next())
        lines.push_back(text::trim(*line));
    std::vector<std::string> mucked;
    for (const HoleCards& shown : hand.shown)
        for (std::string_view line : lines)
            if (mucks(line, shown.player)) {
                mucked.push_back(shown.player);
                // One matching line is enough; going on would add the player again when both forms
                // appear in the text.
                break;
            }
    return mucked;
}

}  // namespace hands
