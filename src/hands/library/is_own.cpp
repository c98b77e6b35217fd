/*
 * The hero is tested first, so a hand without one never has its name read.
 */
#include "hands/library/is_own.hpp"

#include <algorithm>

namespace hands::library {

bool is_dealt_to_one_of(const Hand& hand, const std::vector<std::string>& names) {
    return hand.hero && std::ranges::find(names, hand.hero->player) != names.end();
}

}  // namespace hands::library
