// The overlay windows on X11 through GTK: each a top-level window with the
// overlay page in its web view, laid over a poker table. It is undecorated,
// left out of the task bar and pager and never takes the focus (until its
// page asks for the keyboard); its input region is empty or the page's panels
// alone, so every other click reaches the table below. It stays directly in
// front of its table, never in front of a window that covers the table: the
// window manager keeps it there as a window of the table's (transient for
// it), and where none runs it is put there when shown. Where a compositor
// runs it has an RGBA visual and a see-through page; where none runs its
// shape is cut to the uncovered panels instead, so that the table still shows
// everywhere else.
//
// All overlay pages share one web process. A page is kept loaded ahead of
// time while tables may come (a poker client or the simulator runs) or
// overlays are open, and let go a little after neither holds, so that no web
// process stays for overlays that are gone.
//
// The requests may come from any thread and are queued to the main thread;
// which windows exist is kept under a mutex for the callers.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "overlay/windows/overlays.hpp"
#include "shell/gtk_shell.hpp"

namespace shell {

class GtkOverlayWindows : public overlay::windows::OverlayWindows {
public:
    // `shell` must outlive the object.
    explicit GtkOverlayWindows(GtkShell& shell);

    std::expected<void, std::string> build(const std::string& label, overlay::geometry::Rect frame,
                                           std::uint64_t table, std::function<void(std::uint64_t)> known) override;
    bool exists(const std::string& label) override;
    std::expected<void, std::string> move(const std::string& label, overlay::geometry::Rect frame) override;
    std::expected<void, std::string> show(const std::string& label) override;
    std::expected<void, std::string> hide(const std::string& label) override;
    std::expected<void, std::string> ignore_mouse(const std::string& label, bool ignore) override;
    std::expected<void, std::string> surface(const std::string& label,
                                             std::vector<overlay::windows::PanelRect> panels,
                                             std::vector<overlay::windows::PanelRect> covered) override;
    std::expected<void, std::string> take_keyboard(const std::string& label, bool take) override;
    std::expected<void, std::string> close(const std::string& label) override;
    std::expected<void, std::string> emit(const std::string& label, std::string_view event,
                                          std::string payload_json) override;
    void expect_tables(bool expected) override;

private:
    // What the main thread keeps of one overlay window.
    struct Surface {
        std::vector<overlay::windows::PanelRect> panels;
        std::vector<overlay::windows::PanelRect> covered;
        bool ignoring = true;
        bool composited = true;
        bool shown = false;  // shown over its table at least once
        std::uint64_t table = 0;  // the table window it is laid over
    };

    void reshape(GtkWindow* window, const Surface& surface);
    // Whether a page loaded ahead of time is wanted now. Main thread.
    bool spare_wanted() const;
    // Keeps a page loaded ahead of time while one is wanted, and lets it go a
    // little after none is. Main thread.
    void keep_or_drop_spare();
    // Has the shell load an overlay page ahead of time, a little later, when
    // one is still wanted then and none is kept. Main thread.
    void keep_a_spare_later(guint delay_ms);

    GtkShell& shell_;
    std::mutex mutex_;
    std::set<std::string, std::less<>> built_;
    // Main thread only:
    std::map<std::string, Surface, std::less<>> surfaces_;
    bool spare_queued_ = false;
    bool expecting_ = false;  // a poker client or the simulator runs
    guint drop_timer_ = 0;
};

}  // namespace shell
