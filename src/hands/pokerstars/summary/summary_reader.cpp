/*
 * Builds a tournament summary from its text. The header gives the number and, where present, game
 * and name; the lines after it go one by one through read_line, which writes plain facts into the
 * summary and sets aside prizes, bounties and list entries. Which of those belong to the user can
 * be decided just once the last line is read, so settle_the_users_result runs at the end. A bad
 * header or a missing or unreadable buy-in refuses the text, while a line that fits no form is
 * passed over.
 */
#include "hands/pokerstars/summary/summary_reader.hpp"

#include <algorithm>
#include <vector>

#include "hands/block_file.hpp"
#include "hands/cut.hpp"
#include "hands/pokerstars/blocks.hpp"
#include "hands/pokerstars/buy_ins.hpp"
#include "hands/pokerstars/summary/summary_texts.hpp"
#include "hands/pokerstars/times.hpp"
#include "text/text.hpp"

namespace hands::pokerstars::summary {

namespace {

constexpr std::string_view header_start = "PokerStars Tournament #";

// One line of the finishing list: "3: name (Country), $12.50 (25%), ..."
struct Entry {
    std::uint32_t place;
    // Name and prizes are views into the line read, so an entry must not outlive that text.
    std::string_view name;
    std::string_view prizes;
};

using text::is_ascii_digit;

// A line of the eight letters of "freeroll" in any letter case.
bool is_freeroll_line(std::string_view line) {
    constexpr std::string_view word = "freeroll";
    if (line.size() != word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = line[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[i])
            return false;
    }
    return true;
}

std::optional<Entry> finishing_list_entry(std::string_view line) {
    auto place = cut_first(line, ": ");
    if (!place)
        return std::nullopt;
    auto number = text::parse_uint<std::uint32_t>(text::trim(place->before));
    if (!number)
        return std::nullopt;
    std::string_view player;
    std::string_view prizes;
    // In "3: ann (b) (Spain), $12.50 (25%)" the cut at "),": leaves "ann (b) (Spain", and the last
    // " (" then separates the name "ann (b)" from the country. Brackets within a name thus
    // survive.
    if (auto cut = cut_first(place->after, "),")) {
        player = cut->before;
        prizes = text::trim(cut->after);
    } else {
        player = place->after;
        // Without prizes the line must end with the country's closing bracket, which turns away
        // other numbered lines.
        if (!take_suffix(player, ")"))
            return std::nullopt;
    }
    auto country = cut_last(player, " (");
    if (!country)
        return std::nullopt;
    return Entry{*number, country->before, prizes};
}

// The players line: "1,234 players" (the first word a number once its commas
// are taken out, "players" after the blank).
std::optional<std::uint32_t> players_count(std::string_view line) {
    auto word = cut_first(line, " ");
    if (!word || !word->after.starts_with("players"))
        return std::nullopt;
    std::string digits;
    for (char c : word->before)
        if (c != ',')
            digits += c;
    return text::parse_uint<std::uint32_t>(digits);
}

// The ASCII digits right after the first " in " of a finish line.
std::optional<std::uint32_t> finish_place(std::string_view text) {
    auto in = cut_first(text, " in ");
    if (!in)
        return std::nullopt;
    std::size_t length = 0;
    // Stops at the first byte that is no digit, so "12th" gives 12 and the letters behind it do
    // not matter.
    while (length < in->after.size() && is_ascii_digit(in->after[length]))
        ++length;
    if (length == 0)
        return std::nullopt;
    return text::parse_uint<std::uint32_t>(in->after.substr(0, length));
}

// The number just before " re-entr" ("You made 2 re-entries"), when it reads.
std::optional<std::uint32_t> re_entries(std::string_view text) {
    auto cut = cut_first(text, " re-entr");
    if (!cut)
        return std::nullopt;
    std::string_view before = cut->before;
    // Takes the last word before the phrase: "made 2" gives "2". Without a blank the whole text is
    // that word.
    std::size_t blank = before.rfind(' ');
    std::string_view word = blank == std::string_view::npos ? before : before.substr(blank + 1);
    return text::parse_uint<std::uint32_t>(word);
}

struct SummaryReader {
    std::span<const std::string> screen_names;
    TournamentSummary summary;
    // Tells that a buy-in line was seen, even one that gave no amount in cents. It also ends the
    // search for a name.
    bool buy_in_read = false;
    std::optional<Currency> prize_pool_currency;
    // Price and currency of the target tournament, set together; they value a seat won there.
    std::optional<std::uint64_t> target_cents;
    std::optional<Currency> target_currency;
    bool finished = false;
    // What the lines addressed to the user state; these amounts take precedence over the finishing
    // list.
    std::optional<std::uint64_t> told_prize;
    std::optional<std::uint64_t> told_bounties;
    std::vector<Entry> entries;

    // False when a "Buy-In:" line does not read.
    bool read_line(std::string_view line);
    void read_you_line(std::string_view text);
    void settle_the_users_result();
};

// The first form that fits takes the line, and the guess at a name comes last because it has no
// wording of its own to go by.
bool SummaryReader::read_line(std::string_view line) {
    std::string_view rest = line;
    if (take_prefix(rest, "Buy-In:")) {
        auto buy_in = read_buy_in(text::trim(rest));
        if (!buy_in)
            return false;
        summary.buyIn = std::move(buy_in->text);
        summary.buyInCents = buy_in->cents;
        summary.currency = buy_in->currency;
        buy_in_read = true;
        return true;
    }
    // Counts as the buy-in just while none has been read, so a later line of this kind cannot
    // overwrite a stated price.
    if (!buy_in_read && is_freeroll_line(line)) {
        summary.buyIn = "Freeroll";
        summary.buyInCents = 0;
        summary.currency = std::nullopt;
        buy_in_read = true;
        return true;
    }
    rest = line;
    if (take_prefix(rest, "Total Prize Pool:")) {
        summary.prizePool = first_amount(rest);
        prize_pool_currency = buy_in_currency(text::trim(rest));
        return true;
    }
    rest = line;
    if (take_prefix(rest, "Target Tournament #")) {
        // A target whose buy-in does not read, or lacks cents or currency, is passed over without
        // refusing the summary.
        if (auto target = cut_first(rest, "Buy-In:"))
            if (auto buy_in = read_buy_in(text::trim(target->after)); buy_in && buy_in->cents && buy_in->currency) {
                target_cents = buy_in->cents;
                target_currency = buy_in->currency;
            }
        return true;
    }
    rest = line;
    if (take_prefix(rest, "Tournament started ")) {
        summary.started = parse_played_at(text::trim(rest));
        return true;
    }
    if (auto players = players_count(line)) {
        summary.players = players;
        return true;
    }
    rest = line;
    if (take_prefix(rest, "You ")) {
        read_you_line(rest);
        return true;
    }
    if (auto entry = finishing_list_entry(line)) {
        entries.push_back(*entry);
        return true;
    }
    // Serves when the header gave no name. A line before the buy-in and without a colon is taken;
    // the colon test keeps out labelled lines.
    if (!summary.name && !buy_in_read && !line.starts_with("Tournament ") && line.find(':') == std::string_view::npos)
        summary.name = std::string(line);
    return true;
}

void SummaryReader::read_you_line(std::string_view text) {
    if (text.starts_with("finished")) {
        finished = true;
        summary.place = finish_place(text);
        if (auto received = cut_first(text, " received "))
            if (auto prize = first_amount(received->after))
                told_prize = prize;
    } else if (is_about_bounties(text)) {
        if (auto bounties = first_amount(text))
            told_bounties = bounties;
    }
    // Looked for in both kinds of line, so a finish line that mentions re-entries sets the count
    // as well.
    if (auto count = re_entries(text))
        summary.reEntries = count;
}

void SummaryReader::settle_the_users_result() {
    // Without a finish line the list is not consulted: hero and prize stay unset, and told
    // bounties are the one thing kept.
    if (!finished) {
        summary.bounties = told_bounties;
        return;
    }
    const Entry* entry = nullptr;
    for (const Entry& candidate : entries) {
        std::string_view name = without_entry(candidate.name);
        if (std::find(screen_names.begin(), screen_names.end(), name) == screen_names.end())
            continue;
        // The first entry under one of the user's names is the fallback. If the user appears at
        // places 40 and 7 and the finish line says 7, the second entry replaces the first.
        if (!entry)
            entry = &candidate;
        if (summary.place && candidate.place == *summary.place) {
            entry = &candidate;
            break;
        }
    }
    std::optional<std::uint64_t> entry_prize;
    std::optional<std::uint64_t> entry_bounty;
    bool qualified = false;
    if (entry) {
        summary.hero = std::string(without_entry(entry->name));
        std::string_view prizes = entry->prizes;
        qualified = prizes.find("qualified for the target tournament") != std::string_view::npos;
        // Walks through the pieces between ", ". An amount such as "$1,234.50" stays whole because
        // no blank follows its comma. The first amount not about bounties becomes the prize, while
        // a later bounty replaces an earlier one.
        while (true) {
            std::size_t comma = prizes.find(", ");
            std::string_view piece = text::trim(prizes.substr(0, comma));
            if (auto amount = first_amount(piece)) {
                if (is_about_bounties(piece))
                    entry_bounty = amount;
                else if (!entry_prize)
                    entry_prize = amount;
            }
            if (comma == std::string_view::npos)
                break;
            prizes.remove_prefix(comma + 2);
        }
    }
    // The finish line comes before the list, and the list before the target's price. The target's
    // currency is tested for presence first, since two absent currencies would compare equal.
    if (told_prize)
        summary.prize = told_prize;
    else if (entry_prize)
        summary.prize = entry_prize;
    else if (qualified && target_currency && target_currency == summary.currency)
        summary.prize = target_cents;  // the seat won in a satellite counts as its price
    summary.bounties = told_bounties ? told_bounties : entry_bounty;
    // This asks whether a price is known, not whether it is zero: a freeroll holds 0 cents and
    // keeps its prizes. Without a known price, prize and bounties are cleared.
    if (!summary.buyInCents) {
        summary.prize.reset();
        summary.bounties.reset();
    } else if (summary.place && !summary.prize) {
        // A known place with no prize found counts as winning nothing; without a place the prize
        // stays unknown.
        summary.prize = 0;
    }
}

}  // namespace

std::expected<TournamentSummary, ParseError> parse_summary(std::string_view text,
                                                           std::span<const std::string> screen_names) {
    std::vector<NumberedLine> lines = block_file::kept_lines<NumberedLine>(text, text::trim);
    if (lines.empty())
        return std::unexpected(ParseError{"", "an empty tournament summary", 1});

    const NumberedLine& header = lines.front();
    std::string_view after_start = header.text;
    if (!take_prefix(after_start, header_start))
        return std::unexpected(block_file::refusal_at(header, "not a tournament summary"));
    // Without a comma, substr takes the rest of the line, so a header may end with its number.
    std::size_t comma = after_start.find(',');
    auto id = text::parse_uint<std::uint64_t>(text::trim(after_start.substr(0, comma)));
    if (!id)
        return std::unexpected(block_file::refusal_at(header, "no tournament number"));

    SummaryReader summary_reader{screen_names};
    // A reference into the reader, so the header's facts and those of the later lines land in one
    // object.
    TournamentSummary& summary = summary_reader.summary;
    summary.id = *id;
    if (comma != std::string_view::npos) {
        std::string_view described = text::trim(after_start.substr(comma + 1));
        // The last ", " separates the game, so "Spring, Day 1, Hold'em" gives the name "Spring,
        // Day 1" and the game "Hold'em". A single part is taken as the game.
        if (auto game = cut_last(described, ", ")) {
            summary.game = std::string(text::trim(game->after));
            summary.name = std::string(text::trim(game->before));
        } else {
            summary.game = std::string(described);
        }
    }

    for (const NumberedLine& line : std::span(lines).subspan(1))
        if (!summary_reader.read_line(line.text))
            return std::unexpected(block_file::refusal_at(line, "a buy-in it cannot read"));

    if (!summary_reader.buy_in_read)
        return std::unexpected(block_file::refusal_at(header, "no buy-in"));
    // An empty name from the header is cleared after the lines are read, so it still counts as a
    // name while read_line runs.
    if (summary.name && summary.name->empty())
        summary.name.reset();
    // A free buy-in may state no currency and then borrows the prize pool's. This must come before
    // the result is settled, which compares the target's currency with it.
    if (summary.buyInCents == 0u && !summary.currency)
        summary.currency = summary_reader.prize_pool_currency;
    summary_reader.settle_the_users_result();
    // The move is needed because summary is a reference to a member, which a plain return would
    // copy.
    return std::move(summary);
}

}  // namespace hands::pokerstars::summary
