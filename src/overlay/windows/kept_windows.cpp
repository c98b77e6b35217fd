/*
 * The tracker's commands become edits to a map keyed by overlay number, and the cursor follower
 * reads and writes the same entries through `each_entry`, under the same mutex. With no windows to
 * tell, `ignore_mouse` reports success and `emit` drops its event.
 */
#include "overlay/windows/kept_windows.hpp"

#include <fmt/format.h>

#include "logging/log.hpp"

namespace overlay::windows {

namespace {

constexpr std::string_view kept_log_target = "overlay";

}  // namespace

void KeptWindows::apply(const std::vector<tracker::Command>& commands, const WindowKnown&) {
    using Kind = tracker::Command::Kind;
    {
        // Held over the whole batch, so a reader sees either none or all of its commands applied.
        std::lock_guard lock(mutex_);
        for (const auto& command : commands) {
            auto found = entries_.find(command.overlay);
            if (command.kind == Kind::open) {
                // Opening a number that is already present replaces its entry whole; the new one
                // starts hidden, with no panels or covers.
                Kept kept;
                kept.entry.label = overlay_label(command.overlay);
                kept.entry.frame = command.frame;
                kept.table = command.table;
                entries_.insert_or_assign(command.overlay, std::move(kept));
                continue;
            }
            // A command for an overlay that is not open changes nothing, though it is still logged
            // below.
            if (found == entries_.end())
                continue;
            CursorEntry& entry = found->second.entry;
            switch (command.kind) {
            case Kind::table: found->second.table = command.table; break;
            case Kind::move: entry.frame = command.frame; break;
            case Kind::show: entry.shown = true; break;
            case Kind::hide:
                // The follower skips hidden overlays when it updates `pointer`, so a flag left set
                // would survive until the next show and the page would not be told afresh.
                entry.shown = false;
                entry.pointer = false;
                entry.dragging = false;
                break;
            case Kind::covered: entry.covered = command.covered; break;
            case Kind::close: entries_.erase(found); break;
            case Kind::open: break;
            }
        }
    }
    for (const auto& command : commands)
        logging::debug(kept_log_target, "An overlay was asked to change",
                       {logging::field("overlay", command.overlay), logging::text("asked", tracker::label(command))});
}

std::vector<tables::OpenTable> KeptWindows::open_tables() const {
    std::vector<tables::LiveTable> kept;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [overlay, entry] : entries_)
            kept.push_back(entry.table);
    }
    return tables::open_tables(kept);
}

// `visit` runs with the mutex held, and it is not recursive: calling back into this object from
// `visit` would deadlock.
void KeptWindows::each_entry(const std::function<void(CursorEntry&)>& visit) {
    std::lock_guard lock(mutex_);
    for (auto& [overlay, kept] : entries_)
        visit(kept.entry);
}

std::expected<void, std::string> KeptWindows::ignore_mouse(const std::string&, bool) {
    return {};
}

void KeptWindows::emit(const std::string&, std::string_view, std::string) {}

}  // namespace overlay::windows
