/*
 * Turns short pieces of a tournament summary into values. read_buy_in tries three readings in
 * order, the freeroll word, bare chip counts and money with a currency code, and the first that
 * fits wins. Both numeric readings split the text with buy_in_pieces and join the parts again with
 * "+". The functions share no state, and letter case is folded for ASCII only, so the other bytes
 * of UTF-8 text stay as they are.
 */
#include "hands/pokerstars/summary/summary_texts.hpp"

#include <vector>

#include "hands/cut.hpp"
#include "hands/pokerstars/amounts.hpp"
#include "hands/pokerstars/buy_ins.hpp"
#include "text/text.hpp"

namespace hands::pokerstars::summary {

namespace {

using text::is_ascii_digit;

char lower_ascii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_freeroll_word(std::string_view text) {
    constexpr std::string_view word = "freeroll";
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower_ascii(text[i]) != word[i])
            return false;
    return true;
}

// The text cut at every "/" and every "+", each piece trimmed.
std::vector<std::string_view> buy_in_pieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    while (true) {
        // Without a separator the cut is npos and substr takes the whole rest, so the result has
        // at least one piece. "5+" gives "5" and an empty piece, which the callers have to refuse.
        std::size_t cut = text.find_first_of("/+");
        pieces.push_back(text::trim(text.substr(0, cut)));
        if (cut == std::string_view::npos)
            return pieces;
        text.remove_prefix(cut + 1);
    }
}

// Needs two or three parts, so a lone number is not play money. The digits are kept as text
// without their commas and never become a number, so no size overflows, and cents and currency
// stay absent.
std::optional<BuyIn> play_money(std::string_view text) {
    auto pieces = buy_in_pieces(text);
    if (pieces.size() != 2 && pieces.size() != 3)
        return std::nullopt;
    BuyIn buy_in;
    for (std::string_view piece : pieces) {
        std::string digits;
        for (char c : piece)
            if (c != ',')
                digits += c;
        if (digits.empty())
            return std::nullopt;
        for (char c : digits)
            if (!is_ascii_digit(c))
                return std::nullopt;
        if (!buy_in.text.empty())
            buy_in.text += '+';
        buy_in.text += digits;
    }
    return buy_in;
}

// Takes the code's length off the end of the text, which relies on buy_in_currency answering only
// for a text that ends in that code.
std::optional<BuyIn> money(std::string_view text) {
    auto currency = buy_in_currency(text);
    if (!currency)
        return std::nullopt;
    std::string_view code = currency_code(*currency);
    std::string_view amounts = text::trim_end(text.substr(0, text.size() - code.size()));
    auto pieces = buy_in_pieces(amounts);
    if (pieces.empty() || pieces.size() > 3)
        return std::nullopt;
    // The cents start at 0, not absent, because the loop adds to them: "$0.98/$0.12 USD" goes 0,
    // 98, 110. A sum that does not fit refuses the whole buy-in.
    BuyIn buy_in{"", 0, currency};
    for (std::string_view piece : pieces) {
        std::optional<std::uint64_t> value;
        for (std::string_view sign : currency_signs(*currency))
            if (piece.starts_with(sign)) {
                value = cents(piece.substr(sign.size()));
                break;
            }
        if (!value)
            return std::nullopt;
        buy_in.cents = text::checked_add(*buy_in.cents, *value);
        if (!buy_in.cents)
            return std::nullopt;
        if (!buy_in.text.empty())
            buy_in.text += '+';
        buy_in.text += piece;
    }
    buy_in.text += ' ';
    buy_in.text += code;
    return buy_in;
}

}  // namespace

std::optional<BuyIn> read_buy_in(std::string_view text) {
    // A freeroll costs a known 0 cents, unlike play money, whose cents are absent.
    if (is_freeroll_word(text))
        return BuyIn{"Freeroll", 0, std::nullopt};
    if (auto chips = play_money(text))
        return chips;
    return money(text);
}

std::optional<std::uint64_t> first_amount(std::string_view text) {
    std::size_t at = std::string_view::npos;
    std::size_t sign_size = 0;
    for (std::string_view sign : {"$", "£", "€"}) {
        std::size_t found = text.find(sign);
        // npos is the largest size, so the first sign found always beats it; after that only an
        // earlier sign does. The sign's size is kept because "£" and "€" take more than one byte
        // in UTF-8.
        if (found < at) {
            at = found;
            sign_size = sign.size();
        }
    }
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view run = text.substr(at + sign_size);
    std::size_t length = 0;
    while (length < run.size() && (is_ascii_digit(run[length]) || run[length] == ',' || run[length] == '.'))
        ++length;
    run = run.substr(0, length);
    // Punctuation of the sentence may follow the amount: "1,250.50." is cut back to "1,250.50".
    while (!run.empty() && (run.back() == ',' || run.back() == '.'))
        run.remove_suffix(1);
    return cents(run);
}

// The result is a view into the argument and lives no longer than its text. The entry number goes
// first, since it stands outside the quotes: "Bob" [2] in quotes loses " [2]", then the quotes. A
// bracket holding anything but digits stays part of the name.
std::string_view without_entry(std::string_view name) {
    if (auto entry = cut_last(name, " [")) {
        std::string_view number = entry->after;
        if (number.size() >= 2 && number.back() == ']') {
            number.remove_suffix(1);
            bool digits = true;
            for (char c : number)
                digits = digits && is_ascii_digit(c);
            if (digits)
                name = entry->before;
        }
    }
    // Three characters mean at least one between the quotes, so a bare pair of quotes stays, and
    // front() is not called on an empty name.
    if (text::count_scalars(name) >= 3 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    return name;
}

bool is_about_bounties(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        c = lower_ascii(c);
    return lowered.find("bount") != std::string::npos || lowered.find("eliminat") != std::string::npos ||
           lowered.find("knock") != std::string::npos;
}

}  // namespace hands::pokerstars::summary
