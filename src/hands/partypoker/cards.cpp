/*
 * Splits the element's text into codes, settles first whether all of them are hidden, and
 * otherwise rewrites each code as rank then lower-case suit for the general card parser. One code
 * that makes no card refuses the whole text.
 */
#include "hands/partypoker/cards.hpp"

#include <string>

#include "text/text.hpp"

namespace hands::partypoker {

namespace {

char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The card of one code: a suit then a rank, "10" read as "T".
std::optional<Card> card_of(std::string_view code) {
    // "HA" becomes "Ah" and "S10" becomes "Ts". The rank is passed on unchanged, so whether it is
    // valid is left to the parser.
    std::string spelled;
    if (code.size() == 2)
        spelled = {code[1], lowered(code[0])};
    else if (code.size() == 3 && code.substr(1) == "10")
        spelled = {'T', lowered(code[0])};
    else
        return std::nullopt;
    return Card::parse(spelled);
}

}  // namespace

std::optional<DealtCards> read_cards(std::string_view text) {
    std::vector<std::string_view> codes = text::split_white_space(text);
    if (codes.empty())
        return std::nullopt;
    bool every_hidden = true;
    for (std::string_view code : codes)
        if (code != "X")
            every_hidden = false;
    // The number of hidden cards is not kept: "X" and "X X" give equal results.
    if (every_hidden)
        return DealtCards{true, {}};
    DealtCards dealt;
    // At least one code is not "X" here. Any "X" among them has a single character, which makes no
    // card, so a mix such as "HA X" is refused.
    for (std::string_view code : codes) {
        std::optional<Card> card = card_of(code);
        if (!card)
            return std::nullopt;
        dealt.cards.push_back(*card);
    }
    return dealt;
}

}  // namespace hands::partypoker
