// The PokerStars tournament-summary reader.
#include "hands/pokerstars/summary/summary_reader.hpp"
#include "summary_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::text_of(data, size);
    // A refused parse passes: check_summary returns at once on an error or when the input is not
    // UTF-8.
    fuzz::check_summary(text, hands::pokerstars::summary::parse_summary(text, fuzz::screen_names()));
    return 0;
}
