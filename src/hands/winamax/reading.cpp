#include "hands/winamax/reading.hpp"

#include "text/text.hpp"

namespace hands::winamax {

bool add_to(AmountsByPlayer& amounts, std::string_view player, std::uint64_t amount) {
    auto entry = amounts.find(player);
    if (entry == amounts.end()) {
        amounts.emplace(std::string(player), amount);
        return true;
    }
    auto sum = text::checked_add(entry->second, amount);
    if (!sum)
        return false;
    entry->second = *sum;
    return true;
}

}  // namespace hands::winamax
