// The Party Poker (iPoker XML) hand histories: a session file through the
// dispatch with the round trip of every one-game document, and the site's own
// reader of one stored game.
#include "hands/partypoker/session_reader.hpp"
#include "hands_common.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::text_of(data, size);
    fuzz::read_file_of(sites::SiteId::partypoker, text);
    (void)hands::partypoker::parse_hand(text);
    (void)hands::partypoker::is_hand_history(text);
    (void)hands::site_of_text(text);
    return 0;
}
