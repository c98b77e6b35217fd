// The overlay windows on X11 through GTK: each a top-level window with the
// overlay page in its web view, laid over a poker table. It is undecorated,
// kept above, left out of the task bar and pager and never takes the focus
// (until its page asks for the keyboard); its input region is empty or the
// page's panels alone, so every other click reaches the table below. Where a
// compositor runs it has an RGBA visual and a see-through page; where none
// runs its shape is cut to the uncovered panels instead, so that the table
// still shows everywhere else.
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
                                           std::function<void(std::uint64_t)> known) override;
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

private:
    // What the main thread keeps of one overlay window.
    struct Surface {
        std::vector<overlay::windows::PanelRect> panels;
        std::vector<overlay::windows::PanelRect> covered;
        bool ignoring = true;
        bool composited = true;
        bool shown = false;  // shown over its table at least once
    };

    void reshape(GtkWindow* window, const Surface& surface);
    // Has the shell load an overlay page ahead of time, a little later. Any thread.
    void keep_a_spare_later(guint delay_ms);

    GtkShell& shell_;
    std::mutex mutex_;
    std::set<std::string, std::less<>> built_;
    std::map<std::string, Surface, std::less<>> surfaces_;  // main thread only
    bool spare_queued_ = false;                             // main thread only
};

}  // namespace shell
