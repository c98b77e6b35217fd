#include "shell/overlay_windows.hpp"

#include <cmath>

#include <fmt/format.h>

#include "logging/log.hpp"
#include "shell/main_thread.hpp"
#include "shell/window_order.hpp"

namespace shell {

namespace {

constexpr std::string_view overlay_windows_log_target = "overlay";
constexpr std::string_view overlay_page = "overlay.html";
constexpr std::string_view overlay_title = "Tarsk HUD overlay";
constexpr std::string_view overlay_process_group = "overlays";

int whole(double value) {
    return static_cast<int>(std::lround(value));
}

cairo_rectangle_int_t pixels(const overlay::windows::PanelRect& rect) {
    const int left = static_cast<int>(std::floor(rect.left));
    const int top = static_cast<int>(std::floor(rect.top));
    return {left, top, static_cast<int>(std::ceil(rect.left + rect.width)) - left,
            static_cast<int>(std::ceil(rect.top + rect.height)) - top};
}

cairo_region_t* region_of(const std::vector<overlay::windows::PanelRect>& rects) {
    cairo_region_t* region = cairo_region_create();
    for (const auto& rect : rects) {
        const cairo_rectangle_int_t area = pixels(rect);
        if (area.width > 0 && area.height > 0)
            cairo_region_union_rectangle(region, &area);
    }
    return region;
}

runtime::WindowOptions overlay_options(const std::string& label, overlay::geometry::Rect frame, bool composited) {
    runtime::WindowOptions options;
    options.label = label;
    options.url = overlay_page;
    options.title = overlay_title;
    options.inner_size = {std::max(1, whole(frame.width)), std::max(1, whole(frame.height))};
    options.visible = false;
    options.transparent = composited;
    options.focusable = false;
    options.decorations = false;
    options.process_group = overlay_process_group;
    return options;
}

bool composited_screen() {
    GdkScreen* screen = gdk_screen_get_default();
    return screen != nullptr && gdk_screen_is_composited(screen);
}

// A new web process takes half a second or more to start, far more than the
// rest of an overlay's opening: while tables may come, an overlay page waits
// loaded ahead of time, and a new one is loaded a few seconds after an overlay
// took the last, so as not to compete with that overlay's first drawing.
// Once no table may come and no overlay is open, the page waiting goes after
// a short grace, and with it the overlays' web process.
constexpr guint spare_delay_ms = 3000;
constexpr guint spare_grace_ms = 5000;

}  // namespace

GtkOverlayWindows::GtkOverlayWindows(GtkShell& shell) : shell_(shell) {}

bool GtkOverlayWindows::spare_wanted() const {
    return expecting_ || !surfaces_.empty();
}

void GtkOverlayWindows::expect_tables(bool expected) {
    post_to_main([this, expected] {
        expecting_ = expected;
        keep_or_drop_spare();
    });
}

void GtkOverlayWindows::keep_or_drop_spare() {
    if (spare_wanted()) {
        if (drop_timer_ != 0) {
            g_source_remove(drop_timer_);
            drop_timer_ = 0;
        }
        if (!shell_.holds_spare())
            keep_a_spare_later(0);
        return;
    }
    if (drop_timer_ != 0 || !shell_.holds_spare())
        return;
    drop_timer_ = g_timeout_add(spare_grace_ms, +[](gpointer self_pointer) -> gboolean {
        auto* self = static_cast<GtkOverlayWindows*>(self_pointer);
        self->drop_timer_ = 0;
        if (!self->spare_wanted() && self->shell_.holds_spare()) {
            self->shell_.drop_spare();
            logging::debug(overlay_windows_log_target, "No table may come: the overlay page loaded ahead of time went");
        }
        return G_SOURCE_REMOVE;
    }, this);
}

void GtkOverlayWindows::keep_a_spare_later(guint delay_ms) {
    if (spare_queued_)
        return;
    spare_queued_ = true;
    g_timeout_add(delay_ms, +[](gpointer self_pointer) -> gboolean {
        auto* self = static_cast<GtkOverlayWindows*>(self_pointer);
        self->spare_queued_ = false;
        if (self->spare_wanted() && !self->shell_.holds_spare())
            self->shell_.keep_spare(overlay_options("", {0, 0, 800, 600}, composited_screen()));
        return G_SOURCE_REMOVE;
    }, this);
}

std::expected<void, std::string> GtkOverlayWindows::build(const std::string& label, overlay::geometry::Rect frame,
                                                          std::uint64_t table, std::function<void(std::uint64_t)> known) {
    {
        std::lock_guard lock(mutex_);
        built_.insert(label);
    }
    post_to_main([this, label, frame, table, known = std::move(known)] {
        const bool composited = composited_screen();
        const bool spare = shell_.has_spare();
        if (auto opened = shell_.open_window(overlay_options(label, frame, composited)); !opened) {
            logging::error(overlay_windows_log_target, fmt::format("Could not open an overlay: {}", opened.error()));
            std::lock_guard lock(mutex_);
            built_.erase(label);
            return;
        }
        GtkWindow* window = shell_.window(label);
        // The position is the client area's own, whatever border the window manager keeps.
        gtk_window_set_gravity(window, GDK_GRAVITY_STATIC);
        gtk_window_set_skip_taskbar_hint(window, TRUE);
        gtk_window_set_skip_pager_hint(window, TRUE);
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_UTILITY);
        gtk_window_move(window, whole(frame.x), whole(frame.y));
        gtk_widget_realize(GTK_WIDGET(window));
        keep_in_front_of(window, table);
        Surface& surface = surfaces_[label];
        surface = Surface{};
        surface.composited = composited;
        surface.table = table;
        reshape(window, surface);
        // Mapped at once, but fully transparent (or shaped to nothing) until
        // first shown: a web view that was never on screen draws nothing.
        gtk_widget_set_opacity(GTK_WIDGET(window), 0.0);
        gtk_widget_show(GTK_WIDGET(window));
        if (!composited)
            logging::info(overlay_windows_log_target, "No compositor runs: an overlay shows its panels alone");
        // A spare that did not fit (the compositor came or went) is replaced
        // too, and one that had ended is made again.
        if (spare && !shell_.has_spare())
            logging::debug(overlay_windows_log_target, "An overlay took a page loaded ahead of time");
        keep_a_spare_later(spare_delay_ms);
        if (WebKitWebView* view = shell_.view(label))
            g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer) {
                                 if (event == WEBKIT_LOAD_FINISHED)
                                     logging::debug(overlay_windows_log_target, "An overlay's page has loaded");
                             }),
                             nullptr);
        if (known)
            known(native_number(window));
    });
    return {};
}

bool GtkOverlayWindows::exists(const std::string& label) {
    std::lock_guard lock(mutex_);
    return built_.contains(label);
}

std::expected<void, std::string> GtkOverlayWindows::move(const std::string& label, overlay::geometry::Rect frame) {
    post_to_main([this, label, frame] {
        if (GtkWindow* window = shell_.window(label)) {
            gtk_window_resize(window, std::max(1, whole(frame.width)), std::max(1, whole(frame.height)));
            gtk_window_move(window, whole(frame.x), whole(frame.y));
        }
    });
    return {};
}

std::expected<void, std::string> GtkOverlayWindows::show(const std::string& label) {
    post_to_main([this, label] {
        GtkWindow* window = shell_.window(label);
        auto found = surfaces_.find(label);
        if (window == nullptr || found == surfaces_.end())
            return;
        if (!found->second.shown) {
            found->second.shown = true;
            gtk_widget_set_opacity(GTK_WIDGET(window), 1.0);
            reshape(window, found->second);
        }
        gtk_widget_show(GTK_WIDGET(window));
        // A window manager keeps the overlay in front of its table; raising
        // it would put it in front of every window, or raise the table too.
        if (!window_manager_runs(window))
            order_in_front_of(window, found->second.table);
    });
    return {};
}

std::expected<void, std::string> GtkOverlayWindows::hide(const std::string& label) {
    post_to_main([this, label] {
        if (GtkWindow* window = shell_.window(label))
            gtk_widget_hide(GTK_WIDGET(window));
    });
    return {};
}

std::expected<void, std::string> GtkOverlayWindows::ignore_mouse(const std::string& label, bool ignore) {
    post_to_main([this, label, ignore] {
        GtkWindow* window = shell_.window(label);
        auto found = surfaces_.find(label);
        if (window == nullptr || found == surfaces_.end())
            return;
        found->second.ignoring = ignore;
        reshape(window, found->second);
    });
    return {};
}

std::expected<void, std::string> GtkOverlayWindows::surface(const std::string& label,
                                                            std::vector<overlay::windows::PanelRect> panels,
                                                            std::vector<overlay::windows::PanelRect> covered) {
    post_to_main([this, label, panels = std::move(panels), covered = std::move(covered)] {
        GtkWindow* window = shell_.window(label);
        auto found = surfaces_.find(label);
        if (window == nullptr || found == surfaces_.end())
            return;
        found->second.panels = panels;
        found->second.covered = covered;
        reshape(window, found->second);
    });
    return {};
}

// The input region is empty while the mouse goes through, else the panels.
// Without a compositor the window's shape is the panels less the covered
// parts, so nothing but the panels ever hides the table.
void GtkOverlayWindows::reshape(GtkWindow* window, const Surface& surface) {
    cairo_region_t* input = surface.ignoring ? cairo_region_create() : region_of(surface.panels);
    gtk_widget_input_shape_combine_region(GTK_WIDGET(window), input);
    cairo_region_destroy(input);
    if (surface.composited)
        return;
    cairo_region_t* shape = surface.shown ? region_of(surface.panels) : cairo_region_create();
    cairo_region_t* covered = region_of(surface.covered);
    cairo_region_subtract(shape, covered);
    cairo_region_destroy(covered);
    gtk_widget_shape_combine_region(GTK_WIDGET(window), shape);
    cairo_region_destroy(shape);
}

std::expected<void, std::string> GtkOverlayWindows::take_keyboard(const std::string& label, bool take) {
    post_to_main([this, label, take] {
        GtkWindow* window = shell_.window(label);
        if (window == nullptr)
            return;
        gtk_window_set_accept_focus(window, take);
        if (take)
            focus_alone(window);
    });
    return {};
}

std::expected<void, std::string> GtkOverlayWindows::close(const std::string& label) {
    {
        std::lock_guard lock(mutex_);
        built_.erase(label);
    }
    post_to_main([this, label] {
        surfaces_.erase(label);
        shell_.close_window(label);
        keep_or_drop_spare();
    });
    return {};
}

// Sent from the main thread, after the requests queued before it: a window
// whose build is still queued gets the event once it exists.
std::expected<void, std::string> GtkOverlayWindows::emit(const std::string& label, std::string_view event,
                                                         std::string payload_json) {
    if (!exists(label))
        return std::unexpected(fmt::format("no window labelled {} is open", label));
    post_to_main([this, label, event = std::string(event), payload = std::move(payload_json)]() mutable {
        (void)shell_.emit_only(label, event, std::move(payload));
    });
    return {};
}

}  // namespace shell
