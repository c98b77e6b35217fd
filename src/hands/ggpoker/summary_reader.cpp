// A summary is its header, "Tournament #" NUMBER ", " NAME ", " GAME, and then
// lines of known forms, each tried in a fixed order:
//   "Buy-in: " $A+$B+...        "18 Players"        "Total Prize Pool: " $P
//   "Tournament started " TIME  PLACE " : Hero, " $PRIZE
//   "You made " N " ..."        any other "You ..." line, which says nothing new.
#include "hands/ggpoker/summary_reader.hpp"

#include <vector>

#include "hands/block_file.hpp"
#include "hands/cut.hpp"
#include "hands/ggpoker/amounts.hpp"
#include "hands/ggpoker/blocks.hpp"
#include "hands/ggpoker/refusals.hpp"
#include "hands/ggpoker/times.hpp"
#include "text/text.hpp"

namespace hands::ggpoker {

namespace {

using pokerstars::summary::TournamentSummary;
using Result = std::expected<void, std::string_view>;

// The name that must stand on the place line; any other name there refuses the summary.
constexpr std::string_view summary_hero_name = "Hero";
constexpr std::string_view buy_in_start = "Buy-in: ";
constexpr std::string_view summary_tournament_start = "Tournament #";

std::expected<TournamentSummary, std::string_view> read_header(std::string_view line) {
    std::string_view rest = line;
    if (line.size() < summary_tournament_start.size() || !take_prefix(rest, summary_tournament_start))
        return std::unexpected(refusals::not_a_summary);
    auto number = cut_first(rest, ", ");
    if (!number)
        return std::unexpected(refusals::no_tournament_number);
    // The number ends at the first ", " and the game starts after the last, so commas inside the
    // name survive: "12, Big, Daily, Hold'em" gives the name "Big, Daily" and the game "Hold'em".
    auto name_game = cut_last(number->after, ", ");
    if (!name_game)
        return std::unexpected(refusals::no_game);
    auto id = text::parse_uint<std::uint64_t>(number->before);
    if (!id)
        return std::unexpected(refusals::no_tournament_number);
    TournamentSummary summary;
    summary.id = *id;
    summary.name = std::string(name_game->before);
    summary.game = std::string(name_game->after);
    // Set without looking at the text, since the readers below take money through dollars() alone.
    summary.currency = Currency::usd;
    return summary;
}

// "$5+$0.80+$5": every piece dollars, the sum in cents.
Result read_buy_in(TournamentSummary& summary, std::string_view rest) {
    std::uint64_t total = 0;
    std::string_view pieces = rest;
    // "$5+$0.80+$5" brings the total to 500, then 580, then 1080 cents. An empty piece, as after a
    // trailing plus, is handed to dollars() like any other.
    while (true) {
        std::size_t plus = pieces.find('+');
        auto piece = dollars(pieces.substr(0, plus));
        if (!piece)
            return std::unexpected(refusals::unreadable_buy_in);
        auto sum = text::checked_add<std::uint64_t>(total, *piece);
        if (!sum)
            return std::unexpected(refusals::unreadable_buy_in);
        total = *sum;
        if (plus == std::string_view::npos)
            break;
        pieces.remove_prefix(plus + 1);
    }
    // Both forms are stored together once the whole sum is known: the text as printed and its
    // value in cents.
    summary.buyIn = std::string(rest);
    summary.buyInCents = total;
    return {};
}

// PLACE " : " NAME ", " PRIZE, for the user only.
Result read_place(TournamentSummary& summary, const Cut& place) {
    auto name_prize = cut_last(place.after, ", ");
    if (!name_prize)
        return std::unexpected(refusals::unreadable_place);
    // Checked before the place and the prize, so another player's line is refused as such even if
    // its numbers do not read.
    if (name_prize->before != summary_hero_name)
        return std::unexpected(refusals::somebody_else);
    // Set before the ordinal is read; if a later step fails, parse_summary returns the refusal and
    // drops this half-filled record.
    summary.hero = std::string(summary_hero_name);
    auto number = ordinal(place.before);
    if (!number)
        return std::unexpected(refusals::unreadable_place);
    auto prize = dollars(name_prize->after);
    if (!prize)
        return std::unexpected(refusals::unreadable_prize);
    summary.place = *number;
    summary.prize = *prize;
    return {};
}

// "You made " N " re-entries ..."
Result read_re_entries(TournamentSummary& summary, std::string_view rest) {
    // A space must follow the number, so "You made 2" with nothing after it is refused.
    auto number = cut_first(rest, " ");
    if (!number)
        return std::unexpected(refusals::unreadable_re_entry);
    auto re_entries = text::parse_uint<std::uint32_t>(number->before);
    if (!re_entries)
        return std::unexpected(refusals::unreadable_re_entry);
    summary.reEntries = *re_entries;
    return {};
}

// Tries the known forms in turn. Once a form's opening or ending matches, a bad value refuses the
// line instead of letting a later form try it. Repeated lines overwrite the earlier value, and
// forms that do not occur leave their fields at the defaults.
Result read_line(TournamentSummary& summary, std::string_view line) {
    std::string_view rest = line;
    if (take_prefix(rest, buy_in_start))
        return read_buy_in(summary, rest);
    if (take_suffix(rest, " Players")) {
        auto players = text::parse_uint<std::uint32_t>(rest);
        if (!players)
            return std::unexpected(refusals::unreadable_field);
        summary.players = *players;
        return {};
    }
    rest = line;
    if (take_prefix(rest, "Total Prize Pool: ")) {
        auto pool = dollars(rest);
        if (!pool)
            return std::unexpected(refusals::unreadable_prize_pool);
        summary.prizePool = *pool;
        return {};
    }
    if (take_prefix(rest, "Tournament started ")) {
        auto started = parse_time(rest);
        if (!started)
            return std::unexpected(refusals::unreadable_time);
        summary.started = std::move(*started);
        return {};
    }
    // Needs spaces around the colon, so neither "Buy-in: " nor a clock time matches. It stands
    // before the "You" forms, so a "You" line containing " : " is read as a place line.
    if (auto place = cut_first(line, " : "))
        return read_place(summary, *place);
    // Must come before the general "You " test, which would otherwise accept the line and lose the
    // re-entries.
    if (take_prefix(rest, "You made "))
        return read_re_entries(summary, rest);
    if (begins(line, "You "))
        return {};
    return std::unexpected(refusals::unknown_summary_line);
}

}  // namespace

bool is_summary(std::string_view text) {
    // A byte order mark left in front would keep the first line from beginning with "Tournament
    // #".
    text = skip_byte_order_marks(text);
    text::LineReader lines(text);
    bool header = false;
    // Stops at the first line that is not blank, whatever it says; a "Tournament #" further down
    // does not count.
    while (auto line = lines.next()) {
        std::string_view trimmed = text::trim(*line);
        if (trimmed.empty())
            continue;
        header = begins(trimmed, summary_tournament_start);
        break;
    }
    // A hand's text can mention a tournament too, so one "Poker Hand #" anywhere rules a summary
    // out.
    if (!header || find_text(text, "Poker Hand #") != std::string_view::npos)
        return false;
    // A second reader starts again from the top, since the first has already moved past the
    // header.
    text::LineReader all(text);
    while (auto line = all.next())
        if (begins(*line, buy_in_start))
            return true;
    return false;
}

std::expected<TournamentSummary, ParseError> parse_summary(std::string_view text) {
    // Trailing white space is cut from each line, leading white space kept.
    std::vector<NumberedLine> lines = block_file::kept_lines<NumberedLine>(text, trim_line_end);
    if (lines.empty())
        return std::unexpected(ParseError{"", std::string(refusals::empty_summary), 1});
    auto summary = read_header(lines[0].text);
    if (!summary)
        return std::unexpected(block_file::refusal_at(lines[0], summary.error()));
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (auto read = read_line(*summary, lines[i].text); !read)
            return std::unexpected(block_file::refusal_at(lines[i], read.error()));
    // The two results differ in error type, so the record is moved out of one into the other
    // instead of being copied.
    return std::move(*summary);
}

}  // namespace hands::ggpoker
