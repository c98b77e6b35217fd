/*
 * Turns a printed buy-in into cents: buy_in_currency finds the trailing currency code,
 * buy_in_parts cuts that code off and reads each signed part, and buy_in_cents adds the parts up.
 * A text without a known code gives nothing, save the freeroll word in buy_in_cents.
 */
#include "hands/pokerstars/buy_ins.hpp"

#include "hands/pokerstars/amounts.hpp"
#include "text/text.hpp"

namespace hands::pokerstars {

std::optional<Currency> buy_in_currency(std::string_view text) {
    for (Currency currency : currencies_in_order) {
        std::string_view code = currency_code(currency);
        // The length test keeps the index of the blank from falling below zero.
        if (text.size() > code.size() && text.ends_with(code) && text[text.size() - code.size() - 1] == ' ')
            return currency;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint64_t>> buy_in_parts(std::string_view text) {
    auto currency = buy_in_currency(text);
    if (!currency)
        return std::nullopt;
    // For $4.40+$0.60 USD this drops the last 4 bytes, the code and its blank.
    std::string_view rest = text.substr(0, text.size() - currency_code(*currency).size() - 1);
    std::vector<std::uint64_t> parts;
    while (true) {
        std::size_t plus = rest.find('+');
        std::string_view part = rest.substr(0, plus);
        std::optional<std::uint64_t> value;
        for (std::string_view sign : currency_signs(*currency))
            if (part.starts_with(sign)) {
                value = cents(part.substr(sign.size()));
                break;
            }
        // One part without the currency's sign, an empty one included, refuses the whole buy-in.
        if (!value)
            return std::nullopt;
        parts.push_back(*value);
        if (plus == std::string_view::npos)
            return parts;
        rest.remove_prefix(plus + 1);
    }
}

std::optional<std::uint64_t> buy_in_cents(std::string_view text, std::string_view freeroll) {
    if (text == freeroll)
        return 0;
    auto parts = buy_in_parts(text);
    if (!parts)
        return std::nullopt;
    std::uint64_t sum = 0;
    for (std::uint64_t part : *parts) {
        auto next = text::checked_add(sum, part);
        if (!next)
            return std::nullopt;  // a buy-in beyond 64 bits is no money we can hold
        sum = *next;
    }
    return sum;
}

}  // namespace hands::pokerstars
