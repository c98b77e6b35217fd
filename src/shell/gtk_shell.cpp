/*
 * Runs the application's GTK windows, with a WebKit page in each, and carries messages between the
 * pages and the bridge. A page's message enters at on_script_message and goes through handle_call
 * to the bridge, whose answer is posted back to the main thread; events travel the other way as
 * scripts evaluated in the pages. windows_ is changed without a lock, so it belongs to the main
 * thread; labels_ repeats its keys under a mutex for has_window. A page loaded ahead waits in
 * spare_ until open_window takes it. Signal handlers find their window by pointer and ignore ones
 * they do not know.
 */
#include "shell/gtk_shell.hpp"

#include <chrono>
#include <filesystem>

#include <fmt/format.h>

#include "app/config.hpp"
#include "app/file_drop_event.hpp"
#include "app/page_address.hpp"
#include "json/json.hpp"
#include <nlohmann/json.hpp>
#include "logging/log.hpp"
#include "logging/paths.hpp"
#include "overlay/placement.hpp"
#include "shell/bridge_script.hpp"
#include "shell/file_chooser.hpp"
#include "shell/file_drops.hpp"
#include "shell/graphics.hpp"
#include "shell/main_thread.hpp"
#include "shell/menu_bar.hpp"
#include "shell/page_source.hpp"
#include "shell/reply_text.hpp"
#include "shell/web_snapshot.hpp"
#include "shell/window_order.hpp"

namespace shell {

namespace {

constexpr std::string_view log_target = "shell";
constexpr const char* message_handler_name = "tarsk";

// The source is copied into a string because WebKit's constructor wants terminated text and a view
// need not be terminated. The script runs in the top frame alone, so a frame embedded in a page
// does not get it, and at document start, ahead of the page's own scripts.
void add_script(WebKitUserContentManager* scripts, std::string_view source) {
    WebKitUserScript* script =
        webkit_user_script_new(std::string(source).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(scripts, script);
    // The manager holds its own reference by now; this one would leak if it were kept.
    webkit_user_script_unref(script);
}

// Builds the set of scripts for one page. They run in the order they are added, so
// freeze_prototype_script comes last, after the bridge script has done its setup. The label is
// written into the bridge script, which is why a manager cannot be shared between windows. The
// caller owns the returned reference.
WebKitUserContentManager* page_scripts(std::string_view label, const std::string* theme_script) {
    WebKitUserContentManager* scripts = webkit_user_content_manager_new();
    if (pages_from_dev_server())
        add_script(scripts, dev_policy_script());
    if (theme_script != nullptr)
        add_script(scripts, *theme_script);
    add_script(scripts, desktop_flag_script);
    add_script(scripts, bridge_script(label));
    add_script(scripts, freeze_prototype_script);
    // The handler's name is also the detail of the signal connect_view listens to; if one changes
    // and the other does not, the pages' calls no longer arrive.
    webkit_user_content_manager_register_script_message_handler_with_reply(scripts, message_handler_name, nullptr);
    return scripts;
}

// Whether the computer has a graphics processor the web engine can draw with
// (a render node of the kernel's graphics drivers).
WebKitSettings* page_settings(bool automation, bool driven, bool transparent) {
    WebKitSettings* settings = webkit_settings_new();
    // Without a graphics processor, accelerated compositing runs through a
    // software GL driver, which costs seconds before the first frame and on
    // every scroll; the engine's own drawing on the processor is faster there.
    // The window a WebDriver session drives keeps the engine's default: its
    // screenshots wait for the compositor and hang without it. So do
    // see-through pages (the overlays): drawn on the processor, a part that
    // turns see-through (a panel hidden under a covering window) kept showing
    // what was drawn there before.
    static const bool accelerated = has_graphics_processor();
    // The answer above is static, so the devices are looked through once, at the first page, and
    // later pages reuse it. All three conditions must hold: without a render node an ordinary
    // window gets the policy, while an overlay on the same computer keeps the engine's default.
    if (!accelerated && !driven && !transparent)
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, automation);
    return settings;
}

// WebKit slows the timers of a page whose window is hidden or covered and
// stops its animations; a page that must keep its pace there turns both off.
void keep_pace_when_hidden(WebKitWebView* view) {
    // page_settings makes a settings object for one view, so turning features off here leaves the
    // other windows' pages throttled as before.
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    WebKitFeatureList* features = webkit_settings_get_all_features();
    for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
        WebKitFeature* feature = webkit_feature_list_get(features, i);
        const std::string_view id = webkit_feature_get_identifier(feature);
        // Features are matched by identifier at run time. An engine that does not list one of
        // these has no match, and the loop passes on without an error.
        if (id == "HiddenPageDOMTimerThrottling" || id == "HiddenPageCSSAnimationSuspension")
            webkit_settings_set_feature_enabled(settings, feature, FALSE);
    }
    webkit_feature_list_unref(features);
}

// Pages stay on the application's own addresses: any other navigation is
// refused, and pages cannot open windows of their own.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
    // FALSE leaves the decision to WebKit's default handling. Response decisions, the remaining
    // type, go that way.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // A new-window action fails the first test whatever its address, so even a link to one of the
    // application's pages cannot open a window. The null test must come before the address is read
    // as a string view.
    const bool allowed = type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && uri != nullptr &&
                         (is_app_page(uri) || std::string_view(uri) == "about:blank");
    if (allowed)
        return FALSE;
    std::string_view address = uri ? uri : "";
    // A local file's address is a path, written as every logged path is.
    constexpr std::string_view file_scheme = "file://";
    const std::string shown = address.starts_with(file_scheme)
                                  ? std::string(file_scheme) + logging::shown_path(std::string(address.substr(file_scheme.size())))
                                  : std::string(address);
    logging::debug(log_target, "Refused a navigation", {logging::text("address", shown)});
    // Ignoring the decision and returning TRUE belong together: TRUE tells WebKit that the
    // decision was made here, so its default handling does not follow.
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

// A page that asks to close its window (window.close(), or a WebDriver
// session ending) closes it.
void on_view_close(WebKitWebView* view, gpointer) {
    // A view that sits in no window gives back a widget that is not a window, and nothing happens.
    // For an open window, destroying it raises the signal that on_destroy uses to take it off the
    // books.
    if (GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view)); GTK_IS_WINDOW(top))
        gtk_widget_destroy(top);
}

// GTK has no standard title bar without its text, so the window gets a
// header bar of its own: the window's buttons (as the desktop lays them out)
// and an empty label where the title would be.
void hide_title(GtkWindow* window) {
    GtkWidget* bar = gtk_header_bar_new();
    gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(bar), TRUE);
    gtk_header_bar_set_custom_title(GTK_HEADER_BAR(bar), gtk_label_new(""));
    gtk_widget_show_all(bar);
    // GTK wants a custom title bar set before the window is realized, so open_window must call
    // this before it shows the window.
    gtk_window_set_titlebar(window, bar);
}

// Three layers have to let the desktop through: the window needs a visual with an alpha channel,
// GTK must not paint the theme's background, and the web view must clear to zero alpha. The visual
// has to be chosen before the window is realized. Where the screen offers no such visual, the
// window keeps its default one and the other two steps still apply.
void make_transparent(GtkWidget* window, WebKitWebView* view) {
    GdkScreen* screen = gtk_widget_get_screen(window);
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen))
        gtk_widget_set_visual(window, visual);
    gtk_widget_set_app_paintable(window, TRUE);
    const GdkRGBA clear = {0, 0, 0, 0};
    webkit_web_view_set_background_color(view, &clear);
}

// The window and its web view show the page's background colour from the
// first frame, before the web view has anything to draw.
void paint_background(GtkWidget* window, WebKitWebView* view, const GdkRGBA& colour) {
    webkit_web_view_set_background_color(view, &colour);
    // Opaque red comes back as "rgb(255,0,0)", and the rule below becomes "window {
    // background-color: rgb(255,0,0); }"; the doubled braces in the format stand for single ones.
    // The text belongs to the caller, hence the g_free.
    gchar* colour_text = gdk_rgba_to_string(&colour);
    const std::string css = fmt::format("window {{ background-color: {}; }}", colour_text);
    g_free(colour_text);
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
    // Added to this window's style context and not to the screen, the rule leaves other windows as
    // they are. The context takes its own reference, so the local one can go.
    gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

// Gives the full area of each monitor, panels included, in the coordinates windows are placed in.
// Two monitors 1920 wide, side by side, have x at 0 and 1920.
std::vector<app::Area> monitor_areas(GtkWindow* window) {
    std::vector<app::Area> areas;
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    for (int index = 0; index < gdk_display_get_n_monitors(display); ++index) {
        GdkRectangle area;
        gdk_monitor_get_geometry(gdk_display_get_monitor(display, index), &area);
        areas.push_back({{area.x, area.y}, {area.width, area.height}});
    }
    return areas;
}

// Opens a window the way it was kept: its size, its place when that is still
// on a monitor (a monitor may have gone since), and maximized when it was.
void restore(GtkWindow* window, const app::WindowState& state) {
    // This replaces the default size open_window set from the options. A default size counts when
    // the window is first shown, so the restoring has to happen before that.
    gtk_window_set_default_size(window, state.size.width, state.size.height);
    if (state.position && app::reachable(*state.position, state.size, monitor_areas(window)))
        gtk_window_move(window, state.position->x, state.position->y);
    // Maximizing comes last, over the size and place set above, so that those are what the window
    // goes back to when it is unmaximized.
    if (state.maximized)
        gtk_window_maximize(window);
}

}  // namespace

// The context pointer is stored without taking a reference here, so the caller has to keep the
// context alive while windows can still be opened.
GtkShell::GtkShell(WebKitWebContext* context, std::shared_ptr<const app::Bridge> bridge, bool automation,
                   RunEventHandler on_run_event)
    : context_(context), bridge_(std::move(bridge)), automation_(automation), on_run_event_(std::move(on_run_event)) {}

void GtkShell::on_main(std::function<void()> work) {
    post_to_main(std::move(work));
}

// The script is made on the calling thread and its delivery is left to the main thread, where
// windows_ may be read. The posted work holds a plain pointer to the shell, which must therefore
// outlive whatever is still queued.
void GtkShell::emit(std::string_view event, std::string payload_json) {
    post_to_main([this, script = emit_script(event, payload_json, std::nullopt)] { deliver(script); });
}

// An addressed event still goes to every window: a page listening to all
// occurrences hears it wherever it runs, and the bridge keeps it from pages
// listening only to their own window's events.
void GtkShell::emit_to(std::string_view window, std::string_view event, std::string payload_json) {
    post_to_main([this, script = emit_script(event, payload_json, window)] { deliver(script); });
}

// The window is checked twice. has_window gives the caller an answer at once, on whatever thread
// it runs; the posted work looks again, as the window may have closed in between. Success
// therefore means that the event was posted, not that the page received it.
std::expected<void, std::string> GtkShell::emit_only(std::string_view window, std::string_view event,
                                                    std::string payload_json) {
    if (!has_window(window))
        return std::unexpected(fmt::format("no window labelled {} is open", window));
    post_to_main([this, label = std::string(window), script = emit_script(event, payload_json, window)] {
        // A page that has left the application's addresses is passed over without a report, just
        // as a closed window is.
        auto found = windows_.find(label);
        if (found == windows_.end() || !is_app_page(webkit_web_view_get_uri(found->second.view)))
            return;
        webkit_web_view_evaluate_javascript(found->second.view, script.c_str(), static_cast<gssize>(script.size()),
                                            nullptr, nullptr, nullptr, nullptr, nullptr);
    });
    return {};
}

// Reads labels_ and not windows_, because the map is changed on the main thread without a lock,
// while this may be asked from elsewhere.
bool GtkShell::has_window(std::string_view window) const {
    std::lock_guard lock(labels_mutex_);
    return labels_.contains(window);
}

// Must run on the main thread, as it walks windows_ and calls WebKit. The page loaded ahead is not
// in windows_, so it gets no events until a window takes it. No callback is given, so a script
// that fails in a page goes unnoticed here.
void GtkShell::deliver(const std::string& script) {
    for (const auto& [label, entry] : windows_) {
        // A page that is not the application's never sees its events.
        if (!is_app_page(webkit_web_view_get_uri(entry.view)))
            continue;
        webkit_web_view_evaluate_javascript(entry.view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
    }
}

// Finds a view whose web process a new page can join. One member of the group is as good as
// another, since related views share a process; open windows are tried before the page loaded
// ahead.
WebKitWebView* GtkShell::view_of_group(std::string_view process_group) const {
    // An empty name means no group. Without this test, two windows that named no group would match
    // each other and end up in one process.
    if (process_group.empty())
        return nullptr;
    for (const auto& [label, entry] : windows_)
        if (entry.process_group == process_group)
            return entry.view;
    if (spare_ && spare_->process_group == process_group)
        return spare_->view;
    return nullptr;
}

WebKitWebView* GtkShell::new_view(std::string_view label, bool transparent, bool driven,
                                  std::string_view process_group, WebKitUserContentManager** scripts_out) {
    // See-through pages get neither the theme script nor, in open_window, the painted background.
    const bool themed = start_look_ && !transparent;
    WebKitUserContentManager* scripts = page_scripts(label, themed ? &start_look_->theme_script : nullptr);
    WebKitSettings* settings = page_settings(automation_, driven, transparent);
    // A page related to another shares its web process; each keeps its own
    // scripts and settings, so the bridge still knows which window calls.
    WebKitWebView* related = view_of_group(process_group);
    // A related view takes its web context from the view it is related to, so context_ is passed
    // in the other branch alone.
    auto* view = related ? WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related,
                                                        "user-content-manager", scripts, "settings", settings, nullptr))
                         : WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_,
                                                        "user-content-manager", scripts, "settings", settings,
                                                        "is-controlled-by-automation", driven, nullptr));
    // The view took its own references to both objects when it was made. The manager handed out
    // below is thus a borrowed pointer, good for as long as the view lives; label_of_scripts later
    // compares it to recognise the window.
    g_object_unref(settings);
    g_object_unref(scripts);  // the view holds it
    *scripts_out = scripts;
    // The view is still floating: the first container it is added to becomes its owner.
    return view;
}

// To be called once for a view. keep_spare does it for a page loaded ahead and open_window for a
// newly made one; a page taken from spare_ keeps its handlers, and connecting them again would run
// each of them twice.
void GtkShell::connect_view(WebKitWebView* view, WebKitUserContentManager* scripts) {
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
    g_signal_connect(view, "close", G_CALLBACK(on_view_close), nullptr);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
    // Messages are announced by the script manager and not by the view, so on_script_message has
    // to find the window through the manager.
    g_signal_connect(scripts, "script-message-with-reply-received::tarsk", G_CALLBACK(on_script_message), this);
}

// Replaces the page loaded ahead with a new one made like the given options. The new page is built
// in a local variable because view_of_group must still find the old one in spare_ while new_view
// runs. When the address cannot be made, the old page goes too, and no spare is left.
void GtkShell::keep_spare(const runtime::WindowOptions& like) {
    auto address = app::page_address(like.url, page_origin());
    if (!address) {
        drop_spare();
        logging::warn(log_target, "Could not load a page ahead of time", {logging::text("reason", address.error())});
        return;
    }
    Spare spare;
    spare.url = like.url;
    spare.transparent = like.transparent;
    spare.process_group = like.process_group;
    // The page's label stays empty until a window takes it.
    spare.view = new_view("", like.transparent, false, like.process_group, &spare.scripts);
    if (like.transparent) {
        const GdkRGBA clear = {0, 0, 0, 0};
        webkit_web_view_set_background_color(spare.view, &clear);
    }
    // An offscreen window gives the page a real size to lay itself out in while nothing appears on
    // the screen. The size is that of the window the page is meant for.
    spare.holder = gtk_offscreen_window_new();
    gtk_window_set_default_size(GTK_WINDOW(spare.holder), like.inner_size.width, like.inner_size.height);
    gtk_container_add(GTK_CONTAINER(spare.holder), GTK_WIDGET(spare.view));
    connect_view(spare.view, spare.scripts);
    // The handler compares the view with spare_, which is filled at the end of this method; the
    // finished load is reported later, from the main loop.
    g_signal_connect(spare.view, "load-changed", G_CALLBACK(on_spare_load), this);
    webkit_web_view_load_uri(spare.view, address->c_str());
    gtk_widget_show_all(spare.holder);
    // The new page joined the old one's process before the old one goes, so
    // the process is not ended and started again.
    drop_spare();
    spare_ = std::move(spare);
}

// A page that is still loading counts as none, and so does one whose web process has ended,
// because page_ended clears the mark.
bool GtkShell::has_spare() const {
    return spare_ && spare_->loaded;
}

void GtkShell::on_spare_load(WebKitWebView* view, WebKitLoadEvent event, gpointer self_pointer) {
    auto* self = static_cast<GtkShell*>(self_pointer);
    // The page may have been replaced while it was loading, so a signal from any view but the
    // present spare must not mark that one as loaded.
    if (event != WEBKIT_LOAD_FINISHED || !self->spare_ || self->spare_->view != view)
        return;
    // By now the page's script has run: it waits for its label, and has drawn
    // its made-up table once.
    self->spare_->loaded = true;
    logging::debug(log_target, "A page has loaded ahead of time", {logging::text("page", self->spare_->url)});
}

void GtkShell::drop_spare() {
    if (!spare_)
        return;
    // The view lives inside the holder and goes with it, so pointers to the view or its script
    // manager must not be used after this.
    gtk_widget_destroy(spare_->holder);
    spare_.reset();
}

// Hands over the page loaded ahead if it fits, or null so that the caller makes a new one. What
// was fixed when the page was made has to match: address, transparency and process group. Size and
// label are not compared, since the window sets the first and adopt_script tells the page the
// second. A window that takes file drops gets a new page.
WebKitWebView* GtkShell::take_spare(const runtime::WindowOptions& options, WebKitUserContentManager** scripts) {
    // A page still loading has not yet run the script that waits for its label.
    if (!spare_ || !spare_->loaded || spare_->url != options.url || spare_->transparent != options.transparent ||
        spare_->process_group != options.process_group || options.file_drops)
        return nullptr;
    WebKitWebView* view = spare_->view;
    *scripts = spare_->scripts;
    // From here on the view belongs to an ordinary window, and its later loads, such as a reload
    // after a crash, are no business of on_spare_load.
    g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(on_spare_load), this);
    // The holder has the one owning reference, so without this one the view would be destroyed on
    // its removal. The reference passes to open_window, which drops it when the new window holds
    // the view.
    g_object_ref(view);
    gtk_container_remove(GTK_CONTAINER(spare_->holder), GTK_WIDGET(view));
    gtk_widget_destroy(spare_->holder);
    spare_.reset();
    return view;
}

// Opens one window in a fixed order: page, window properties, kept state, entry in windows_,
// signals, then loading and showing. Both refusals, a label in use and an address that cannot be
// made, come before anything is created, so there is nothing to undo. GTK and windows_ are used
// directly, so this must run on the main thread.
std::expected<void, std::string> GtkShell::open_window(const runtime::WindowOptions& options) {
    if (windows_.contains(options.label))
        return std::unexpected(fmt::format("a window labelled {} is open already", options.label));
    auto address = app::page_address(options.url, page_origin());
    if (!address)
        return std::unexpected(address.error());

    const bool themed = start_look_ && !options.transparent;
    // Under automation the replay window's page is driven too, so that the
    // end-to-end checks can reach it as a second window of their session.
    const bool driven = automation_ && (options.label == "main" || options.label == "replay");
    WebKitUserContentManager* scripts = nullptr;
    // Whether automation controls a view is settled when it is made, and keep_spare makes its page
    // without that. A driven window therefore needs a new view.
    WebKitWebView* taken = driven ? nullptr : take_spare(options, &scripts);
    WebKitWebView* view =
        taken ? taken : new_view(options.label, options.transparent, driven, options.process_group, &scripts);
    if (!options.background_throttling)
        keep_pace_when_hidden(view);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), options.inner_size.width, options.inner_size.height);
    // The minimum is the page's: set on the web view, the title bar and the
    // window's borders come on top of it (window geometry hints would count them in).
    if (options.min_inner_size)
        gtk_widget_set_size_request(GTK_WIDGET(view), options.min_inner_size->width, options.min_inner_size->height);
    if (options.hidden_title && options.decorations)
        hide_title(GTK_WINDOW(window));
    // After the title bar: setting a title bar clears the window's title,
    // which the task bar, the window switcher and the window manager show.
    gtk_window_set_title(GTK_WINDOW(window), options.title.c_str());
    gtk_window_set_decorated(GTK_WINDOW(window), options.decorations);
    gtk_window_set_resizable(GTK_WINDOW(window), options.resizable);
    gtk_window_set_keep_above(GTK_WINDOW(window), options.always_on_top);
    // The two calls cover different moments: the first keeps a window that is not focusable from
    // being given the keyboard at all, the second from asking for it when it appears.
    gtk_window_set_accept_focus(GTK_WINDOW(window), options.focusable);
    gtk_window_set_focus_on_map(GTK_WINDOW(window), options.focusable);
    if (options.transparent)
        make_transparent(window, view);
    else if (themed)
        paint_background(window, view, start_look_->background);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    if (taken)
        g_object_unref(taken);  // the window holds it now

    // Having a value here is what marks a window whose geometry is followed; remember_state and
    // on_destroy both test for it. With nothing saved yet, a window of 900 by 600 starts as that
    // size, no position and not maximized.
    std::optional<app::WindowState> kept;
    if (keeper_ && keeper_->keeps(options.label)) {
        kept = keeper_->restored(options);
        if (kept)
            restore(GTK_WINDOW(window), *kept);
        else
            kept = app::WindowState{options.inner_size, std::nullopt, false};
        g_signal_connect(window, "configure-event", G_CALLBACK(on_configure), this);
        g_signal_connect(window, "window-state-event", G_CALLBACK(on_window_state), this);
    }
    if (options.file_drops)
        report_file_drops(view, [this, label = options.label](app::FileDropKind kind, std::vector<std::string> paths) {
            emit_to(label, app::file_drop_event, app::file_drop_payload(kind, paths));
        });

    // The entry has to be in windows_ before the page loads or the window is shown: the handlers
    // look the window up there and drop what they cannot find.
    Window entry{window, view, scripts, kept};
    entry.process_group = options.process_group;
    windows_.emplace(options.label, std::move(entry));
    {
        std::lock_guard lock(labels_mutex_);
        labels_.insert(options.label);
    }
    // These are connected after the entry is stored, so that a window which is destroyed or
    // focused is already known to its handler.
    g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), this);
    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), this);
    g_signal_connect(window, "focus-in-event", G_CALLBACK(on_focus_in), this);
    g_signal_connect(window, "focus-out-event", G_CALLBACK(on_focus_out), this);
    if (taken) {
        // The page learns its label and starts.
        const std::string script = adopt_script(options.label);
        webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                            nullptr, nullptr, nullptr);
    } else {
        connect_view(view, scripts);
        webkit_web_view_load_uri(view, address->c_str());
    }
    // The view is shown on its own even when the window stays hidden, so that showing the window
    // is enough later, as present does.
    gtk_widget_show(GTK_WIDGET(view));
    // Asked for before the window is mapped, so that it can come up full-screen at once; GTK
    // remembers the request until then.
    if (options.full_screen)
        gtk_window_fullscreen(GTK_WINDOW(window));
    if (options.visible)
        gtk_widget_show(window);
    return {};
}

// Destroys the window directly. No delete event is raised, so ask_before_close plays no part,
// which is how a page that was asked can finish its own closing. on_destroy erases the entry
// during the call, so found must not be used after it.
void GtkShell::close_window(std::string_view window) {
    if (auto found = windows_.find(window); found != windows_.end())
        gtk_widget_destroy(found->second.window);
}

// The status is stored before the loop is told to stop, so it is in place when gtk_main returns.
void GtkShell::request_exit(int status) {
    exit_status_.store(status);
    post_to_main([] {
        // GTK complains when it is told to quit with no main loop running. With loops nested, the
        // call ends the innermost one.
        if (gtk_main_level() > 0)
            gtk_main_quit();
    });
}

void GtkShell::show_file_dialog(runtime::FileDialog dialog, runtime::FileDialogAnswer answer) {
    post_to_main([this, dialog = std::move(dialog), answer = std::move(answer)] {
        // The parent is looked up when the work runs, not when the dialog was asked for. If it has
        // closed by then, or the label is unknown, the chooser is given no parent.
        auto found = windows_.find(dialog.parent);
        GtkWindow* parent = found == windows_.end() ? nullptr : GTK_WINDOW(found->second.window);
        show_file_chooser(parent, dialog, answer);
    });
}

// An error returned here means that the answer will not be called. After a successful return, a
// window that closed before the posted work ran gives the answer an empty result, so the caller is
// not left waiting on it.
std::expected<void, std::string> GtkShell::photograph(std::string_view window, runtime::PageArea area,
                                                     std::optional<double> widest, runtime::PhotoAnswer answer) {
    if (!has_window(window))
        return std::unexpected(fmt::format("no window is labelled \"{}\"", window));
    post_to_main([this, label = std::string(window), area, widest, answer = std::move(answer)] {
        // The name is qualified because, inside the class, photograph alone would find this method
        // and not the free function that takes a view.
        if (WebKitWebView* found = view(label))
            shell::photograph(found, area, widest, answer);
        else
            answer(std::nullopt);
    });
    return {};
}

// Keeps the same agreement as photograph: either an error now, or an answer later, which is empty
// if the window has gone.
std::expected<void, std::string> GtkShell::photograph_png(std::string_view window, runtime::PageArea area,
                                                         runtime::PngAnswer answer) {
    if (!has_window(window))
        return std::unexpected(fmt::format("no window is labelled \"{}\"", window));
    post_to_main([this, label = std::string(window), area, answer = std::move(answer)] {
        if (WebKitWebView* found = view(label))
            shell::photograph_png(found, area, answer);
        else
            answer(std::nullopt);
    });
    return {};
}

// The clipboard belongs to GTK, so the copying is done on the main thread, and the answer is
// called there too.
void GtkShell::copy_png(std::vector<std::uint8_t> png, std::function<void(bool)> answer) {
    post_to_main([png = std::move(png), answer = std::move(answer)] { answer(copy_png_to_clipboard(png)); });
}

// The look is read when a page is made and when its window opens. Windows that are open already,
// and a page already loaded ahead, keep the scripts they were made with.
void GtkShell::set_start_look(StartLook look) {
    start_look_ = std::move(look);
}

void GtkShell::present(std::string_view label) {
    if (auto found = windows_.find(label); found != windows_.end()) {
        // A window opened with visible off has not been shown yet, so it is shown before it is
        // raised. For one on the screen already, this call changes nothing.
        gtk_widget_show(found->second.window);
        gtk_window_present(GTK_WINDOW(found->second.window));
    }
}

void GtkShell::order_behind(std::string_view window, std::uint64_t native) {
    if (auto found = windows_.find(window); found != windows_.end())
        shell::order_behind(GTK_WINDOW(found->second.window), native);
}

void GtkShell::focus_alone(std::string_view window) {
    if (auto found = windows_.find(window); found != windows_.end())
        shell::focus_alone(GTK_WINDOW(found->second.window));
}

// Asks who holds GLib's default context at this moment. The main thread holds it while its loop
// runs, so the answer is false there too as long as nothing has acquired the context.
bool GtkShell::is_main_thread() const {
    return g_main_context_is_owner(g_main_context_default()) != FALSE;
}

void GtkShell::bring_process_forward(std::int32_t process) {
    shell::bring_process_forward(gdk_display_get_default(), process);
}

// Gives a window its menu bar or replaces the one it has. The first call moves the page into a
// vertical box; later calls leave the box alone and swap the bar and its shortcuts. An unknown
// label is ignored.
void GtkShell::set_menu(std::string_view label, runtime::MenuBar bar) {
    auto found = windows_.find(label);
    if (found == windows_.end())
        return;
    Window& window = found->second;
    if (window.menu_bar != nullptr) {
        gtk_widget_destroy(window.menu_bar);
        // The old shortcuts must leave the window along with the old bar. The window has its own
        // reference to the group, so removing it there and dropping the one held here are both
        // needed.
        gtk_window_remove_accel_group(GTK_WINDOW(window.window), window.accelerators);
        g_object_unref(window.accelerators);
    } else {
        // The page moves into a box under the menu bar.
        GtkWidget* view = GTK_WIDGET(window.view);
        // Holds the view while it has no container; otherwise taking it out of the window would
        // destroy it and the page in it.
        g_object_ref(view);
        gtk_container_remove(GTK_CONTAINER(window.window), view);
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        // Packed from the end with expand and fill, the page takes the height that the bar, packed
        // from the start, leaves over.
        gtk_box_pack_end(GTK_BOX(box), view, TRUE, TRUE, 0);
        g_object_unref(view);
        gtk_container_add(GTK_CONTAINER(window.window), box);
        gtk_widget_show(box);
    }
    window.accelerators = gtk_accel_group_new();
    gtk_window_add_accel_group(GTK_WINDOW(window.window), window.accelerators);
    // The actions carry a copy of the label and not a reference to the entry. They run when the
    // user picks an item, and emit_only and do_standard then look the window up again.
    const std::string owner(label);
    shell::MenuActions actions{
        [this, owner](const std::string& id) {
            json::Value payload{{"id", id}};
            (void)emit_only(owner, runtime::menu_chosen_event, json::write(payload));
        },
        [this, owner](runtime::StandardItem item) { do_standard(owner, item); }};
    window.menu_bar = shell::build_menu_bar(bar, window.accelerators, std::move(actions));
    // Whichever branch ran above, the window's child is now the box: made just now, or left from
    // an earlier call.
    GtkWidget* box = gtk_bin_get_child(GTK_BIN(window.window));
    gtk_box_pack_start(GTK_BOX(box), window.menu_bar, FALSE, FALSE, 0);
}

void GtkShell::do_standard(const std::string& label, runtime::StandardItem item) {
    auto found = windows_.find(label);
    if (found == windows_.end())
        return;
    auto* window = GTK_WINDOW(found->second.window);
    WebKitWebView* view = found->second.view;
    // A window that is not realized has no GdkWindow. Its state is then taken as empty, so
    // maximize and full_screen switch on and not off.
    const GdkWindow* own = gtk_widget_get_window(found->second.window);
    const GdkWindowState state = own != nullptr ? gdk_window_get_state(const_cast<GdkWindow*>(own)) : GdkWindowState(0);
    using runtime::StandardItem;
    switch (item) {
        case StandardItem::about:
            gtk_show_about_dialog(window, "program-name", std::string(app::product_name).c_str(), "version",
                                  std::string(app::version).c_str(), "logo-icon-name", "tarsk-hud", nullptr);
            break;
        case StandardItem::quit: request_exit(0); break;
        // Unlike close_window above, this raises a delete event, so on_delete can ask the page
        // first.
        case StandardItem::close_window: gtk_window_close(window); break;
        case StandardItem::minimize: gtk_window_iconify(window); break;
        // One menu item works both ways: the current state decides whether it maximizes or
        // restores. The full-screen item does the same.
        case StandardItem::maximize:
            if (state & GDK_WINDOW_STATE_MAXIMIZED)
                gtk_window_unmaximize(window);
            else
                gtk_window_maximize(window);
            break;
        case StandardItem::full_screen:
            if (state & GDK_WINDOW_STATE_FULLSCREEN)
                gtk_window_unfullscreen(window);
            else
                gtk_window_fullscreen(window);
            break;
        // The editing items are sent to the page as WebKit commands, so they act on whatever has
        // the focus inside it.
        case StandardItem::undo: webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_UNDO); break;
        case StandardItem::redo: webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_REDO); break;
        case StandardItem::cut: webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_CUT); break;
        case StandardItem::copy: webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_COPY); break;
        case StandardItem::paste: webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_PASTE); break;
        case StandardItem::select_all:
            webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_SELECT_ALL);
            break;
    }
}

// Turning this on focuses the window and keeps it above the others. Turning it off drops the
// keeping above and leaves the focus where it is.
void GtkShell::bring_forward(std::string_view window, bool on) {
    auto found = windows_.find(window);
    if (found == windows_.end())
        return;
    if (on)
        shell::focus_alone(GTK_WINDOW(found->second.window));
    gtk_window_set_keep_above(GTK_WINDOW(found->second.window), on);
}

void GtkShell::place_beside(std::string_view window, int x, int y, int width, int height, runtime::Size wanted) {
    auto found = windows_.find(window);
    if (found == windows_.end())
        return;
    auto* top = GTK_WINDOW(found->second.window);
    GdkDisplay* display = gtk_widget_get_display(found->second.window);
    // The monitor is chosen by the middle of the table, so a table lying across two belongs to the
    // one under its centre. At x 100 and y 50, with a size of 800 by 600, the point asked about is
    // 500, 350.
    GdkMonitor* monitor = display ? gdk_display_get_monitor_at_point(display, x + width / 2, y + height / 2) : nullptr;
    if (monitor == nullptr) {
        logging::warn(log_target, "Could not put the HUD window beside the table: the table is on no monitor");
        gtk_window_set_position(top, GTK_WIN_POS_CENTER);
        return;
    }
    GdkRectangle area;
    // The work area leaves out panels and docks, so the frame is worked out from the room that
    // windows can really use.
    gdk_monitor_get_workarea(monitor, &area);
    const overlay::Frame frame = overlay::beside_table({x, y, width, height}, {area.x, area.y, area.width, area.height},
                                                       wanted.width, wanted.height);
    // GTK refuses a size below one pixel, so a frame that comes out 0 wide is asked for as 1.
    gtk_window_resize(top, std::max(1, frame.width), std::max(1, frame.height));
    gtk_window_move(top, frame.x, frame.y);
}

void GtkShell::show_window(std::string_view window, bool full_screen) {
    auto found = windows_.find(window);
    if (found == windows_.end())
        return;
    auto* top = GTK_WINDOW(found->second.window);
    // A minimized window is brought back first. The full_screen flag can switch that mode on; when
    // it is false, a window already full-screen stays so.
    gtk_window_deiconify(top);
    if (full_screen)
        gtk_window_fullscreen(top);
    gtk_window_present(top);
}

void GtkShell::set_title(std::string_view window, std::string title) {
    if (auto found = windows_.find(window); found != windows_.end())
        gtk_window_set_title(GTK_WINDOW(found->second.window), title.c_str());
}

// Sets the flag and nothing more. Clearing it during a wait lets the next close go straight
// through, but does not stop the timer that on_delete started.
void GtkShell::ask_before_close(std::string_view window, bool ask) {
    if (auto found = windows_.find(window); found != windows_.end())
        found->second.ask_before_close = ask;
}

// The user closes a window (its close button, the window manager): a page
// that asked is told first, and the window goes when the page closes it or
// when the wait is over, so that a change the page still holds is saved.
gboolean GtkShell::on_delete(GtkWidget* widget, GdkEvent*, gpointer self_pointer) {
    auto* self = static_cast<GtkShell*>(self_pointer);
    auto label = self->label_of_widget(widget);
    // In this handler FALSE lets GTK go on and destroy the window, and TRUE keeps it open.
    if (!label)
        return FALSE;
    Window& entry = self->windows_.find(*label)->second;
    if (!entry.ask_before_close)
        return FALSE;
    if (entry.close_timer != 0)
        return TRUE;  // already asked: the wait goes on
    // The timer carries the label and not the entry, since the window may be gone when it fires.
    // The timer's source owns this object and deletes it when it ends, whether it ran out or was
    // removed.
    struct Closing {
        GtkShell* shell;
        std::string label;
    };
    // Started before the page is told, so that the wait is in place whatever the page does. The id
    // in close_timer also marks that the question has been asked.
    entry.close_timer = g_timeout_add_full(
        G_PRIORITY_DEFAULT, static_cast<guint>(runtime::close_wait.count()),
        +[](gpointer closing_pointer) -> gboolean {
            const auto* closing = static_cast<const Closing*>(closing_pointer);
            if (auto found = closing->shell->windows_.find(closing->label); found != closing->shell->windows_.end()) {
                // Cleared before the window is destroyed, because on_destroy removes a timer whose
                // id is not zero, and this one is running at the moment.
                found->second.close_timer = 0;
                logging::warn(log_target, "A window closed without its page's answer",
                              {logging::text("window", closing->label)});
                gtk_widget_destroy(found->second.window);
            }
            return G_SOURCE_REMOVE;
        },
        new Closing{self, *label}, +[](gpointer closing) { delete static_cast<Closing*>(closing); });
    // If the page cannot be told, there is no answer to wait for: the timer is taken back, which
    // also frees its data, and the window closes at once.
    if (auto told = self->emit_only(*label, runtime::close_requested_event, "null"); !told) {
        g_source_remove(entry.close_timer);
        entry.close_timer = 0;
        return FALSE;
    }
    return TRUE;
}

// To be called before the windows are opened: open_window asks the keeper at that time, and a
// window already open is not followed afterwards.
void GtkShell::keep_window_state(std::shared_ptr<app::WindowStateKeeper> keeper) {
    keeper_ = std::move(keeper);
}

void GtkShell::save_window_state() {
    if (!keeper_)
        return;
    // A failed save is logged and otherwise passed over, so closing a window goes on without it.
    if (auto saved = keeper_->save(); !saved)
        logging::warn(log_target, "Could not keep the window state", {logging::text("reason", saved.error())});
}

// The size and place are taken only while the window is in its normal state
// (not maximized, full-screen or snapped to a screen edge), so that a
// maximized window comes back maximized over its normal size.
void GtkShell::remember_state(GtkWidget* widget, GdkWindowState state) {
    auto label = label_of_widget(widget);
    if (!label || !keeper_)
        return;
    // The label was just read from windows_ on this same thread, so the search cannot miss.
    Window& entry = windows_.find(*label)->second;
    // Minimizing changes nothing that is kept: a maximized window that is then minimized stays
    // recorded as maximized.
    if (!entry.kept || (state & GDK_WINDOW_STATE_ICONIFIED) != 0)
        return;
    const bool maximized = (state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    // A window of 1200 by 800 at 100, 50 that is maximized gets the mark set and keeps those
    // numbers. The next start places it there at that size and then maximizes it.
    if (!maximized && (state & (GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_TILED)) == 0) {
        auto* window = GTK_WINDOW(widget);
        gtk_window_get_size(window, &entry.kept->size.width, &entry.kept->size.height);
        app::Point position;
        gtk_window_get_position(window, &position.x, &position.y);
        entry.kept->position = position;
    }
    entry.kept->maximized = maximized;
    // The keeper is told of each change that gets this far; the saving itself is a separate step,
    // which on_destroy takes.
    keeper_->remember(*label, *entry.kept);
}

// The page loaded ahead is not in windows_, so it has no label here. page_ended tests for it
// before asking, and handle_call treats such a caller as no application page.
std::optional<std::string> GtkShell::label_of(WebKitWebView* view) const {
    for (const auto& [label, entry] : windows_)
        if (entry.view == view)
            return label;
    return std::nullopt;
}

WebKitWebView* GtkShell::view(std::string_view label) const {
    auto found = windows_.find(label);
    return found == windows_.end() ? nullptr : found->second.view;
}

GtkWindow* GtkShell::window(std::string_view label) const {
    auto found = windows_.find(label);
    return found == windows_.end() ? nullptr : GTK_WINDOW(found->second.window);
}

// Compares pointers and does not touch the widget, so it also serves on_destroy, where the window
// is already being taken apart.
std::optional<std::string> GtkShell::label_of_widget(GtkWidget* window) const {
    for (const auto& [label, entry] : windows_)
        if (entry.window == window)
            return label;
    return std::nullopt;
}

// Each view is made with a script manager of its own, also within a shared web process, so a
// manager points to one window.
std::optional<std::string> GtkShell::label_of_scripts(WebKitUserContentManager* scripts) const {
    for (const auto& [label, entry] : windows_)
        if (entry.scripts == scripts)
            return label;
    return std::nullopt;
}

// Passes one call from a page to the bridge. The window's label and whether the page is the
// application's are worked out from the view, so nothing in the message can claim to be another
// window. Without a view the label is empty and the page does not count as the application's.
void GtkShell::handle_call(WebKitWebView* view, std::string command, std::string args_json,
                           std::optional<app::RawBody> raw, std::function<void(std::string)> reply) {
    auto label = view ? label_of(view) : std::nullopt;
    const bool from_app_page = label && is_app_page(webkit_web_view_get_uri(view));

    app::Call call{std::move(command), label.value_or(""), json::Value::object(), std::move(raw)};
    // A raw body takes the place of the arguments: args_json is then not read, and args stays an
    // empty object.
    if (!call.raw) {
        // Where a name appears twice the last one counts, as in JavaScript: {"a":1,"a":2} is read
        // as a being 2.
        auto args = json::parse(args_json, json::Duplicates::keep_last);
        if (!args) {
            // This reply is given directly, before the method returns, while the bridge's outcome
            // is posted. A caller has to be ready for both.
            reply(app::envelope(std::unexpected("the command call could not be read: " + args.error().text())));
            return;
        }
        call.args = std::move(*args);
    }
    // The bridge may finish on another thread. The envelope is written there, and the reply itself
    // runs on the main thread.
    bridge_->handle(std::move(call), from_app_page, [reply = std::move(reply)](app::Outcome outcome) {
        post_to_main([reply, text = app::envelope(outcome)] { reply(text); });
    });
}

void GtkShell::on_destroy(GtkWidget* widget, gpointer self_pointer) {
    auto* self = static_cast<GtkShell*>(self_pointer);
    // This is a copy of the label, so it is still good after the entry is erased. A window that is
    // not in windows_ ends the matter here.
    auto label = self->label_of_widget(widget);
    if (!label)
        return;
    Window& entry = self->windows_.find(*label)->second;
    // Read now, because the reference to the entry is dead after the erase below.
    const bool kept = entry.kept.has_value();
    // The wait started by on_delete has no purpose once the window goes. Removing the timer also
    // deletes the data it carries.
    if (entry.close_timer != 0)
        g_source_remove(entry.close_timer);
    // The window leaves both collections before the event is sent, so a handler that asks about
    // the label finds it closed and may use it again.
    self->windows_.erase(*label);
    {
        std::lock_guard lock(self->labels_mutex_);
        self->labels_.erase(*label);
    }
    if (kept)
        self->save_window_state();
    self->on_run_event_(app::WindowDestroyed{*label});
}

gboolean GtkShell::on_focus_in(GtkWidget* widget, GdkEvent*, gpointer self_pointer) {
    auto* self = static_cast<GtkShell*>(self_pointer);
    if (auto label = self->label_of_widget(widget))
        self->on_run_event_(app::WindowFocusChanged{*label, true});
    // FALSE lets GTK's own focus handling go on after this.
    return FALSE;
}

gboolean GtkShell::on_focus_out(GtkWidget* widget, GdkEvent*, gpointer self_pointer) {
    auto* self = static_cast<GtkShell*>(self_pointer);
    if (auto label = self->label_of_widget(widget))
        self->on_run_event_(app::WindowFocusChanged{*label, false});
    return FALSE;
}

gboolean GtkShell::on_configure(GtkWidget* widget, GdkEvent*, gpointer self_pointer) {
    GdkWindow* window = gtk_widget_get_window(widget);
    // A window that is not realized yet counts as being in its normal state.
    const GdkWindowState state = window ? gdk_window_get_state(window) : static_cast<GdkWindowState>(0);
    static_cast<GtkShell*>(self_pointer)->remember_state(widget, state);
    return FALSE;
}

gboolean GtkShell::on_window_state(GtkWidget* widget, GdkEventWindowState* event, gpointer self_pointer) {
    // The state comes from the event itself. Through this handler a change that brings no new size
    // or place also reaches the keeper.
    static_cast<GtkShell*>(self_pointer)->remember_state(widget, event->new_window_state);
    return FALSE;
}

namespace {

// The words complete a sentence in the log, such as "The page's web process crashed". The return
// after the switch covers a value that is not among these three.
std::string_view termination_reason(WebKitWebProcessTerminationReason reason) {
    switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED: return "crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT: return "exceeded its memory limit";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API: return "ended on request";
    }
    return "ended";
}

constexpr const char* stopped_twice =
    "This window stopped working twice in a short time, so it was not loaded again.\n\n"
    "Load it once more, or quit and start Tarsk HUD again. What went wrong is in the log.";

// The values are positive because GTK's own responses are negative. Closing the dialog without a
// button therefore matches neither of them.
enum Answer { load_again = 1, quit = 2 };

}  // namespace

// A page whose process ended leaves the window showing its last frame and
// taking no input: it is loaded again, and when that keeps happening the
// user gets a plain native message rather than a window that looks frozen.
void GtkShell::page_ended(WebKitWebView* view, WebKitWebProcessTerminationReason reason) {
    // Tested before label_of, which does not know the page loaded ahead and would let its end pass
    // unhandled.
    if (spare_ && spare_->view == view) {
        logging::warn(log_target, fmt::format("A page loaded ahead of time ended: its web process {}",
                                              termination_reason(reason)));
        // Not taken any more; destroyed once the engine is done telling of its end.
        spare_->loaded = false;
        // The view pointer is compared and not followed: by the time this runs, the spare may have
        // been taken away or replaced by another.
        post_to_main([this, view] {
            if (spare_ && spare_->view == view)
                drop_spare();
        });
        return;
    }
    auto label = label_of(view);
    if (!label)
        return;
    Window& entry = windows_.find(*label)->second;
    logging::error(log_target, fmt::format("The page's web process {}", termination_reason(reason)),
                   {logging::text("window", *label)});
    // Ends are counted for each window, on a clock that does not jump when the system time is set.
    if (entry.crashes.on_end(std::chrono::steady_clock::now()) == app::PageCrashes::Step::reload) {
        webkit_web_view_reload(view);
        return;
    }
    // The dialog is shown without a loop of its own, so events keep being handled while it is
    // open. It is modal, and its answer comes through the response signal.
    GtkWidget* dialog = gtk_message_dialog_new(GTK_WINDOW(entry.window), GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                               GTK_BUTTONS_NONE, "%s", stopped_twice);
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), "Load again", load_again, "Quit", quit, nullptr);
    gtk_window_set_title(GTK_WINDOW(dialog), "Tarsk HUD");
    // Holds the label because the window may close before the user answers. The object is deleted
    // along with the signal's closure.
    struct Asked {
        GtkShell* shell;
        std::string label;
    };
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(+[](GtkDialog* shown, int answer, gpointer asked_pointer) {
            const auto* asked = static_cast<const Asked*>(asked_pointer);
            gtk_widget_destroy(GTK_WIDGET(shown));
            // Whatever is not Quit loads the page again, including closing the dialog. If the
            // window has gone by then, the search gives null and nothing is loaded.
            if (answer == quit)
                asked->shell->request_exit(0);
            else if (WebKitWebView* page = asked->shell->view(asked->label))
                webkit_web_view_reload(page);
        }),
        new Asked{this, *label}, +[](gpointer asked, GClosure*) { delete static_cast<Asked*>(asked); },
        static_cast<GConnectFlags>(0));
    gtk_widget_show(dialog);
}

void GtkShell::on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                         gpointer self_pointer) {
    static_cast<GtkShell*>(self_pointer)->page_ended(view, reason);
}

// Receives a call from a page's script and answers it, often after this handler has returned. The
// message {cmd: "x", args: {"id": 3}} gives the command "x" and the arguments {"id":3} as text. A
// message that is not an object goes on with an empty command, so the page still gets its answer
// from the bridge.
gboolean GtkShell::on_script_message(WebKitUserContentManager* scripts, JSCValue* message,
                                     WebKitScriptMessageReply* reply, gpointer self_pointer) {
    auto* self = static_cast<GtkShell*>(self_pointer);
    auto label = self->label_of_scripts(scripts);
    WebKitWebView* view = label ? self->view(*label) : nullptr;

    // The message is {cmd, args}; the args go on as JSON text.
    std::string command;
    std::string args_json = "{}";
    if (jsc_value_is_object(message)) {
        JSCValue* name = jsc_value_object_get_property(message, "cmd");
        if (jsc_value_is_string(name)) {
            char* text = jsc_value_to_string(name);
            command = text;
            g_free(text);
        }
        g_object_unref(name);
        JSCValue* args = jsc_value_object_get_property(message, "args");
        // Arguments left out keep the "{}" set above, so the command sees an empty object.
        if (!jsc_value_is_undefined(args)) {
            // Arguments JSON cannot hold (a BigInt, a cycle) make the call unreadable.
            char* text = jsc_value_to_json(args, 0);
            // Empty text is not valid JSON, so handle_call fails to parse it and answers the page
            // with an error.
            args_json = text ? text : "";
            g_free(text);
        }
        g_object_unref(args);
    }

    // The reply and its script context are released on the main thread,
    // whichever thread finishes the call.
    webkit_script_message_reply_ref(reply);
    // The pointer takes over the reference added just above. Its last copy may be dropped on any
    // thread, so the release is posted and not done in place.
    auto held_reply = std::shared_ptr<WebKitScriptMessageReply>(reply, [](WebKitScriptMessageReply* owned) {
        post_to_main([owned] { webkit_script_message_reply_unref(owned); });
    });
    // The answer has to be made in the page's own script context, which must therefore be held
    // until then and not just for the life of this message.
    auto js = share_gobject(jsc_value_get_context(message));
    self->handle_call(view, std::move(command), std::move(args_json), std::nullopt,
                      [held_reply, js](const std::string& text) {
                          JSCValue* value = reply_text_value(js.get(), text);
                          webkit_script_message_reply_return_value(held_reply.get(), value);
                          g_object_unref(value);
                      });
    // TRUE tells WebKit that the reply is taken care of here, even though it may come later.
    return TRUE;
}

}  // namespace shell
