/*
 * Reads window titles to decide whether they look like table windows, which live table they name
 * and which amounts they print, and pairs windows with tables on that basis. Most checks rest on
 * whole, which finds a word with no letter or digit running into it. assign_seeing uses names to
 * find the candidates for a window and the printed blinds to settle ties. It works in two phases,
 * windows choosing tables and then tables choosing among those windows, and a tie that stays open
 * becomes a doubt instead of a guess.
 */
#include "overlay/titles/titles.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "text/text.hpp"

namespace overlay::titles {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The scalar that ends just before byte `end`; nothing at the start or on invalid bytes.
std::optional<char32_t> scalar_before(std::string_view text, std::size_t end) {
    if (end == 0)
        return std::nullopt;
    std::size_t start = end - 1;
    // Steps back over UTF-8 continuation bytes to the lead byte, four bytes at most. For a
    // two-byte letter ending at 2, start goes from 1 to 0.
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    std::size_t pos = start;
    auto scalar = text::next_scalar(text, pos);
    // The decoded scalar must end exactly at `end`; otherwise the bytes in front do not form one
    // whole character.
    if (!scalar || pos != end)
        return std::nullopt;
    return scalar;
}

// `pos` is a copy, so next_scalar moves this one and the caller's position stays put.
std::optional<char32_t> scalar_at(std::string_view text, std::size_t pos) {
    return text::next_scalar(text, pos);
}

// An absent scalar counts as not alphanumeric, which makes the edge of the text a word boundary.
bool alphanumeric(std::optional<char32_t> c) {
    return c && text::is_alphanumeric(*c);
}

bool is_amount(std::string_view piece) {
    auto is_sign_at_start = [&](std::string_view sign) { return piece.starts_with(sign); };
    auto is_sign_at_end = [&](std::string_view sign) { return piece.ends_with(sign); };
    constexpr std::string_view signs[] = {"$", "\xC2\xA3", "\xE2\x82\xAC"};
    // Signs come off either end until a pass finds none. Two of them take several bytes, so the
    // whole sign's length is removed.
    for (bool trimmed = true; trimmed && !piece.empty();) {
        trimmed = false;
        for (auto sign : signs)
            if (is_sign_at_start(sign)) {
                piece.remove_prefix(sign.size());
                trimmed = true;
            } else if (is_sign_at_end(sign)) {
                piece.remove_suffix(sign.size());
                trimmed = true;
            }
    }
    // A lone sign is empty by now and fails, and so does a piece like ".50", since an amount must
    // begin with a digit.
    if (piece.empty() || !is_digit(piece.front()))
        return false;
    return std::ranges::all_of(piece, [](char c) { return is_digit(c) || c == ',' || c == '.'; });
}

std::string two_digits(std::uint64_t n) {
    return fmt::format("{:02}", n);
}

// Lists the ways a title may write the amount. 123450 cents gives "1234.50", "1234.5", "1,234.50"
// and "1,234.5"; 500 cents gives "5.00" and "5"; 5 cents gives "0.05" alone.
std::vector<std::string> money_forms(std::uint64_t amount, bool in_cents) {
    if (!in_cents)
        return amount_in_chips(amount);
    std::uint64_t whole_part = amount / 100, cents = amount % 100;
    std::vector<std::string> forms;
    for (const auto& s : amount_in_chips(whole_part)) {
        if (cents == 0) {
            forms.push_back(s + ".00");
            forms.push_back(s);
        } else if (cents % 10 == 0) {
            forms.push_back(s + "." + two_digits(cents));
            forms.push_back(fmt::format("{}.{}", s, cents / 10));
        } else {
            forms.push_back(s + "." + two_digits(cents));
        }
    }
    // Below 1000 the plain and the grouped digits are the same, so each form turns up twice until
    // this removes the copies.
    std::ranges::sort(forms);
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    return forms;
}

// Whether the title holds both blinds of the table.
bool holds_the_blinds(std::string_view title, const tables::LiveTable& table) {
    // A table with a currency has its blinds in cents, one without has them in chips.
    bool in_cents = table.currency.has_value();
    return holds_the_amount(title, table.small_blind, in_cents) && holds_the_amount(title, table.big_blind, in_cents);
}

}  // namespace

std::vector<std::size_t> whole(std::string_view word, std::string_view text) {
    std::vector<std::size_t> ends;
    // Needed for the loop below to end: an empty word would be found at the same position again
    // and again.
    if (word.empty())
        return ends;
    std::size_t first_pos = 0;
    // A side of the word is checked only if the word has a letter or digit there. A needle ending
    // in "#" may thus be followed directly by digits.
    bool starts_alnum = alphanumeric(scalar_at(word, first_pos));
    bool ends_alnum = alphanumeric(scalar_before(word, word.size()));
    for (std::size_t found = text.find(word); found != std::string_view::npos;
         found = text.find(word, found + word.size())) {
        std::size_t end = found + word.size();
        // In the text "15 5" the word "5" is refused at position 1 because of the "1" before it
        // and accepted at position 3, so the result is the single end 4.
        if (starts_alnum && alphanumeric(scalar_before(text, found)))
            continue;
        if (ends_alnum && alphanumeric(scalar_at(text, end)))
            continue;
        ends.push_back(end);
    }
    return ends;
}

std::optional<std::string_view> first_number(std::string_view text) {
    auto start = std::ranges::find_if(text, is_digit);
    if (start == text.end())
        return std::nullopt;
    std::size_t begin = static_cast<std::size_t>(start - text.begin());
    std::size_t end = begin;
    while (end < text.size() && is_digit(text[end]))
        ++end;
    // Only the first run of digits is tried. "Table 12" gives "12", while "12a" and "1,234" give
    // nothing even if a clean number follows later.
    if (alphanumeric(scalar_at(text, end)))
        return std::nullopt;
    if (end < text.size() && (text[end] == '.' || text[end] == ',') && end + 1 < text.size() && is_digit(text[end + 1]))
        return std::nullopt;
    return text.substr(begin, end - begin);
}

bool stakes_in(std::string_view title, char separator) {
    for (std::string_view piece : text::split_white_space(title)) {
        // The split is at the first separator of the piece, and both sides must be amounts:
        // "$1/$2" passes, "5/" fails on its empty right side.
        auto at = piece.find(separator);
        if (at == std::string_view::npos)
            continue;
        if (is_amount(piece.substr(0, at)) && is_amount(piece.substr(at + 1)))
            return true;
    }
    return false;
}

bool winamax_cash_on_windows(std::string_view title) {
    constexpr std::string_view beginning = "Winamax ";
    if (!title.starts_with(beginning))
        return false;
    std::string_view rest = text::trim(title.substr(beginning.size()));
    // The last space splits name and number, so the name may have spaces itself. "Winamax Nice 02"
    // passes with "Nice" and "02"; "Winamax 12" has no name and fails.
    auto space = rest.rfind(' ');
    if (space == std::string_view::npos || text::trim(rest.substr(0, space)).empty())
        return false;
    std::string_view number = rest.substr(space + 1);
    return !number.empty() && std::ranges::all_of(number, is_digit);
}

std::vector<std::string> amount_in_chips(std::uint64_t amount) {
    std::string digits = std::to_string(amount);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three. For 1234567
        // that is at i = 1 and i = 4, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return {digits, grouped};
}

bool shows_a_table(sites::SiteId site, std::string_view title) {
    // These words rule a title out in upper or lower case and wherever they stand, even inside a
    // longer word.
    std::string lowered = text::lower(title);
    for (std::string_view word : {"zoom", "lobby", "cashier"})
        if (lowered.find(word) != std::string::npos)
            return false;
    switch (site) {
    case sites::SiteId::partypoker:
    case sites::SiteId::ggpoker:
        return false;
    case sites::SiteId::winamax:
        if (title.find("(#") != std::string_view::npos)
            return true;
        if (title.find(" - ") != std::string_view::npos && stakes_in(title, '-'))
            return true;
        return winamax_cash_on_windows(title);
    case sites::SiteId::pokerstars:
        // Each "Tournament" in the title is tried, since one of them may belong to the event's own
        // name. The number and " Table " are both looked for after the word.
        for (std::size_t end : whole("Tournament", title)) {
            std::string_view after = title.substr(end);
            if (first_number(after) && after.find(" Table ") != std::string_view::npos)
                return true;
        }
        if (title.find(" - Logged In as ") != std::string_view::npos)
            return stakes_in(title, '/');
        return false;
    }
    return false;
}

// Tells whether the title carries the table's name in the form its site prints. Cash tables need
// the bare name as a whole word, and an empty name matches nothing; tournament names are taken
// apart first.
bool names(std::string_view title, const tables::LiveTable& table) {
    const std::string_view name = table.table;
    if (!table.in_tournament)
        return !name.empty() && !whole(name, title).empty();
    if (table.site != sites::SiteId::winamax) {
        auto space = name.find(' ');
        if (space == std::string_view::npos || space == 0)
            return false;
        // For the name "123456 7" the title must hold "123456" as a whole word, and the first
        // number after it must be "7". In "Tournament 123456 Table 77" that number is "77", so it
        // does not match.
        std::string_view tournament = name.substr(0, space);
        std::string_view number = text::trim(name.substr(space + 1));
        return std::ranges::any_of(whole(tournament, title), [&](std::size_t end) {
            auto found = first_number(title.substr(end));
            return found && *found == number;
        });
    }
    auto hash = name.rfind('#');
    if (hash == std::string_view::npos)
        return false;
    // The name "Sunday(123)#004" becomes the needle "Sunday(123)(#".
    std::string needle = fmt::format("{}(#", name.substr(0, hash));
    return std::ranges::any_of(whole(needle, title), [&](std::size_t end) {
        std::size_t digits = end;
        while (digits < title.size() && is_digit(title[digits]))
            ++digits;
        // At least one digit and then ")" must follow the needle. Which number the digits make is
        // not compared with the table's own label.
        return digits > end && digits < title.size() && title[digits] == ')';
    });
}

bool holds_the_amount(std::string_view title, std::uint64_t amount, bool in_cents) {
    for (const auto& form : money_forms(amount, in_cents))
        for (std::size_t end : whole(form, title)) {
            if (end == title.size())
                return true;
            char next = title[end];
            // A "." or "," before another digit means that the form is just the start of a longer
            // number, so 1 is not found in "1,000". At the end of the title, or before anything
            // but a digit, the mark is punctuation.
            if (next != '.' && next != ',')
                return true;
            if (end + 1 == title.size() || !is_digit(title[end + 1]))
                return true;
        }
    return false;
}

// The pointers in `tables` must not be null, and the indexes in the returned pairs refer to that
// list. A window that loses its table in the second phase gets no second choice.
Assignment assign_seeing(const std::vector<std::pair<std::uint64_t, std::string_view>>& windows,
                         const std::vector<const tables::LiveTable*>& tables, const std::set<std::uint64_t>& seen) {
    Assignment assignment;
    // First phase: every window chooses at most one table.
    std::vector<std::optional<std::size_t>> choices(windows.size());
    for (std::size_t w = 0; w < windows.size(); ++w) {
        std::string_view title = windows[w].second;
        std::vector<std::size_t> candidates;
        std::size_t longest = 0;
        for (std::size_t t = 0; t < tables.size(); ++t)
            if (names(title, *tables[t])) {
                candidates.push_back(t);
                longest = std::max(longest, tables[t]->table.size());
            }
        // A table name may sit inside a longer one: "Halley" and "Halley II" both match the title
        // "Halley II". Only the longest names stay candidates.
        std::erase_if(candidates, [&](std::size_t t) { return tables[t]->table.size() != longest; });
        if (candidates.size() == 1) {
            choices[w] = candidates.front();
            continue;
        }
        if (candidates.empty())
            continue;
        // The blinds settle the tie only if exactly one candidate has both of them in the title;
        // none or several leave it open.
        auto holding = std::ranges::find_if(candidates, [&](std::size_t t) { return holds_the_blinds(title, *tables[t]); });
        if (holding != candidates.end() &&
            std::none_of(holding + 1, candidates.end(), [&](std::size_t t) { return holds_the_blinds(title, *tables[t]); })) {
            choices[w] = *holding;
            continue;
        }
        std::vector<std::string> named;
        for (std::size_t t : candidates)
            named.push_back(tables[t]->table);
        // The sorted order makes doubts about the same tables compare equal, in whatever order the
        // tables came.
        std::ranges::sort(named);
        assignment.doubts.push_back(Doubt::several_tables(std::move(named)));
    }
    // Second phase: every table takes at most one of the windows that chose it.
    for (std::size_t t = 0; t < tables.size(); ++t) {
        std::vector<std::size_t> choosers;
        for (std::size_t w = 0; w < windows.size(); ++w)
            if (choices[w] == t)
                choosers.push_back(w);
        if (choosers.empty())
            continue;
        if (choosers.size() == 1) {
            assignment.pairs.emplace_back(windows[choosers.front()].first, t);
            continue;
        }
        // The same test turned round: one table, and the windows that chose it. Exactly one title
        // must hold the blinds.
        auto holds = [&](std::size_t w) { return holds_the_blinds(windows[w].second, *tables[t]); };
        auto holding = std::ranges::find_if(choosers, holds);
        if (holding != choosers.end() && std::none_of(holding + 1, choosers.end(), holds)) {
            assignment.pairs.emplace_back(windows[*holding].first, t);
            continue;
        }
        // All choosers are considered again here, not just those holding the blinds. With one of
        // them on screen the others are passed over without a doubt.
        std::vector<std::size_t> on_screen;
        for (std::size_t w : choosers)
            if (seen.contains(windows[w].first))
                on_screen.push_back(w);
        if (on_screen.size() == 1) {
            assignment.pairs.emplace_back(windows[on_screen.front()].first, t);
            continue;
        }
        assignment.doubts.push_back(Doubt::windows(tables[t]->table, choosers.size()));
    }
    std::ranges::sort(assignment.pairs);
    std::ranges::sort(assignment.doubts);
    return assignment;
}

}  // namespace overlay::titles
