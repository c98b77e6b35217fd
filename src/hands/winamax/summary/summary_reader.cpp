// A Winamax summary starts "Winamax Poker - Tournament summary : NAME(NUMBER)"
// and goes on with "Label : value" lines ("Player : ", "Buy-In : ",
// "Registered players : ", "Prizepool : ") and sentences ("Tournament started
// ...", "You finished in 3rd place", "You won 5€ + Bounty 2€"). Each re-entry
// repeats the first line, so the summary of a tournament entered three times
// holds three first lines; a place belongs to the entry it follows. Lines
// that do not read leave their field absent and never refuse the summary.
#include "hands/winamax/summary/summary_reader.hpp"

#include <algorithm>
#include <vector>

#include "hands/block_file.hpp"
#include "hands/cut.hpp"
#include "hands/winamax/blocks.hpp"
#include "hands/winamax/amounts.hpp"
#include "hands/winamax/summary/unicode_escapes.hpp"
#include "hands/winamax/times.hpp"
#include "hands/winamax/refusals.hpp"
#include "text/text.hpp"

namespace hands::winamax::summary {

namespace {

constexpr std::string_view late_registration = " - Late Registration";
constexpr std::string_view game = "Holdem no limit";

constexpr std::string_view empty_summary = "an empty tournament summary";
constexpr std::string_view not_a_summary = "not a tournament summary";
constexpr std::string_view no_tournament_number = "no tournament number";
constexpr std::string_view no_buy_in = "no buy-in";

// Euros as the summary writes them ("5€"); 0 for a text that does not read.
std::uint64_t euros_or_zero(std::string_view text) {
    return money(text).value_or(0);
}

// Adds to an optional total, making it present; false on overflow.
bool add_to(std::optional<std::uint64_t>& total, std::uint64_t amount) {
    auto sum = text::checked_add(total.value_or(0), amount);
    if (!sum)
        return false;
    total = *sum;
    return true;
}

// The buy-in's parts joined by " + ", each a euro amount; nothing when any
// part does not read. `overflow` is set when the parts add up beyond 64 bits.
std::optional<std::uint64_t> buy_in_cents(std::string_view buy_in, bool& overflow) {
    std::optional<std::uint64_t> sum;
    while (true) {
        auto part = cut_first(buy_in, " + ");
        auto cents = money(part ? part->before : buy_in);
        if (!cents)
            return std::nullopt;
        if (!add_to(sum, *cents)) {
            overflow = true;
            return std::nullopt;
        }
        if (!part)
            return sum;
        buy_in = part->after;
    }
}

// "3rd" is 3: letters after the number are left out.
std::optional<std::uint32_t> place_number(std::string_view text) {
    while (!text.empty() && ((text.back() >= 'a' && text.back() <= 'z') || (text.back() >= 'A' && text.back() <= 'Z')))
        text.remove_suffix(1);
    return text::parse_uint<std::uint32_t>(text);
}

// "You finished in " PLACE " place", the two phrases not overlapping.
bool is_place_line(std::string_view line) {
    return line.size() >= 22 && begins(line, "You finished in ") && ends(line, " place");
}

struct Reader {
    TournamentSummary summary;
    std::uint32_t entries = 1;
    std::optional<std::string_view> hero;  // the last "Player : " name
    std::optional<std::uint64_t> prize;
    std::optional<std::uint64_t> bounties;

    // False when a sum passes the 64-bit range.
    bool read_winnings(std::string_view text);
    bool read_line(std::string_view line);
};

// "You won " PART (" + " PART)*: bounties apart, tickets and money as prize.
bool Reader::read_winnings(std::string_view text) {
    while (true) {
        auto cut = cut_first(text, " + ");
        std::string_view part = cut ? cut->before : text;
        if (take_prefix(part, "Bounty ")) {
            if (!add_to(bounties, euros_or_zero(part)))
                return false;
        } else {
            take_prefix(part, "Ticket ");
            if (!add_to(prize, euros_or_zero(part)))
                return false;
        }
        if (!cut)
            return true;
        text = cut->after;
    }
}

bool Reader::read_line(std::string_view line) {
    std::string_view rest = line;
    if (take_prefix(rest, "Player : ")) {
        hero = rest;
    } else if (take_prefix(rest, "Buy-In : ")) {
        bool overflow = false;
        summary.buyIn = std::string(rest);
        summary.buyInCents = buy_in_cents(rest, overflow);
        summary.currency = summary.buyInCents ? std::optional(Currency::eur) : std::nullopt;
        return !overflow;
    } else if (take_prefix(rest, "Registered players : ")) {
        summary.players = text::parse_uint<std::uint32_t>(rest);
    } else if (take_prefix(rest, "Prizepool : ")) {
        summary.prizePool = money(rest);
    } else if (take_prefix(rest, "Tournament started ")) {
        summary.started = parse_time(rest);
    } else if (is_place_line(line)) {
        summary.place = place_number(line.substr(16, line.size() - 22));
    } else if (take_prefix(rest, "You won ")) {
        return read_winnings(rest);
    }
    return true;
}

}  // namespace

bool is_summary(std::string_view text) {
    text::LineReader lines(skip_byte_order_marks(text));
    while (auto line = lines.next()) {
        std::string_view trimmed = text::trim(*line);
        if (!trimmed.empty())
            return begins(trimmed, summary_start);
    }
    return false;
}

std::optional<NameAndId> name_and_id(std::string_view text) {
    take_suffix(text, late_registration);
    std::size_t open = text.rfind('(');
    if (open == std::string_view::npos || text.size() - open < 3 || text.back() != ')')
        return std::nullopt;
    auto id = text::parse_uint<std::uint64_t>(text.substr(open + 1, text.size() - open - 2));
    if (!id)
        return std::nullopt;
    return NameAndId{text.substr(0, open), *id};
}

std::expected<TournamentSummary, ParseError> parse_summary(std::string_view text,
                                                           std::span<const std::string> screen_names) {
    std::vector<NumberedLine> lines = block_file::kept_lines<NumberedLine>(text, text::trim);
    if (lines.empty())
        return std::unexpected(ParseError{"", std::string(empty_summary), 1});
    const NumberedLine& first = lines.front();
    std::string_view first_rest = first.text;
    if (!take_prefix(first_rest, summary_start))
        return std::unexpected(block_file::refusal_at(first, not_a_summary));
    auto tournament = name_and_id(first_rest);
    if (!tournament)
        return std::unexpected(block_file::refusal_at(first, no_tournament_number));

    Reader reader;
    reader.summary.id = tournament->id;
    reader.summary.name = decode_unicode_escapes(text::trim(tournament->name));
    reader.summary.game = std::string(game);
    for (const NumberedLine& line : std::span(lines).subspan(1)) {
        if (std::string_view rest = line.text; take_prefix(rest, summary_start)) {
            auto entry = name_and_id(rest);
            if (!entry || entry->id != tournament->id)
                break;
            ++reader.entries;
            reader.summary.place.reset();
            continue;
        }
        if (!reader.read_line(line.text))
            return std::unexpected(block_file::refusal_at(line, refusals::amounts_too_large));
    }

    TournamentSummary& summary = reader.summary;
    if (summary.buyIn.empty())
        return std::unexpected(block_file::refusal_at(first, no_buy_in));
    if (reader.entries >= 2)
        summary.reEntries = reader.entries - 1;
    summary.prize = reader.prize;
    summary.bounties = reader.bounties;
    if (summary.place && !summary.prize)
        summary.prize = 0;
    bool is_user = reader.hero && std::ranges::any_of(screen_names, [&](const std::string& name) {
                       return name == *reader.hero;
                   });
    if (is_user) {
        summary.hero = std::string(*reader.hero);
    } else {
        summary.place.reset();
        summary.prize.reset();
        summary.bounties.reset();
    }
    return summary;
}

}  // namespace hands::winamax::summary
