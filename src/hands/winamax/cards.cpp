#include "hands/winamax/cards.hpp"

namespace hands::winamax {

std::expected<std::vector<Card>, std::string_view> parse_cards(std::string_view text) {
    return pokerstars::parse_cards(text);
}

std::expected<StreetCards, std::string_view> street_cards(std::string_view text) {
    return pokerstars::street_cards(text);
}

}  // namespace hands::winamax
