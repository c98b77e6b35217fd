// The GGPoker hand histories: a file through the dispatch (which names the
// players by seat) with the round trip of every stored text, and the site's
// own reader of one hand.
#include "hands/ggpoker/hand_text.hpp"
#include "hands_common.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::text_of(data, size);
    fuzz::read_file_of(sites::SiteId::ggpoker, text);
    (void)hands::ggpoker::parse_hand(text);
    (void)hands::ggpoker::is_hand_history(text);
    (void)hands::site_of_text(text);
    return 0;
}
