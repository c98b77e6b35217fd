/*
 * Turns the follow loop's commands and the pages' reports into changes of a map keyed by overlay
 * number, then into requests to the window toolkit. Commands enter through apply, while callers
 * that hold a window label have overlay_of turn it back into the number. Methods change or copy an
 * entry under entries_mutex_, let the lock go, and only then call the toolkit, the table data or
 * each other, because the mutex is not recursive. An overlay becomes visible once it has both a
 * show command and a first panel report, whichever comes last.
 */
#include "overlay/windows/overlays.hpp"

#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "logging/log.hpp"

namespace overlay::windows {

namespace {

constexpr std::string_view overlays_log_target = "overlay";
constexpr std::string_view label_prefix = "overlay-";

// Zero width or height passes, so a collapsed panel is kept, while a negative size, an infinity or
// a NaN in any value rejects the panel.
bool finite_panel(const PanelRect& panel) {
    return std::isfinite(panel.left) && std::isfinite(panel.top) && std::isfinite(panel.width) &&
           std::isfinite(panel.height) && panel.width >= 0 && panel.height >= 0;
}

}  // namespace

std::optional<std::uint32_t> overlay_of(std::string_view label) {
    if (!label.starts_with(label_prefix))
        return std::nullopt;
    std::string_view rest = label.substr(label_prefix.size());
    // from_chars accepts no plus sign, so one is dropped by hand: "overlay-+7" gives 7, but
    // "overlay-++7" still fails.
    if (rest.starts_with('+'))
        rest.remove_prefix(1);
    if (rest.empty())
        return std::nullopt;
    std::uint32_t number = 0;
    // Both checks are needed: "overlay-4294967296" overflows 32 bits and sets the error, while
    // "overlay-7x" parses as 7 without an error and is caught only because the end stops before
    // the "x".
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    if (error != std::errc() || end != rest.data() + rest.size())
        return std::nullopt;
    return number;
}

std::string overlay_label(std::uint32_t overlay) {
    return fmt::format("overlay-{}", overlay);
}

Overlays::Overlays(std::shared_ptr<OverlayWindows> windows, std::shared_ptr<TableData> data)
    : windows_(std::move(windows)), data_(std::move(data)) {}

std::size_t Overlays::size() const {
    std::lock_guard lock(entries_mutex_);
    return entries_.size();
}

// Commands run strictly in the order given, so an open must come before the other commands for its
// number. Commands for a number with no entry change nothing in the registry.
void Overlays::apply(const std::vector<tracker::Command>& commands, const WindowKnown& window_known) {
    using Kind = tracker::Command::Kind;
    for (const auto& command : commands) {
        const std::uint32_t n = command.overlay;
        switch (command.kind) {
        case Kind::open: open(command, window_known); break;
        case Kind::table: {
            {
                // The inner scope ends the lock before send_state, which takes the same mutex
                // again and would otherwise deadlock.
                std::lock_guard lock(entries_mutex_);
                if (auto found = entries_.find(n); found != entries_.end())
                    found->second.table = command.table;
            }
            send_state(n);
            break;
        }
        case Kind::move: set_frame(n, command.frame); break;
        case Kind::show: {
            bool ready = false;
            {
                // Storing the table window and reading ready happen under one lock, as do the
                // opposite steps in panels_laid_out. Whichever side comes second therefore sees
                // the other's value, and the overlay cannot be left waiting with both conditions
                // met.
                std::lock_guard lock(entries_mutex_);
                auto found = entries_.find(n);
                // This break leaves the whole case, not just the block, and the lock is released
                // on the way out.
                if (found == entries_.end())
                    break;
                found->second.table_window = command.window;
                ready = found->second.ready;
            }
            // A page that has not reported its panels yet is shown by its first report.
            if (ready)
                show(n, command.window);
            break;
        }
        case Kind::hide: hide(n); break;
        case Kind::covered: {
            bool known = false;
            {
                std::lock_guard lock(entries_mutex_);
                if (auto found = entries_.find(n); found != entries_.end()) {
                    found->second.view.covered = command.covered;
                    known = true;
                }
            }
            if (known)
                send_covered(n);
            break;
        }
        case Kind::close: close(n); break;
        }
    }
}

// Registers the overlay, asks for its window and places it. The window stays invisible here, as
// showing needs a separate show command and the page's first report.
void Overlays::open(const tracker::Command& command, const WindowKnown& window_known) {
    const std::uint32_t n = command.overlay;
    const std::string label = overlay_label(n);
    {
        // The entry goes in before the window is requested, so a page that asks by label finds it.
        // Reusing a number replaces the old entry whole: ready is false again and sent is empty,
        // so the next state goes out even if it equals the old one.
        Entry entry;
        entry.view.label = label;
        entry.view.frame = command.frame;
        entry.table = command.table;
        std::lock_guard lock(entries_mutex_);
        entries_.insert_or_assign(n, std::move(entry));
    }
    if (windows_) {
        // The callback runs later on the main thread, possibly after this call has returned, so it
        // holds its own copies of the function and the number instead of references.
        WindowKnown known = window_known;
        auto built = windows_->build(label, command.frame, command.window, [known, n](std::uint64_t native) {
            if (native > 0 && known)
                known(n, native);
        });
        // Without a window the entry is taken out again, so size, open_tables and refresh do not
        // count an overlay that could not be built.
        if (!built) {
            logging::error(overlays_log_target, fmt::format("Could not open an overlay: {}", built.error()));
            std::lock_guard lock(entries_mutex_);
            entries_.erase(n);
            return;
        }
    }
    set_frame(n, command.frame);
    // size takes entries_mutex_ itself, so no lock may be held at this point.
    logging::info(overlays_log_target, "Overlay opened",
                  {logging::field("overlay", n), logging::text("table", command.table.table),
                   logging::field("size", static_cast<unsigned>(command.table.max_seats)),
                   logging::field("seats", command.table.seats.size()), logging::field("tables", size())});
}

void Overlays::expect_tables(bool expected) {
    if (windows_)
        windows_->expect_tables(expected);
}

// The callback runs with entries_mutex_ held, so it may touch only the entry and must not call a
// method that locks the registry. The label comes back as a copy, which lets the caller make its
// window request after the lock is gone.
std::optional<std::string> Overlays::change_entry(std::uint32_t overlay, const std::function<void(Entry&)>& change) {
    std::lock_guard lock(entries_mutex_);
    auto found = entries_.find(overlay);
    if (found == entries_.end())
        return std::nullopt;
    change(found->second);
    return found->second.view.label;
}

void Overlays::hide(std::uint32_t overlay) {
    const auto label = change_entry(overlay, [](Entry& entry) {
        // Forgetting the table window matters for a page that is still loading: its first report
        // then finds no table to be shown over and leaves the overlay hidden.
        entry.table_window.reset();
        entry.view.shown = false;
        entry.view.dragging = false;
        entry.view.pointer = false;
    });
    // The flags above are already reset at this point, so the entry reads as hidden even when
    // there is no window to hide.
    if (!label || !windows_ || !windows_->exists(*label))
        return;
    auto hidden = windows_->hide(*label);
    // Clicks are let through again only if the hide request was accepted; otherwise the first
    // error is kept for the warning.
    if (hidden)
        hidden = windows_->ignore_mouse(*label, true);
    if (!hidden)
        logging::warn(overlays_log_target, fmt::format("Could not hide an overlay: {}", hidden.error()));
    (void)windows_->emit(*label, "overlay:pointer", "false");
    logging::debug(overlays_log_target, "Overlay hidden", {logging::field("overlay", overlay)});
}

// Removes the entry first and the window second, so lookups by label find nothing once the window
// starts to go. An unknown number skips both steps and still logs the remaining count.
void Overlays::close(std::uint32_t overlay) {
    std::optional<std::string> label;
    std::size_t left = 0;
    {
        std::lock_guard lock(entries_mutex_);
        if (auto found = entries_.find(overlay); found != entries_.end()) {
            // The label lives inside the entry and has to be copied out before the erase destroys
            // it.
            label = found->second.view.label;
            entries_.erase(found);
        }
        left = entries_.size();
    }
    if (label && windows_ && windows_->exists(*label))
        if (auto closed = windows_->close(*label); !closed)
            logging::warn(overlays_log_target, fmt::format("Could not close an overlay: {}", closed.error()));
    logging::info(overlays_log_target, "Overlay closed", {logging::field("overlay", overlay), logging::field("tables", left)});
}

// Marks the entry as shown even when it has no window. The table window number is only logged
// here; the one kept in the entry was stored by apply.
void Overlays::show(std::uint32_t overlay, std::uint64_t table_window) {
    const auto label = change_entry(overlay, [](Entry& entry) { entry.view.shown = true; });
    if (!label)
        return;
    if (windows_ && windows_->exists(*label))
        if (auto shown = windows_->show(*label); !shown)
            logging::warn(overlays_log_target, fmt::format("Could not show an overlay: {}", shown.error()));
    logging::debug(overlays_log_target, "Overlay shown over its table",
                   {logging::field("overlay", overlay), logging::field("above", table_window)});
}

void Overlays::set_frame(std::uint32_t overlay, geometry::Rect frame) {
    // The new frame is stored before the window checks, so later covered areas are worked out from
    // it even if the move request fails.
    const auto label = change_entry(overlay, [&](Entry& entry) { entry.view.frame = frame; });
    if (!label || !windows_ || !windows_->exists(*label))
        return;
    if (auto moved = windows_->move(*label, frame); !moved)
        logging::warn(overlays_log_target, fmt::format("Could not move an overlay: {}", moved.error()));
    // Checking the level first avoids formatting the frame on every move when debug logging is
    // off.
    if (logging::enabled(logging::Level::debug, overlays_log_target))
        logging::debug(overlays_log_target, "Overlay moved",
                       {logging::field("overlay", overlay), logging::text("frame", fmt::format("{}", frame))});
    // Covered areas are sent relative to the frame, so a move changes them even if the covering
    // windows stayed where they were.
    send_covered(overlay);
}

std::vector<tables::OpenTable> Overlays::open_tables() const {
    // The tables are copied under the lock and grouped into the answer after it is released.
    std::vector<tables::LiveTable> open;
    {
        std::lock_guard lock(entries_mutex_);
        for (const auto& [overlay, entry] : entries_)
            open.push_back(entry.table);
    }
    return tables::open_tables(open);
}

// Works on a copy of the table, so counters and settings are fetched without holding the entries.
// Without a data source the state is built from default settings, no HUD value and empty counters.
std::optional<OverlayState> Overlays::state(std::string_view label) {
    auto table = table_of_overlay(label);
    if (!table)
        return std::nullopt;
    auto [settings, hud] = data_ ? data_->settings()
                                 : std::pair<positions::OverlaySettings, settings::PageValue>{};
    std::vector<std::string> players;
    players.reserve(table->seats.size());
    for (const auto& seat : table->seats)
        players.push_back(seat.player);
    stats::CountsByPlayer counters;
    std::optional<std::uint8_t> client_seat;
    if (data_) {
        // The format matters only when the tournament number is absent: a table flagged as in a
        // tournament but without a number gets the players' counters over tournament tables, not
        // those of a single tournament.
        const auto format = table->in_tournament ? stats::GameFormat::tournament : stats::GameFormat::cash;
        counters = table->tournament
                       ? data_->tournament_counters(table->simulated, table->site, *table->tournament, players)
                       : data_->counters(table->simulated, table->site, players, format);
        client_seat = data_->client_hero_seat(table->simulated, table->site, table->max_seats);
    }
    settings::PageValue shown;
    {
        // The lock is needed because hud_for also writes: it remembers the template this table is
        // drawn with.
        std::lock_guard lock(templates_mutex_);
        shown = templates_.hud_for(*table, hud);
    }
    return state_of(*table, counters, settings, std::move(shown), client_seat);
}

void Overlays::send_state(std::uint32_t overlay) {
    const std::string label = overlay_label(overlay);
    auto computed = state(label);
    if (!computed)
        return;
    {
        std::lock_guard lock(entries_mutex_);
        // Looked up a second time because the state was computed without the lock, and the overlay
        // may have closed in between.
        auto found = entries_.find(overlay);
        if (found == entries_.end())
            return;
        // An empty sent never counts as unchanged, so the first state after opening always passes
        // this check.
        const bool unchanged = found->second.sent && *found->second.sent == *computed;
        found->second.sent = *computed;
        if (unchanged)
            return;
    }
    if (!windows_)
        return;
    if (auto sent = windows_->emit(label, "overlay:state", state_json(*computed)); !sent)
        logging::warn(overlays_log_target, fmt::format("Could not tell an overlay what to show: {}", sent.error()));
}

void Overlays::refresh() {
    // Numbers are collected first because send_state locks the registry itself. One whose overlay
    // closes before its turn is skipped there.
    std::vector<std::uint32_t> open;
    {
        std::lock_guard lock(entries_mutex_);
        for (const auto& [overlay, entry] : entries_)
            open.push_back(overlay);
    }
    for (std::uint32_t overlay : open)
        send_state(overlay);
}

// Copies what it needs under the lock, then gives the same covered areas to the toolkit through
// surface and to the page as an event. An empty list is sent too, which tells the page that
// nothing covers the table any more.
void Overlays::send_covered(std::uint32_t overlay) {
    std::string label;
    std::vector<PanelRect> covered;
    std::vector<PanelRect> panels;
    {
        std::lock_guard lock(entries_mutex_);
        auto found = entries_.find(overlay);
        if (found == entries_.end())
            return;
        const Entry& entry = found->second;
        // With the overlay at x 100, y 50, a covering window at x 80, y 60 of 200 by 100 becomes
        // -20, 10, 200, 100.
        panels = entry.view.panels;
        // Relative to the overlay and never clipped: a covering window that
        // reaches past the table gives negative or oversize values.
        for (const auto& rect : entry.view.covered)
            covered.push_back(
                {rect.x - entry.view.frame.x, rect.y - entry.view.frame.y, rect.width, rect.height});
        label = entry.view.label;
    }
    const std::string payload = panel_rects_json(covered);
    logging::debug(overlays_log_target, "Overlay told where its table is covered",
                   {logging::field("overlay", overlay), logging::text("covered", payload)});
    if (!windows_)
        return;
    if (windows_->exists(label))
        (void)windows_->surface(label, std::move(panels), covered);
    if (auto sent = windows_->emit(label, "overlay:covered", payload); !sent)
        logging::warn(overlays_log_target, fmt::format("Could not tell an overlay where its table is covered: {}", sent.error()));
}

// Each report replaces the panels of the one before. Only the first can show the overlay; later
// ones just refresh the panels and covered areas.
void Overlays::panels_laid_out(std::string_view label, const std::vector<PanelRect>& panels) {
    auto overlay = overlay_of(label);
    if (!overlay)
        return;
    std::vector<PanelRect> kept;
    // Bad panels are dropped one by one, so a report of three panels with one NaN keeps the other
    // two. A report left empty still makes the overlay ready.
    for (const auto& panel : panels)
        if (finite_panel(panel))
            kept.push_back(panel);
    bool first = false;
    std::optional<std::uint64_t> table_window;
    {
        std::lock_guard lock(entries_mutex_);
        auto found = entries_.find(*overlay);
        if (found == entries_.end())
            return;
        Entry& entry = found->second;
        entry.view.panels = kept;
        first = !entry.ready;
        entry.ready = true;
        // Stays empty if no show command has come yet or a hide came after it; the next show
        // command then finds ready set and shows the overlay itself.
        if (first)
            table_window = entry.table_window;
    }
    if (first)
        logging::info(overlays_log_target, "Overlay ready: its page has laid out its panels",
                      {logging::field("overlay", *overlay), logging::field("panels", kept.size())});
    if (logging::enabled(logging::Level::debug, overlays_log_target))
        logging::debug(overlays_log_target, "Overlay's panels laid out",
                       {logging::field("overlay", *overlay), logging::text("panels", panel_rects_json(kept))});
    // Comes before show, so the toolkit is given the panels before it is asked to make the window
    // visible.
    send_covered(*overlay);
    if (first && table_window)
        show(*overlay, *table_window);
}

void Overlays::take_keyboard(std::string_view label, bool take) {
    auto overlay = overlay_of(label);
    if (!overlay)
        return;
    {
        // Only confirms that the overlay is open, and the block ends the lock before the window
        // request.
        std::lock_guard lock(entries_mutex_);
        if (!entries_.contains(*overlay))
            return;
    }
    if (!windows_ || !windows_->exists(std::string(label)))
        return;
    if (auto handed = windows_->take_keyboard(std::string(label), take); !handed)
        logging::warn(overlays_log_target, fmt::format("Could not hand the keyboard over: {}", handed.error()));
}

void Overlays::dragging(std::string_view label, bool dragging) {
    auto overlay = overlay_of(label);
    if (!overlay)
        return;
    std::lock_guard lock(entries_mutex_);
    if (auto found = entries_.find(*overlay); found != entries_.end())
        found->second.view.dragging = dragging;
}

// Gives back a copy, so callers can work on the table without the lock while apply replaces the
// one in the entry.
std::optional<tables::LiveTable> Overlays::table_of_overlay(std::string_view label) const {
    auto overlay = overlay_of(label);
    if (!overlay)
        return std::nullopt;
    std::lock_guard lock(entries_mutex_);
    auto found = entries_.find(*overlay);
    if (found == entries_.end())
        return std::nullopt;
    return found->second.table;
}

std::optional<std::pair<sites::SiteId, std::uint8_t>> Overlays::table_of(std::string_view label) const {
    auto table = table_of_overlay(label);
    if (!table)
        return std::nullopt;
    return std::pair{table->site, table->max_seats};
}

// Empty for an unknown label, and also for an open overlay that was not given a show command yet
// or has been hidden since.
std::optional<std::uint64_t> Overlays::table_window_of(std::string_view label) const {
    auto overlay = overlay_of(label);
    if (!overlay)
        return std::nullopt;
    std::lock_guard lock(entries_mutex_);
    auto found = entries_.find(*overlay);
    if (found == entries_.end())
        return std::nullopt;
    return found->second.table_window;
}

// Only looks the template up and does not remember it, unlike state, which goes through hud_for.
std::optional<std::string> Overlays::template_of(std::string_view label) {
    auto table = table_of_overlay(label);
    if (!table || !data_)
        return std::nullopt;
    auto hud = data_->settings().second;
    if (!hud)
        return std::nullopt;
    std::lock_guard lock(templates_mutex_);
    return templates_.drawn(*table, *hud);
}

// Changes only the remembered choice and sends nothing. Pages of this table, or of its whole
// tournament, get the new look with their next send_state.
bool Overlays::pick_template(std::string_view label, const std::string& id) {
    auto table = table_of_overlay(label);
    if (!table || !data_)
        return false;
    auto hud = data_->settings().second;
    std::lock_guard lock(templates_mutex_);
    return templates_.pick(*table, hud, id);
}

// Pins each open table to its present template, so it has to run while the settings still name the
// old active one. If "a" is active, tables without a choice remember "a" and keep it after "b"
// becomes active.
void Overlays::keep_templates() {
    if (!data_)
        return;
    auto hud = data_->settings().second;
    std::vector<tables::LiveTable> open;
    {
        std::lock_guard lock(entries_mutex_);
        for (const auto& [overlay, entry] : entries_)
            open.push_back(entry.table);
    }
    std::lock_guard lock(templates_mutex_);
    for (const auto& table : open)
        (void)templates_.hud_for(table, hud);
}

// The visitor runs with entries_mutex_ held and may change the entries in place, but calling a
// registry method that locks, such as show or hide, would deadlock.
void Overlays::each_entry(const std::function<void(CursorEntry&)>& visit) {
    std::lock_guard lock(entries_mutex_);
    for (auto& [overlay, entry] : entries_)
        visit(entry.view);
}

// A missing window counts as success, so a caller working from an older label gets no error after
// the overlay has closed.
std::expected<void, std::string> Overlays::ignore_mouse(const std::string& label, bool ignore) {
    if (!windows_ || !windows_->exists(label))
        return {};
    return windows_->ignore_mouse(label, ignore);
}

void Overlays::emit(const std::string& label, std::string_view event, std::string payload) {
    if (windows_)
        (void)windows_->emit(label, event, std::move(payload));
}

}  // namespace overlay::windows
