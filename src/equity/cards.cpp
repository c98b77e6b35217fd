#include "equity/cards.hpp"

#include <bit>

namespace equity {

std::optional<Card> parse_card(std::string_view text) {
    if (text.size() != 2)
        return std::nullopt;
    const auto rank = rank_letters.find(text[0]);
    const auto suit = suit_letters.find(text[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos)
        return std::nullopt;
    return static_cast<Card>(4 * rank + suit);
}

std::array<std::uint8_t, 5> top_ranks(std::uint32_t rank_mask, int n) {
    std::array<std::uint8_t, 5> ranks{};
    rank_mask &= 0x1FFF;
    for (int i = 0; i < n && i < 5 && rank_mask != 0; ++i) {
        const int top = std::bit_width(rank_mask) - 1;
        ranks[i] = static_cast<std::uint8_t>(top + 1);
        rank_mask &= ~(1u << top);
    }
    return ranks;
}

}  // namespace equity
