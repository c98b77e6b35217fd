// The table simulator's window-list file reader: the titles by window number.
#include "check.hpp"
#include "overlay/sim/started.hpp"
#include "text/text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const auto& [number, title] : overlay::sim::titles_in(fuzz::text_of(data, size)))
        fuzz::check(text::is_valid_utf8(title), "a title read is UTF-8", title);
    return 0;
}
