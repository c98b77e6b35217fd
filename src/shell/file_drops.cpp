#include "shell/file_drops.hpp"

#include <string_view>

#include "shell/dropped_paths.hpp"

namespace shell {

namespace {

// How one drag from outside is followed. GTK sends a leave just before every
// drop, so a leave is reported only when no drop follows it in the same turn
// of the main loop. The file list is asked for at the first motion (for the
// enter report) and again at the drop. The drag followed last is kept until
// the next one, so that its late answers are still recognised as ours and
// never reach the web view's own drag handling.
struct DropTracker {
    FileDropReport report;
    GdkDragContext* drag = nullptr;
    bool entered = false;
    bool dropping = false;
    bool done = false;
    guint pending_leave = 0;

    explicit DropTracker(FileDropReport report) : report(std::move(report)) {}
    DropTracker(const DropTracker&) = delete;
    DropTracker& operator=(const DropTracker&) = delete;
    ~DropTracker() {
        cancel_leave();
        if (drag != nullptr)
            g_object_unref(drag);
    }

    void follow(GdkDragContext* next) {
        cancel_leave();
        g_object_ref(next);
        if (drag != nullptr)
            g_object_unref(drag);
        drag = next;
        entered = dropping = done = false;
    }

    void cancel_leave() {
        if (pending_leave != 0)
            g_source_remove(pending_leave);
        pending_leave = 0;
    }
};

GdkAtom uri_list() {
    return gdk_atom_intern_static_string("text/uri-list");
}

bool carries_file_list(GdkDragContext* drag) {
    if (gtk_drag_get_source_widget(drag) != nullptr)
        return false;
    for (GList* target = gdk_drag_context_list_targets(drag); target != nullptr; target = target->next)
        if (GDK_POINTER_TO_ATOM(target->data) == uri_list())
            return true;
    return false;
}

gboolean report_leave(gpointer data) {
    auto& tracker = *static_cast<DropTracker*>(data);
    tracker.pending_leave = 0;
    tracker.done = true;
    if (tracker.entered)
        tracker.report(app::FileDropKind::leave, {});
    return G_SOURCE_REMOVE;
}

gboolean on_motion(GtkWidget* view, GdkDragContext* drag, gint, gint, guint time, gpointer data) {
    auto& tracker = *static_cast<DropTracker*>(data);
    if (drag != tracker.drag || tracker.done) {
        if (!carries_file_list(drag))
            return FALSE;
        tracker.follow(drag);
        gtk_drag_get_data(view, drag, uri_list(), time);
    }
    tracker.cancel_leave();
    gdk_drag_status(drag, GDK_ACTION_COPY, time);
    return TRUE;
}

void on_leave(GtkWidget* view, GdkDragContext* drag, guint, gpointer data) {
    auto& tracker = *static_cast<DropTracker*>(data);
    if (drag != tracker.drag)
        return;
    g_signal_stop_emission_by_name(view, "drag-leave");
    if (!tracker.dropping && !tracker.done && tracker.pending_leave == 0)
        tracker.pending_leave = g_idle_add(report_leave, &tracker);
}

gboolean on_drop(GtkWidget* view, GdkDragContext* drag, gint, gint, guint time, gpointer data) {
    auto& tracker = *static_cast<DropTracker*>(data);
    if (drag != tracker.drag)
        return FALSE;
    tracker.cancel_leave();
    tracker.dropping = true;
    gtk_drag_get_data(view, drag, uri_list(), time);
    return TRUE;
}

void on_data(GtkWidget* view, GdkDragContext* drag, gint, gint, GtkSelectionData* selection, guint, guint time,
             gpointer data) {
    auto& tracker = *static_cast<DropTracker*>(data);
    if (drag != tracker.drag)
        return;
    g_signal_stop_emission_by_name(view, "drag-data-received");
    if (tracker.done)
        return;

    std::vector<std::string> paths;
    const guchar* bytes = gtk_selection_data_get_data(selection);
    const gint length = gtk_selection_data_get_length(selection);
    if (bytes != nullptr && length > 0)
        paths = paths_from_uri_list(std::string_view(reinterpret_cast<const char*>(bytes), length));

    if (tracker.dropping) {
        // A drop with no local file among it drops nothing: the page hears a leave.
        tracker.dropping = false;
        tracker.done = true;
        const bool any = !paths.empty();
        gtk_drag_finish(drag, any, FALSE, time);
        if (any)
            tracker.report(app::FileDropKind::drop, std::move(paths));
        else if (tracker.entered)
            tracker.report(app::FileDropKind::leave, {});
        return;
    }
    if (!tracker.entered) {
        tracker.entered = true;
        tracker.report(app::FileDropKind::enter, std::move(paths));
    }
}

}  // namespace

void report_file_drops(WebKitWebView* view, FileDropReport report) {
    auto* tracker = new DropTracker(std::move(report));
    g_object_set_data_full(G_OBJECT(view), "tarsk-file-drops", tracker,
                           [](gpointer data) { delete static_cast<DropTracker*>(data); });
    g_signal_connect(view, "drag-motion", G_CALLBACK(on_motion), tracker);
    g_signal_connect(view, "drag-leave", G_CALLBACK(on_leave), tracker);
    g_signal_connect(view, "drag-drop", G_CALLBACK(on_drop), tracker);
    g_signal_connect(view, "drag-data-received", G_CALLBACK(on_data), tracker);
}

}  // namespace shell
