/*
 * Reads a card from exactly two characters, such as "Td", and writes it back; ranks are upper case
 * and suits lower case, so "td" and "10d" are both refused.
 */
#include <string_view>

#include "hands/hand.hpp"

namespace hands {

namespace {

bool is_rank(char c) {
    switch (c) {
    case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
    case 'T': case 'J': case 'Q': case 'K': case 'A':
        return true;
    default:
        return false;
    }
}

bool is_suit(char c) {
    return c == 'c' || c == 'd' || c == 'h' || c == 's';
}

}  // namespace

std::optional<Card> Card::parse(std::string_view text) {
    if (text.size() != 2 || !is_rank(text[0]) || !is_suit(text[1]))
        return std::nullopt;
    return Card{static_cast<char32_t>(text[0]), static_cast<char32_t>(text[1])};
}

std::string Card::text() const {
    // A rank and suit that came from parse are ASCII, so narrowing them loses nothing.
    return {static_cast<char>(rank), static_cast<char>(suit)};
}

}  // namespace hands
