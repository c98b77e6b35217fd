/*
 * Turns written amounts into integers by dropping blanks and currency signs, checking the comma
 * groups, removing the commas and only then reading digits, either as a whole number or as cents.
 * The buy-in text reuses that reading only to tell whether every piece is zero; the pieces
 * themselves are shown as they were written.
 */
#include "hands/partypoker/amounts.hpp"

#include <vector>

#include "text/text.hpp"

namespace hands::partypoker {

namespace {

// The euro and pound signs span several bytes in UTF-8, so signs are matched as strings rather
// than as single characters.
constexpr std::string_view ignored_signs[] = {" ", "$", "\xE2\x82\xAC" /* € */, "\xC2\xA3" /* £ */};

// Other bytes are copied one at a time and left for the later digit checks to refuse. "€1 234.50"
// becomes "1234.50".
std::string without_signs(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    while (!text.empty()) {
        bool skipped = false;
        for (std::string_view sign : ignored_signs)
            if (text.starts_with(sign)) {
                text.remove_prefix(sign.size());
                skipped = true;
                break;
            }
        if (!skipped) {
            kept += text.front();
            text.remove_prefix(1);
        }
    }
    return kept;
}

// Whether every comma of the whole-number part starts a group of exactly
// three characters.
bool commas_group_thousands(std::string_view whole) {
    // "1,234,567" passes with two groups of three; "1,23" fails because its group has two
    // characters.
    std::size_t comma = whole.find(',');
    while (comma != std::string_view::npos) {
        std::size_t next = whole.find(',', comma + 1);
        std::size_t group = (next == std::string_view::npos ? whole.size() : next) - comma - 1;
        if (group != 3)
            return false;
        comma = next;
    }
    return true;
}

// True for empty text, so a caller that needs a digit must test for that itself.
bool all_digits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// "12.5" gives 12 units and a fraction of 50, hence 1250. "5." reads as 500, but ".5" is refused
// for want of a whole part, and a third decimal is refused rather than rounded.
std::optional<std::uint64_t> cents(std::string_view text) {
    std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view decimals = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (decimals.size() > 2 || whole.empty() || !all_digits(whole) || !all_digits(decimals))
        return std::nullopt;
    std::optional<std::uint64_t> units = text::parse_uint<std::uint64_t>(whole);
    if (!units)
        return std::nullopt;
    std::uint64_t fraction = 0;
    // Runs twice whatever the number of decimals, so a missing one counts as zero and "0.5" is 50
    // cents, not 5.
    for (std::size_t i = 0; i < 2; ++i)
        fraction = fraction * 10 + (i < decimals.size() ? static_cast<std::uint64_t>(decimals[i] - '0') : 0);
    // Scaling and adding are both checked, so a sum too large for 64 bits gives nothing instead of
    // wrapping round.
    std::optional<std::uint64_t> scaled = text::checked_mul<std::uint64_t>(*units, 100);
    if (!scaled)
        return std::nullopt;
    return text::checked_add<std::uint64_t>(*scaled, fraction);
}

}  // namespace

std::optional<std::uint64_t> amount(std::string_view text, bool in_cents) {
    std::string kept = without_signs(text);
    std::string_view whole = std::string_view(kept).substr(0, kept.find('.'));
    // Must come before the commas are erased, as the grouping cannot be told afterwards.
    if (!commas_group_thousands(whole))
        return std::nullopt;
    std::erase(kept, ',');
    if (!in_cents)
        return text::parse_uint<std::uint64_t>(kept);
    return cents(kept);
}

std::string buy_in(std::string_view text, std::optional<Currency> currency) {
    std::vector<std::string_view> pieces;
    bool all_zero = true;
    while (true) {
        std::size_t plus = text.find('+');
        std::string_view piece = text::trim(text.substr(0, plus));
        if (!piece.empty()) {
            pieces.push_back(piece);
            // A piece that cannot be read yields no value, which differs from zero, so such a
            // buy-in is shown as written and not taken for a freeroll.
            if (amount(piece, true) != std::uint64_t{0})
                all_zero = false;
        }
        if (plus == std::string_view::npos)
            break;
        text.remove_prefix(plus + 1);
    }
    // Text with no pieces at all leaves the flag true and so also reads as a freeroll.
    if (all_zero || !currency)
        return "Freeroll";
    std::string shown;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            shown += '+';
        shown += pieces[i];
    }
    shown += ' ';
    shown += currency_code(*currency);
    return shown;
}

// The match is exact: "eur" or a code with blanks around it gives nothing.
std::optional<Currency> currency_of_code(std::string_view code) {
    if (code == "EUR")
        return Currency::eur;
    if (code == "USD")
        return Currency::usd;
    if (code == "GBP")
        return Currency::gbp;
    if (code == "CAD")
        return Currency::cad;
    return std::nullopt;
}

}  // namespace hands::partypoker
