/*
 * Samples of the pointer and the left button become changes to the overlays' entries and messages
 * to their pages. `cycle` works in a fixed order (press, then who takes the mouse, then position)
 * because each stage reads flags that the one before it has set: `pressed_here` feeds `pointer`,
 * and `pointer` decides whether a position is sent. Each stage first collects labels during its
 * scan and calls the targets afterwards, since the scan runs under the registry's lock.
 */
#include "overlay/windows/cursor.hpp"

#include <chrono>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "json/json.hpp"
#include "logging/log.hpp"

namespace overlay::windows {

namespace {

constexpr std::string_view log_target = "overlay";
constexpr double reach = 6;  // how far around a panel the pointer still counts as over it

bool overlaps(const geometry::Rect& a, const geometry::Rect& b) {
    // Strict comparisons: rectangles that only share an edge do not overlap, such as one ending at
    // x 10 and one starting there.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(double x, double y, double left, double top, double width, double height) {
    return left <= x && x < left + width && top <= y && y < top + height;
}

// Sleeps in short steps so that a stop is seen soon.
void sleep_for(std::chrono::milliseconds total, const std::atomic<bool>& stop) {
    auto until = std::chrono::steady_clock::now() + total;
    // Each nap is at most 50 ms, or what is left if that is less. Should the deadline pass between
    // the check and the subtraction, the negative duration returns at once.
    while (!stop.load() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            until - std::chrono::steady_clock::now(), std::chrono::milliseconds(50)));
}

}  // namespace

bool is_over_a_panel(const CursorEntry& entry, double x, double y) {
    for (const auto& panel : entry.panels) {
        // Panels are relative to the overlay's corner, so the frame's origin is added. With
        // `frame.x` 100, `left` 20 and `width` 50, the pointer counts from x 114 up to, but not
        // including, 176.
        double left = entry.frame.x + panel.left - reach;
        double top = entry.frame.y + panel.top - reach;
        if (!inside(x, y, left, top, panel.width + 2 * reach, panel.height + 2 * reach))
            continue;
        if (entry.covered.empty() || panel.width <= 0 || panel.height <= 0)
            return true;
        // Covers are tested against the panel without its margin. One overlapping cover rules out
        // the whole panel, even where the pointer is on its free part; the loop then goes on, as
        // another panel may lie under the same point.
        geometry::Rect own{entry.frame.x + panel.left, entry.frame.y + panel.top, panel.width, panel.height};
        bool is_covered = false;
        for (const auto& cover : entry.covered)
            if (cover.width > 0 && cover.height > 0 && overlaps(cover, own))
                is_covered = true;
        if (!is_covered)
            return true;
    }
    return false;
}

bool CursorFollower::any_shown(CursorTargets& targets) {
    bool shown = false;
    targets.each_entry([&](CursorEntry& entry) { shown = shown || entry.shown; });
    return shown;
}

void CursorFollower::cycle(CursorTargets& targets, std::optional<geometry::Point> position, bool down) {
    // An unreadable position counts as being over nothing, so only a drag or a held press can then
    // keep the mouse with an overlay.
    auto over = [&](const CursorEntry& entry) {
        return position && is_over_a_panel(entry, position->x, position->y);
    };

    // Only the change from up to down counts, so a button held over many cycles is reported once.
    // `pressed_here` is settled here for the whole press and does not change as the pointer
    // travels.
    if (down && !was_down_) {
        std::vector<std::string> elsewhere;
        targets.each_entry([&](CursorEntry& entry) {
            entry.pressed_here = entry.shown && over(entry);
            if (entry.shown && !entry.dragging && !entry.pressed_here)
                elsewhere.push_back(entry.label);
        });
        for (const auto& label : elsewhere)
            targets.emit(label, "overlay:pressed-elsewhere", "null");
    }
    // Cleared before the scan below, so that the mouse can go back to the table in the same cycle
    // that sees the release.
    if (!down)
        targets.each_entry([](CursorEntry& entry) { entry.pressed_here = false; });
    was_down_ = down;

    // A press that began over a panel keeps the mouse with its overlay until
    // the button is let go: the page says it drags only once the pointer has
    // travelled, and a quick drag can leave the panel's area before that word
    // arrives; letting the mouse through then would take the rest of the drag
    // and its release from the page.
    std::vector<std::pair<std::string, bool>> changed;
    targets.each_entry([&](CursorEntry& entry) {
        if (!entry.shown)
            return;
        bool now_over = entry.dragging || over(entry) || entry.pressed_here;
        if (now_over != entry.pointer) {
            entry.pointer = now_over;
            changed.emplace_back(entry.label, now_over);
        }
    });
    for (const auto& [label, now_over] : changed) {
        logging::debug(log_target, "The cursor came over a panel, or left",
                       {logging::text("overlay", label), logging::field("over", now_over)});
        // The flag is inverted: over a panel means not ignoring the mouse.
        if (auto done = targets.ignore_mouse(label, !now_over); !done)
            logging::warn(log_target,
                          fmt::format("Could not change whether an overlay takes the mouse: {}", done.error()));
        targets.emit(label, "overlay:pointer", now_over ? "true" : "false");
    }

    std::vector<std::pair<std::string, geometry::Point>> moved;
    targets.each_entry([&](CursorEntry& entry) {
        // The page gets the position relative to its own corner: pointer x 130 with `frame.x` 100
        // gives 30. A resting pointer sends nothing. Leaving the panel or dragging forgets the
        // last position, so the next one is sent even if it is the same.
        if (position && entry.pointer && !entry.dragging) {
            geometry::Point page{position->x - entry.frame.x, position->y - entry.frame.y};
            if (!entry.cursor || entry.cursor->x != page.x || entry.cursor->y != page.y) {
                entry.cursor = page;
                moved.emplace_back(entry.label, page);
            }
        } else {
            entry.cursor.reset();
        }
    });
    for (const auto& [label, page] : moved) {
        json::Writer out;
        out.begin_object().key("x").value(page.x).key("y").value(page.y).end_object();
        targets.emit(label, "overlay:cursor", out.take());
    }
}

void follow_the_cursor(CursorTargets& targets, Pointer& pointer, const std::atomic<bool>& stop) {
    // One follower for the whole loop, because `was_down_` must carry over from cycle to cycle for
    // a press to be told from a held button.
    CursorFollower follower;
    while (!stop.load()) {
        if (!CursorFollower::any_shown(targets)) {
            sleep_for(std::chrono::milliseconds(250), stop);
            continue;
        }
        sleep_for(std::chrono::milliseconds(33), stop);
        auto position = pointer.position();
        bool down = pointer.left_button_down();
        follower.cycle(targets, position, down);
    }
}

}  // namespace overlay::windows
