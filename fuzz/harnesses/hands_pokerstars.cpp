// The PokerStars hand histories: a file through the dispatch with the round trip
// of every stored text, and the site's own readers of one hand and of the
// newest hand.
#include "hands/pokerstars/hand_text.hpp"
#include "hands_common.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::text_of(data, size);
    fuzz::read_file_of(sites::SiteId::pokerstars, text);
    (void)hands::pokerstars::parse_hand(text);
    (void)hands::pokerstars::is_hand_history(text);
    (void)hands::pokerstars::is_in_another_language(text);
    (void)hands::pokerstars::parse_last_hand(text);
    (void)hands::site_of_text(text);
    return 0;
}
