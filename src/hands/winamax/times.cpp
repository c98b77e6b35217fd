#include "hands/winamax/times.hpp"

#include "hands/pokerstars/times.hpp"

namespace hands::winamax {

// The header's time is written the way PokerStars writes a single time.
std::optional<SiteTime> parse_time(std::string_view text) {
    return pokerstars::parse_time(text);
}

}  // namespace hands::winamax
