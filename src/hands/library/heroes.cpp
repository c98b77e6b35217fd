#include "hands/library/library.hpp"

#include <algorithm>
#include <map>

namespace hands::library {

std::vector<std::string> Library::heroes(std::optional<sites::SiteId> site) const {
    std::map<std::string, std::uint64_t> counts;
    for (const Hand& hand : hands_)
        if (hand.hero && (!site || hand.site == *site))
            ++counts[hand.hero->player];

    // The map holds the names in byte order, so a stable sort by count keeps
    // ties in name order.
    std::vector<std::pair<std::string, std::uint64_t>> ranked(counts.begin(), counts.end());
    std::ranges::stable_sort(ranked, std::ranges::greater{}, &std::pair<std::string, std::uint64_t>::second);
    std::vector<std::string> names;
    names.reserve(ranked.size());
    for (auto& [name, count] : ranked)
        names.push_back(std::move(name));
    return names;
}

}  // namespace hands::library
