// The GGPoker tournament-summary reader.
#include "hands/ggpoker/summary_reader.hpp"
#include "summary_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::text_of(data, size);
    (void)hands::ggpoker::is_summary(text);
    // is_summary's answer is dropped, so the parser also runs on text that is_summary would turn
    // down.
    fuzz::check_summary(text, hands::ggpoker::parse_summary(text));
    return 0;
}
