// The Winamax tournament-summary reader.
#include "check.hpp"
#include "hands/winamax/summary/summary_reader.hpp"

// Both results are dropped, so a run fails only when a reader crashes, hangs or trips a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::text_of(data, size);
    (void)hands::winamax::summary::is_summary(text);
    (void)hands::winamax::summary::parse_summary(text, fuzz::screen_names());
    return 0;
}
