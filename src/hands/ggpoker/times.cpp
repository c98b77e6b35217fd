#include "hands/ggpoker/times.hpp"

#include "hands/cut.hpp"
#include "hands/time_numbers.hpp"
#include "text/text.hpp"

namespace hands::ggpoker {

std::optional<SiteTime> parse_time(std::string_view text) {
    auto cut = cut_first(text::trim(text), " ");
    if (!cut)
        return std::nullopt;
    auto date = three_numbers(cut->before, '/');
    auto time = three_numbers(cut->after, ':');
    if (!date || !time)
        return std::nullopt;
    return SiteTime{local_time_text(*date, *time), std::string(local_zone)};
}

}  // namespace hands::ggpoker
