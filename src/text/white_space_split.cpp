/*
 * Collects the runs in one forward pass as views into the text; run_start moves only when white
 * space is met.
 */
#include "text/text.hpp"

namespace text {

std::vector<std::string_view> split_white_space(std::string_view text) {
    std::vector<std::string_view> runs;
    std::size_t at = 0;
    std::size_t run_start = 0;
    while (at < text.size()) {
        std::size_t next = at;
        std::optional<char32_t> c = next_scalar(text, next);
        if (!c) {
            // An undecodable byte is stepped over singly and leaves run_start alone, so it stays
            // inside its run.
            ++at;
            continue;
        }
        if (is_white_space(*c)) {
            if (at > run_start)
                runs.push_back(text.substr(run_start, at - run_start));
            run_start = next;
        }
        at = next;
    }
    if (text.size() > run_start)
        runs.push_back(text.substr(run_start));
    return runs;
}

}  // namespace text
