// The stored hand summary reader; a summary read is written and read again
// and must give the same summary.
#include "check.hpp"
#include "hands/library/hand_summary.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using hands::library::HandSummary;
    auto summary = HandSummary::deserialize(fuzz::text_of(data, size));
    if (!summary)
        return 0;
    std::string written = summary->serialize();
    auto again = HandSummary::deserialize(written);
    if (!again)
        fuzz::fail("a written summary reads again", again.error().text() + "\n" + written);
    fuzz::check(*again == *summary, "a written summary reads as the same summary", written);
    return 0;
}
