/*
 * Finds the tables in play from the hand-history files that changed lately. current_all stamps the
 * folders, forgets cached files that are no longer listed, reads each live file whose stamp is new
 * through last_hand_of, and builds tables from the hands with table_of. Parsed hands stay in
 * cache_ between calls, which is the only state here.
 */
#include "overlay/tables/live_tables.hpp"

#include <algorithm>
#include <limits>

#include "hands/dispatch.hpp"
#include "hands/pokerstars/hand_text.hpp"
#include "hands/winamax/hand_text.hpp"
#include "support/files.hpp"

namespace overlay::tables {

namespace {

using Clock = std::chrono::system_clock;

// Paths are compared component by component: "a/b" and "a//b" are one file.
std::string path_key(const std::filesystem::path& path) {
    // This works on the path's text and does not ask the file system, so two links to one file
    // keep separate keys.
    return path.lexically_normal().generic_string();
}

// Carries the file time beside the table, which has none of its own, so that the sort can prefer
// the newest file.
struct Kept {
    LiveTable table;
    hands::library::FileTime modified;
};

}  // namespace

bool is_live(hands::library::FileTime modified, Clock::time_point now) {
    constexpr std::int64_t per_second = 1'000'000'000;
    // The bound is 9223372035 seconds. Multiplied by a billion it still leaves room in an int64
    // for more than a second of nanoseconds.
    constexpr std::int64_t widest = std::numeric_limits<std::int64_t>::max() / per_second - 1;
    if (modified.seconds > widest)
        return true;  // far in the future
    if (modified.seconds < -widest)
        return false;  // long before the epoch
    const std::int64_t now_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    const std::int64_t modified_ns = modified.seconds * per_second + modified.nanoseconds;
    if (modified_ns >= now_ns)
        return true;
    // The difference fits 64 unsigned bits even where it does not fit 63.
    const std::uint64_t age = static_cast<std::uint64_t>(now_ns) - static_cast<std::uint64_t>(modified_ns);
    // The limit is inclusive: a file aged exactly 600 s is still live.
    return age <= static_cast<std::uint64_t>(live_for.count()) * per_second;
}

std::optional<hands::Hand> last_hand_of(std::string_view text) {
    sites::SiteId site = hands::site_of_text(text);
    // These sites are turned away before the choice below, which would hand their texts to the
    // PokerStars reader.
    if (site == sites::SiteId::partypoker || site == sites::SiteId::ggpoker)
        return std::nullopt;
    auto result = site == sites::SiteId::winamax ? hands::winamax::parse_last_hand(text)
                                                 : hands::pokerstars::parse_last_hand(text);
    // The result has two layers, and both must hold a value before the hand is moved out.
    if (!result || !*result)
        return std::nullopt;
    return std::move(**result);
}

std::expected<std::vector<LiveTable>, std::error_code> LiveTables::current_all(
    const std::vector<std::filesystem::path>& folders, const settings::Accounts& accounts, bool heroes_from_hand,
    Clock::time_point now) {
    std::vector<hands::library::FileStamp> stamps;
    std::optional<std::error_code> failure;
    bool any_listed = false;
    for (const auto& folder : folders) {
        auto listed = hands::library::stamp_folder(folder);
        if (!listed) {
            failure = listed.error();
            continue;
        }
        any_listed = true;
        std::ranges::move(*listed, std::back_inserter(stamps));
    }
    // One listed folder is enough to go on. An empty folder list sets no failure and yields an
    // empty result.
    if (failure && !any_listed)
        return std::unexpected(*failure);

    std::unordered_map<std::string, std::size_t> listed_keys;
    for (std::size_t i = 0; i < stamps.size(); ++i)
        listed_keys.emplace(path_key(stamps[i].path), i);
    // Files of a folder that failed to list are missing from the stamps too, so their entries go
    // and are read afresh once the folder lists again.
    std::erase_if(cache_, [&](const auto& entry) { return !listed_keys.contains(entry.first); });

    std::vector<Kept> kept;
    for (const auto& stamp : stamps) {
        std::string key = path_key(stamp.path);
        if (!stamp.modified || !is_live(*stamp.modified, now)) {
            cache_.erase(key);
            continue;
        }
        auto found = cache_.find(key);
        // A file that can't be read or has no usable hand is stored with an empty hand, so it is
        // not tried again until its stamp changes.
        if (found == cache_.end() || found->second.stamp != stamp) {
            std::optional<hands::Hand> hand;
            if (auto text = support::files::read_file(stamp.path))
                hand = last_hand_of(*text);
            found = cache_.insert_or_assign(key, Read{stamp, std::move(hand)}).first;
        }
        if (!found->second.last_hand)
            continue;
        // table_of runs on cached hands as well, so changed accounts take effect without reading
        // the file again.
        if (auto table = table_of(*found->second.last_hand, accounts, heroes_from_hand))
            kept.push_back(Kept{std::move(*table), *stamp.modified});
    }

    std::ranges::stable_sort(kept, [](const Kept& a, const Kept& b) {
        if (a.table.key != b.table.key)
            return a.table.key < b.table.key;
        return a.modified > b.modified;
    });
    std::vector<LiveTable> tables;
    // The sort has put equal keys side by side with the newest file first, so the first entry of
    // each run is the one to keep.
    for (auto& entry : kept)
        if (tables.empty() || tables.back().key != entry.table.key)
            tables.push_back(std::move(entry.table));
    return tables;
}

}  // namespace overlay::tables
