// The Party Poker tournament-file reader.
#include "check.hpp"
#include "hands/partypoker/tournament_summary.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)hands::partypoker::tournament_summary(fuzz::text_of(data, size), fuzz::screen_names());
    return 0;
}
