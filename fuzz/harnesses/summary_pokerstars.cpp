// The PokerStars tournament-summary reader.
#include "check.hpp"
#include "hands/pokerstars/summary/summary_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)hands::pokerstars::summary::parse_summary(fuzz::text_of(data, size), fuzz::screen_names());
    return 0;
}
