/*
 * Compares the present windows and live tables with the overlays already open and returns the
 * commands that bring the overlays up to date. Tracker::step pairs windows with tables per site,
 * adds placeholders for table windows without a hand, closes what no longer matches, opens or
 * retargets the rest, and then updates visibility, place and covered areas. Between steps tracked_
 * remembers what was last sent, so only changes cause commands. own_window has to be told each
 * overlay's native window after the open command, so that covering can leave it out.
 */
#include "overlay/tracker/tracker.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace overlay::tracker {

namespace {

using geometry::Rect;
using source::WindowInfo;

bool has_size(const Rect& r) {
    return r.width > 0 && r.height > 0;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one from 0
// to 100 and one starting at 100 are apart.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool is_visible(const WindowInfo& window) {
    return window.on_screen && has_size(window.bounds);
}

// A name in the warnings' quoted, escaped form.
std::string quoted_name(std::string_view text) {
    return fmt::format("{:?}", text);
}

std::string warning_for(const titles::Doubt& doubt) {
    if (doubt.kind == titles::Doubt::Kind::windows)
        return fmt::format("{} windows name the table {}: none gets an overlay", doubt.count, quoted_name(doubt.table));
    std::vector<std::string> names;
    for (const auto& name : doubt.tables)
        names.push_back(quoted_name(name));
    return fmt::format("A window names several tables being played ([{}]): it gets no overlay",
                       fmt::join(names, ", "));
}

// The caller must make sure that window.site is set. The window number in the key keeps several
// placeholders apart, and the waiting flag keeps them out of open_tables. Once a hand names the
// window's table, step retargets the same overlay to it.
tables::LiveTable placeholder(const WindowInfo& window) {
    tables::LiveTable table;
    table.key = fmt::format("{}/waiting/{}", sites::log_name(*window.site), window.number);
    table.waiting = true;
    table.max_seats = 6;
    table.site = *window.site;
    return table;
}

}  // namespace

Command Command::open(tables::LiveTable table, Rect frame, std::uint32_t overlay, std::uint64_t window) {
    return Command{.kind = Kind::open, .overlay = overlay, .table = std::move(table), .frame = frame, .window = window};
}
Command Command::retarget(std::uint32_t overlay, tables::LiveTable table) {
    return Command{.kind = Kind::table, .overlay = overlay, .table = std::move(table)};
}
Command Command::move(Rect frame, std::uint32_t overlay) {
    return Command{.kind = Kind::move, .overlay = overlay, .frame = frame};
}
Command Command::show(std::uint64_t window, std::uint32_t overlay) {
    return Command{.kind = Kind::show, .overlay = overlay, .window = window};
}
Command Command::hide(std::uint32_t overlay) {
    return Command{.kind = Kind::hide, .overlay = overlay};
}
Command Command::cover(std::vector<Rect> covered, std::uint32_t overlay) {
    return Command{.kind = Kind::covered, .overlay = overlay, .covered = std::move(covered)};
}
Command Command::close(std::uint32_t overlay) {
    return Command{.kind = Kind::close, .overlay = overlay};
}

// Some labels differ from the names of the functions that build the commands: retarget yields
// "table", move yields "frame" and cover yields "covered".
std::string_view label(const Command& command) {
    switch (command.kind) {
    case Command::Kind::open: return "open";
    case Command::Kind::table: return "table";
    case Command::Kind::move: return "frame";
    case Command::Kind::show: return "show";
    case Command::Kind::hide: return "hide";
    case Command::Kind::covered: return "covered";
    case Command::Kind::close: return "close";
    }
    return "";
}

std::vector<Rect> covering(const std::vector<WindowInfo>& windows, std::uint64_t table_window,
                           const std::set<std::uint64_t>& own) {
    std::vector<Rect> covered;
    const WindowInfo* table = nullptr;
    // The table's window is looked up first because its bounds are needed to judge the windows
    // listed before it. If it is absent or off screen, nothing covers it.
    for (const auto& window : windows)
        if (window.number == table_window && window.on_screen) {
            table = &window;
            break;
        }
    if (!table)
        return covered;
    for (const auto& window : windows) {
        // Windows earlier in the list count as in front, so the scan stops at the table itself. It
        // also stops at the first off-screen window, so the list must hold on-screen windows
        // first.
        if (!window.on_screen || window.number == table_window)
            break;
        // The overlays lie over the tables themselves and must not count as covering them.
        if (own.contains(window.number))
            continue;
        if (has_size(window.bounds) && has_size(table->bounds) && overlaps(window.bounds, table->bounds))
            covered.push_back(window.bounds);
    }
    return covered;
}

void Tracker::own_window(std::uint32_t overlay, std::uint64_t native) {
    // A report for an overlay that has been closed is ignored. Entries are removed when step
    // closes their overlay, so one added later would stay for good.
    bool followed = std::ranges::any_of(tracked_, [&](const auto& entry) { return entry.second.overlay == overlay; });
    if (followed)
        own_windows_.insert_or_assign(overlay, native);
}

Step Tracker::step(const std::vector<WindowInfo>& windows, const std::vector<tables::LiveTable>& live) {
    Step out;
    // The pointers lead into `windows` and are good for this call only.
    std::unordered_map<std::uint64_t, const WindowInfo*> by_number;
    for (const auto& window : windows)
        by_number.emplace(window.number, &window);

    // Match windows to tables, site by site.
    std::vector<std::pair<std::uint64_t, std::size_t>> pairs;
    std::vector<titles::Doubt> gathered;
    for (sites::SiteId site : sites::all_sites) {
        std::vector<std::pair<std::uint64_t, std::string_view>> titled;
        std::set<std::uint64_t> seen;
        bool any = false;
        for (const auto& window : windows) {
            if (window.site != site)
                continue;
            any = true;
            // A window without a title can't be matched, yet it still counts as one of the site's
            // windows.
            if (window.title)
                titled.emplace_back(window.number, *window.title);
            if (window.on_screen)
                seen.insert(window.number);
        }
        if (!any)
            continue;
        std::vector<const tables::LiveTable*> of_site;
        // Remembers where each of the site's tables stands in `live`, because the assignment
        // answers with indexes into the shorter list.
        std::vector<std::size_t> positions;
        for (std::size_t i = 0; i < live.size(); ++i)
            if (live[i].site == site) {
                of_site.push_back(&live[i]);
                positions.push_back(i);
            }
        auto assignment = titles::assign_seeing(titled, of_site, seen);
        for (auto [window, index] : assignment.pairs)
            pairs.emplace_back(window, positions[index]);
        std::ranges::move(assignment.doubts, std::back_inserter(gathered));
    }
    std::ranges::sort(pairs);
    std::ranges::sort(gathered);

    // Each doubt is reported once while it lasts.
    std::set<titles::Doubt> current(gathered.begin(), gathered.end());
    for (const auto& doubt : current)
        if (doubts_.insert(doubt).second)
            out.warnings.push_back(warning_for(doubt));
    // Forgetting settled doubts lets the same one be reported anew if it returns.
    std::erase_if(doubts_, [&](const titles::Doubt& doubt) { return !current.contains(doubt); });

    std::map<std::uint64_t, tables::LiveTable> matched;
    for (auto [window, index] : pairs)
        matched.emplace(window, live[index]);

    for (const auto& window : windows) {
        // Placeholders are for titled windows of a known site that have no table yet; simulator
        // windows never get one.
        if (!window.title || !window.site || matched.contains(window.number) ||
            simulator_windows_.contains(window.number))
            continue;
        if (*window.site != sites::SiteId::pokerstars && *window.site != sites::SiteId::winamax)
            continue;
        if (!titles::shows_a_table(*window.site, *window.title))
            continue;
        // A window that names a live table but was not paired with it, for example because of a
        // doubt, must stay without an overlay, so it gets no placeholder either.
        bool names_a_table = std::ranges::any_of(live, [&](const tables::LiveTable& table) {
            return table.site == *window.site && titles::names(*window.title, table);
        });
        if (!names_a_table)
            matched.emplace(window.number, placeholder(window));
    }
    // When the user is out, dropping the match makes the next loop close the overlay. No
    // placeholder steps in, since the title still names the live table.
    std::erase_if(matched, [](const auto& entry) { return entry.second.hero_out; });

    for (auto it = tracked_.begin(); it != tracked_.end();) {
        if (matched.contains(it->first)) {
            ++it;
            continue;
        }
        // The native window is forgotten together with its overlay, before the tracked entry that
        // holds the overlay's number is erased.
        own_windows_.erase(it->second.overlay);
        out.commands.push_back(Command::close(it->second.overlay));
        it = tracked_.erase(it);
    }

    for (auto& [number, table] : matched) {
        if (auto found = tracked_.find(number); found != tracked_.end()) {
            // The whole table value is compared, so a new hand, stack or level is enough to send
            // it again.
            if (found->second.table != table) {
                found->second.table = table;
                out.commands.push_back(Command::retarget(found->second.overlay, table));
            }
            continue;
        }
        const WindowInfo& window = *by_number.at(number);
        // No overlay is opened for a window that can't be seen; the next step tries again.
        // Overlays already open are hidden further down instead of closed.
        if (!is_visible(window))
            continue;
        std::uint32_t overlay = ++last_overlay_;
        // The command takes a copy of the table here, so the move into tracked_ on the following
        // line has to come after it.
        out.commands.push_back(Command::open(table, window.bounds, overlay, number));
        tracked_.emplace(number, Tracked{.table = std::move(table), .covered = {}, .placed = window.bounds, .overlay = overlay});
    }

    std::set<std::uint64_t> own;
    for (const auto& [overlay, native] : own_windows_)
        own.insert(native);
    for (auto& [number, tracked] : tracked_) {
        // The lookup can't fail: the entries left in tracked_ all have a match, and matches are
        // made from this step's windows.
        const WindowInfo& window = *by_number.at(number);
        if (!is_visible(window)) {
            // Hide is sent once, on the change from shown to hidden. Moves and covered areas are
            // not followed while the window is out of sight.
            if (tracked.shown)
                out.commands.push_back(Command::hide(tracked.overlay));
            tracked.shown = false;
            continue;
        }
        // Place and covered areas are brought up to date before show is sent, so an overlay that
        // returns appears where its window is now.
        if (window.bounds != tracked.placed) {
            tracked.placed = window.bounds;
            out.commands.push_back(Command::move(window.bounds, tracked.overlay));
        }
        auto covered = covering(windows, number, own);
        // An uncovered table gives an empty list, which is sent too if something covered it
        // before.
        if (covered != tracked.covered) {
            tracked.covered = covered;
            out.commands.push_back(Command::cover(std::move(covered), tracked.overlay));
        }
        if (!tracked.shown) {
            out.commands.push_back(Command::show(number, tracked.overlay));
            tracked.shown = true;
        }
    }
    return out;
}

}  // namespace overlay::tracker
