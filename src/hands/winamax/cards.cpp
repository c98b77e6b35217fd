#include "hands/winamax/cards.hpp"

#include <string>

namespace hands::winamax {

std::expected<std::vector<Card>, std::string_view> parse_cards(std::string_view text) {
    return pokerstars::parse_cards(text);
}

std::expected<StreetCards, std::string_view> street_cards(std::string_view text) {
    // Files written before about 2014 close the repeated board and open the
    // new cards with no blank between ("[9d 6h 8h][3h]"); read them as the
    // later form.
    if (std::size_t joined = text.rfind("]["); joined != std::string_view::npos) {
        std::string spaced(text.substr(0, joined + 1));
        spaced.append(" ").append(text.substr(joined + 1));
        return pokerstars::street_cards(spaced);
    }
    return pokerstars::street_cards(text);
}

}  // namespace hands::winamax
