// The registry of overlay windows: one see-through, click-through window per
// followed table, laid exactly over the table window, showing the overlay
// page with a HUD panel per seated player. Only the follow loop opens,
// retargets, moves, shows, hides and closes overlays (`apply`); the overlay
// commands, the watcher and the cursor follower read the registry or change
// single flags of an entry. The window toolkit is reached through
// `OverlayWindows`, whose requests are queued to the main thread.
//
// Shared by every thread for the life of the application. Two mutexes, one
// for the entries and one for the per-table templates, are never held
// together, and neither is held across a window request, an event, a
// `TableData` call or template work on the other.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "overlay/geometry/geometry.hpp"
#include "overlay/tables/live_table.hpp"
#include "overlay/windows/cursor.hpp"
#include "overlay/windows/overlay_state.hpp"
#include "overlay/windows/table_data.hpp"
#include "overlay/windows/table_templates.hpp"
#include "overlay/windows/windows.hpp"

namespace overlay::windows {

// The overlay number of a window label "overlay-N" (N a decimal u32, a
// leading "+" allowed); nothing for any other label.
std::optional<std::uint32_t> overlay_of(std::string_view label);

// The label of overlay number n: "overlay-n".
std::string overlay_label(std::uint32_t overlay);

// What the registry asks of the window toolkit. Every request is queued to
// the main thread and answers at once: an error only when it cannot be asked
// (no main loop). A request for a window that does not exist (any more) does
// nothing. Safe from any thread.
class OverlayWindows {
public:
    virtual ~OverlayWindows() = default;

    // Builds the window `label` showing the overlay page: invisible,
    // see-through, undecorated, out of the task bar and pager, never taking
    // the focus and letting the mouse through, at `frame`, kept directly in
    // front of the table window numbered `table`. Once built, `known` is told
    // the window's native number on the main thread.
    virtual std::expected<void, std::string> build(const std::string& label, geometry::Rect frame, std::uint64_t table,
                                                   std::function<void(std::uint64_t)> known) = 0;
    // Whether the window `label` was built and not yet closed.
    virtual bool exists(const std::string& label) = 0;
    virtual std::expected<void, std::string> move(const std::string& label, geometry::Rect frame) = 0;
    // Shows the window directly in front of its table window, and never in
    // front of a window that is in front of the table.
    virtual std::expected<void, std::string> show(const std::string& label) = 0;
    virtual std::expected<void, std::string> hide(const std::string& label) = 0;
    // Lets every mouse event through (`ignore`), or takes the mouse over the panels only.
    virtual std::expected<void, std::string> ignore_mouse(const std::string& label, bool ignore) = 0;
    // Where the page drew its panels and where other windows cover the
    // table, both in page units: only the panels may take the mouse, and
    // where no compositor runs only the uncovered panels are drawn.
    virtual std::expected<void, std::string> surface(const std::string& label, std::vector<PanelRect> panels,
                                                     std::vector<PanelRect> covered) = 0;
    // Hands the keyboard to the window while the user types into it, or takes it back.
    virtual std::expected<void, std::string> take_keyboard(const std::string& label, bool take) = 0;
    virtual std::expected<void, std::string> close(const std::string& label) = 0;
    // Sends the event to that one window's page, and to no other window.
    virtual std::expected<void, std::string> emit(const std::string& label, std::string_view event,
                                                  std::string payload_json) = 0;
    // Whether tables may soon get overlays (a poker client or the simulator
    // runs): what overlays need is then kept ready, and let go otherwise.
    virtual void expect_tables(bool) {}
};

class Overlays : public Windows, public CursorTargets {
public:
    // `windows` may be null: the registry then keeps its entries without windows.
    Overlays(std::shared_ptr<OverlayWindows> windows, std::shared_ptr<TableData> data);

    // The follow loop's commands, in order.
    void apply(const std::vector<tracker::Command>& commands, const WindowKnown& window_known) override;
    std::vector<tables::OpenTable> open_tables() const override;
    void expect_tables(bool expected) override;

    // Shows the overlay over its table window.
    void show(std::uint32_t overlay, std::uint64_t table_window);
    // Moves the overlay onto the frame, then tells its page where it is covered.
    void set_frame(std::uint32_t overlay, geometry::Rect frame);

    // The state of the overlay whose window is `label`; nothing for another label.
    std::optional<OverlayState> state(std::string_view label);
    // Sends the overlay its state when it differs from the last one computed.
    void send_state(std::uint32_t overlay);
    // Sends every overlay its state where it changed.
    void refresh();

    // Tells the overlay's page where other windows cover its table, in page units.
    void send_covered(std::uint32_t overlay);
    // The page's report of its panels; the first makes the overlay ready to show.
    void panels_laid_out(std::string_view label, const std::vector<PanelRect>& panels);
    void take_keyboard(std::string_view label, bool take);
    void dragging(std::string_view label, bool dragging);

    // The site and table size of the overlay's table.
    std::optional<std::pair<sites::SiteId, std::uint8_t>> table_of(std::string_view label) const;
    // The native number of the table window the overlay is shown over.
    std::optional<std::uint64_t> table_window_of(std::string_view label) const;
    std::optional<tables::LiveTable> table_of_overlay(std::string_view label) const;

    // The template the overlay's table is drawn with.
    std::optional<std::string> template_of(std::string_view label);
    // Gives the overlay's table the template `id`; whether it now has it.
    bool pick_template(std::string_view label, const std::string& id);
    // Makes every open table remember the template it shows now.
    void keep_templates();

    // The cursor follower's view.
    void each_entry(const std::function<void(CursorEntry&)>& visit) override;
    std::expected<void, std::string> ignore_mouse(const std::string& label, bool ignore) override;
    void emit(const std::string& label, std::string_view event, std::string payload) override;

    // How many overlays are open.
    std::size_t size() const;

private:
    struct Entry {
        CursorEntry view;  // label, flags, panels, covered areas, frame, pointer
        tables::LiveTable table;
        std::optional<OverlayState> sent;
        std::optional<std::uint64_t> table_window;
        bool ready = false;
    };

    void open(const tracker::Command& command, const WindowKnown& window_known);
    void hide(std::uint32_t overlay);
    void close(std::uint32_t overlay);

    // Changes the entry of `overlay` under the lock; its label, or nothing
    // when no such overlay is open.
    std::optional<std::string> change_entry(std::uint32_t overlay, const std::function<void(Entry&)>& change);

    std::shared_ptr<OverlayWindows> windows_;
    std::shared_ptr<TableData> data_;
    mutable std::mutex entries_mutex_;
    std::map<std::uint32_t, Entry> entries_;
    std::mutex templates_mutex_;
    TableTemplates templates_;
};

}  // namespace overlay::windows
