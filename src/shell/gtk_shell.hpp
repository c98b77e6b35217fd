// The desktop shell on GTK 3 and WebKitGTK: one top-level window with one web
// view per label, the pages' command bridge (a script message handler with
// reply, so the calling window is known natively), event delivery into the
// pages, file drops and file dialogs, and the kept state of the windows the
// window-state keeper picks. Window operations and the label map are
// main-thread only; the runtime::Shell entry points that say "any thread" post to
// the main loop.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <webkit2/webkit2.h>

#include "app/bridge.hpp"
#include "app/page_crashes.hpp"
#include "app/run_events.hpp"
#include "app/window_state.hpp"
#include "runtime/shell.hpp"
#include "shell/start_look.hpp"

namespace shell {

class GtkShell : public runtime::Shell {
public:
    using RunEventHandler = std::function<void(const app::RunEvent&)>;

    // `automation` marks the window "main" as driven by a WebDriver session.
    GtkShell(WebKitWebContext* context, std::shared_ptr<const app::Bridge> bridge, bool automation,
             RunEventHandler on_run_event);

    void on_main(std::function<void()> work) override;
    void emit(std::string_view event, std::string payload_json) override;
    void emit_to(std::string_view window, std::string_view event, std::string payload_json) override;
    std::expected<void, std::string> emit_only(std::string_view window, std::string_view event,
                                               std::string payload_json) override;
    bool has_window(std::string_view window) const override;
    std::expected<void, std::string> open_window(const runtime::WindowOptions& options) override;
    void close_window(std::string_view window) override;
    void request_exit(int status) override;
    void show_file_dialog(runtime::FileDialog dialog, runtime::FileDialogAnswer answer) override;
    void order_behind(std::string_view window, std::uint64_t native) override;
    void focus_alone(std::string_view window) override;
    bool is_main_thread() const override;
    void bring_process_forward(std::int32_t process) override;
    void set_menu(std::string_view window, runtime::MenuBar bar) override;
    void bring_forward(std::string_view window, bool on) override;
    void place_beside(std::string_view window, int x, int y, int width, int height, runtime::Size wanted) override;
    void set_title(std::string_view window, std::string title) override;
    void show_window(std::string_view window, bool full_screen) override;
    void ask_before_close(std::string_view window, bool ask) override;
    std::expected<void, std::string> photograph(std::string_view window, runtime::PageArea area,
                                                std::optional<double> widest, runtime::PhotoAnswer answer) override;
    std::expected<void, std::string> photograph_png(std::string_view window, runtime::PageArea area,
                                                    runtime::PngAnswer answer) override;
    void copy_png(std::vector<std::uint8_t> png, std::function<void(bool)> answer) override;

    // Gives the pages of windows opened from now on the look they have before
    // they draw. Main thread.
    void set_start_look(StartLook look);

    // Loads the page of `like` ahead of time in a view that is never on
    // screen, so that the next window opened on that page takes the view
    // with its web process started and its scripts run, instead of waiting
    // for a new process. The page waits, with no label, until a window takes
    // it. One spare at a time; a new call replaces it. Main thread.
    void keep_spare(const runtime::WindowOptions& like);

    // Whether a spare page has loaded and waits for a window. Main thread.
    bool has_spare() const;

    // Whether a spare page is kept, loaded or still loading. Main thread.
    bool holds_spare() const { return spare_.has_value(); }

    // Lets the spare page go, and its web process with it when no window of
    // its process group is open. Main thread.
    void drop_spare();

    // Brings the window labelled `label` forward (shown, raised, focused)
    // when it is open. Main thread.
    void present(std::string_view label);

    // Gives windows opened from now on the state `keeper` holds for them,
    // and keeps their state there as they change. Main thread.
    void keep_window_state(std::shared_ptr<app::WindowStateKeeper> keeper);

    // Writes the kept window states (windows still open included); logs a
    // failure. Main thread.
    void save_window_state();

    // The label of the window whose web view is `view`, or nothing. Main thread.
    std::optional<std::string> label_of(WebKitWebView* view) const;

    // The web view of the window labelled `label`, or null. Main thread.
    WebKitWebView* view(std::string_view label) const;

    // The top-level window labelled `label`, or null. Main thread.
    GtkWindow* window(std::string_view label) const;

    // The exit status asked for (0 until asked).
    int exit_status() const { return exit_status_.load(); }

    // Hands a page's call (from the message handler or the scheme) to the
    // bridge; `reply` gets the reply text on the main thread. Main thread.
    void handle_call(WebKitWebView* view, std::string command, std::string args_json,
                     std::optional<app::RawBody> raw, std::function<void(std::string reply_text)> reply);

private:
    struct Window {
        GtkWidget* window = nullptr;
        WebKitWebView* view = nullptr;
        WebKitUserContentManager* scripts = nullptr;
        // The window's state as the keeper should see it, when it is kept.
        std::optional<app::WindowState> kept;
        // When the page's process ended before.
        app::PageCrashes crashes;
        // The page is asked before the user's close goes ahead.
        bool ask_before_close = false;
        // The user's close waits for the page until this timer (0: none).
        guint close_timer = 0;
        std::string process_group;
        // The menu bar the page gave, and the group of its shortcuts.
        GtkWidget* menu_bar = nullptr;
        GtkAccelGroup* accelerators = nullptr;
    };

    void do_standard(const std::string& label, runtime::StandardItem item);

    static void on_destroy(GtkWidget* widget, gpointer self);
    static gboolean on_delete(GtkWidget* widget, GdkEvent* event, gpointer self);
    static gboolean on_focus_in(GtkWidget* widget, GdkEvent* event, gpointer self);
    static gboolean on_focus_out(GtkWidget* widget, GdkEvent* event, gpointer self);
    static gboolean on_configure(GtkWidget* widget, GdkEvent* event, gpointer self);
    static gboolean on_window_state(GtkWidget* widget, GdkEventWindowState* event, gpointer self);
    static void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                          gpointer self);
    static gboolean on_script_message(WebKitUserContentManager* scripts, JSCValue* message,
                                      WebKitScriptMessageReply* reply, gpointer self);

    // A page loaded ahead of time (keep_spare).
    struct Spare {
        GtkWidget* holder = nullptr;  // an offscreen window, never on screen
        WebKitWebView* view = nullptr;
        WebKitUserContentManager* scripts = nullptr;
        std::string url;
        std::string process_group;
        bool transparent = false;
        bool loaded = false;
    };

    // A web view for the window `label` with the scripts of its page, in the
    // web process of its group's open pages when there are any.
    WebKitWebView* new_view(std::string_view label, bool transparent, bool driven, std::string_view process_group,
                            WebKitUserContentManager** scripts);
    // A page of the process group, open or spare; null when there is none.
    WebKitWebView* view_of_group(std::string_view process_group) const;
    void connect_view(WebKitWebView* view, WebKitUserContentManager* scripts);
    // The spare's view for a window opened with `options`, taken out of its
    // holder, or null when there is none that fits.
    WebKitWebView* take_spare(const runtime::WindowOptions& options, WebKitUserContentManager** scripts);
    static void on_spare_load(WebKitWebView* view, WebKitLoadEvent event, gpointer self);

    std::optional<std::string> label_of_widget(GtkWidget* window) const;
    std::optional<std::string> label_of_scripts(WebKitUserContentManager* scripts) const;
    void deliver(const std::string& script);
    void remember_state(GtkWidget* widget, GdkWindowState state);
    void page_ended(WebKitWebView* view, WebKitWebProcessTerminationReason reason);

    WebKitWebContext* context_;
    std::shared_ptr<const app::Bridge> bridge_;
    bool automation_;
    RunEventHandler on_run_event_;
    std::map<std::string, Window, std::less<>> windows_;
    // The labels of `windows_`, for other threads.
    mutable std::mutex labels_mutex_;
    std::set<std::string, std::less<>> labels_;
    std::atomic<int> exit_status_{0};
    std::shared_ptr<app::WindowStateKeeper> keeper_;
    std::optional<StartLook> start_look_;
    std::optional<Spare> spare_;
};

}  // namespace shell
