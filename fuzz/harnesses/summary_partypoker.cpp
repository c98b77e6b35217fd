// The Party Poker tournament-file reader.
#include "hands/partypoker/tournament_summary.hpp"
#include "summary_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::text_of(data, size);
    // A false result skips the check; otherwise what it holds goes to check_summary, which tests
    // texts only for UTF-8 input.
    if (auto summary = hands::partypoker::tournament_summary(text, fuzz::screen_names()))
        fuzz::check_summary(text, *summary);
    return 0;
}
