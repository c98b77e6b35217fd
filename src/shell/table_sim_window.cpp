// The table simulator process on GTK 3 and WebKitGTK: its window, its web
// view serving the application's own simulator page under a scheme of its
// own, the steps other threads send to the main loop, and the threads that
// play hands, keep the window in front as it opens, wander, and watch the
// application that started it.
#include "table_sim/main.hpp"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fmt/format.h>

#include "app/assets.hpp"
#include "app/csp.hpp"
#include "logging/paths.hpp"
#include "overlay/sim/simulator_folder.hpp"
#include "overlay/sim/started.hpp"
#include "shell/graphics.hpp"
#include "support/files.hpp"
#include "table_sim/hand_player.hpp"
#include "table_sim/options.hpp"
#include "table_sim/steps.hpp"
#include "text/text.hpp"

namespace table_sim {

namespace {

void say(bool problem, const std::string& line) {
    std::FILE* stream = problem ? stderr : stdout;
    std::fputs(line.c_str(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// _Exit runs no destructors or exit handlers, so detached threads that are still busy cannot race
// a teardown. It does not flush the streams either, hence the fflush before it.
[[noreturn]] void end(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

[[noreturn]] void refuse(int status, const std::string& message) {
    say(true, "table_sim: " + message);
    end(status);
}

// The loop's state, owned by the main thread.
struct Loop {
    GtkWindow* window = nullptr;
    WebKitWebView* view = nullptr;
    std::filesystem::path windows_file;
    // Set once the window has been seen active and not cleared again, so that stay_in_front stops
    // raising it and the user can put other windows before it.
    bool in_front = false;
};

// Filled by main before the loop runs. GTK may be used from the main thread alone, so the other
// threads reach the window through send and do not touch this.
Loop loop;
// Whether the main loop still takes steps; a send after it ended fails.
std::atomic<bool> taking_steps{true};

// A window that is not realised yet has no GdkWindow and counts as not minimised.
bool minimised() {
    GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(loop.window));
    return native != nullptr && (gdk_window_get_state(native) & GDK_WINDOW_STATE_ICONIFIED) != 0;
}

bool visible() {
    return gtk_widget_get_visible(GTK_WIDGET(loop.window));
}

void bring_forward() {
    gtk_window_present_with_time(loop.window, GDK_CURRENT_TIME);
}

double scale_factor() {
    return static_cast<double>(gtk_widget_get_scale_factor(GTK_WIDGET(loop.window)));
}

// The drawing area's size in points, snapped to whole device pixels.
std::pair<double, double> drawing_area() {
    const double s = scale_factor();
    GtkWidget* content = GTK_WIDGET(loop.view);
    return {snapped(gtk_widget_get_allocated_width(content), s), snapped(gtk_widget_get_allocated_height(content), s)};
}

// Called again and again while the window opens. Bringing a window back from minimised is a
// request to the window manager, so the state may still read minimised further down; raising is
// then left to a later call.
void stay_in_front() {
    if (minimised()) {
        say(false, "table_sim: its window was minimised as it opened: brought back");
        if (minimised())
            gtk_window_deiconify(loop.window);
    }
    if (!visible()) {
        say(false, "table_sim: its window was hidden as it opened: shown again");
        gtk_widget_show(GTK_WIDGET(loop.window));
    }
    if (!loop.in_front) {
        if (gtk_window_is_active(loop.window))
            loop.in_front = true;
        else if (!minimised() && visible())
            bring_forward();
    }
}

// Carries out one step on the main thread. StayInFront returns before the report at the end, so
// its frequent repeats do not print the drawing area each time; the other steps do, even when a
// Minimise or Restore found nothing to change.
void take(const Step& step) {
    if (std::holds_alternative<StayInFront>(step)) {
        stay_in_front();
        return;
    }
    const double s = scale_factor();
    if (const auto* move = std::get_if<MoveBy>(&step)) {
        int x = 0, y = 0;
        gtk_window_get_position(loop.window, &x, &y);
        // lround takes halves away from zero: a sum of 102.5 moves the window to 103, and -2.5 to
        // -3. A plain cast would cut both towards zero.
        gtk_window_move(loop.window, static_cast<int>(std::lround(x + move->dx)), static_cast<int>(std::lround(y + move->dy)));
    } else if (const auto* widen = std::get_if<Widen>(&step)) {
        // Width and height both come from the present width and the change asked for; the present
        // height is not used.
        auto [width, height] = widened(drawing_area().first, widen->dw);
        gtk_window_resize(loop.window, static_cast<int>(width), static_cast<int>(height));
    } else if (std::holds_alternative<Minimise>(step)) {
        if (!minimised())
            gtk_window_iconify(loop.window);
    } else if (std::holds_alternative<Restore>(step)) {
        if (minimised())
            gtk_window_deiconify(loop.window);
    }
    // Moving and resizing are requests as well, so this reports what GTK holds at this moment,
    // which may still be the values from before the step. The origin is in screen coordinates and
    // stays 0,0 while the view has no GdkWindow.
    auto [width, height] = drawing_area();
    int x = 0, y = 0;
    if (GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(loop.view)))
        gdk_window_get_origin(native, &x, &y);
    say(false, fmt::format("table_sim: {}: drawing area {}x{} at {},{}", printed(step), shortest(width),
                           shortest(height), shortest(x), shortest(y)));
    (void)s;
}

// Sends a step to the main loop; false once the loop has ended.
bool send(Step step) {
    if (!taking_steps.load())
        return false;
    // The source owns the heap copy of the step, and its destroy function deletes the copy whether
    // or not the callback ran. Default priority puts steps ahead of GTK's idle work. A true result
    // means that the step was queued, not that it has been done.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            take(*static_cast<Step*>(data));
            return G_SOURCE_REMOVE;
        },
        new Step(step), [](gpointer data) { delete static_cast<Step*>(data); });
    return true;
}

// Ends the process from inside the handler, so GTK's own destruction of the window does not follow
// and gtk_main does not return this way. Steps are refused first, then the window list is removed
// so that it does not name a closed window; a failed removal, as when no list was written, does
// not matter.
gboolean on_close(GtkWidget*, GdkEvent*, gpointer) {
    taking_steps.store(false);
    std::error_code ignored;
    std::filesystem::remove(loop.windows_file, ignored);
    end(0);
}

// Runs once, as soon as the main loop is turning.
gboolean on_first_start(gpointer) {
    if (!minimised() && visible())
        bring_forward();
    return G_SOURCE_REMOVE;
}

// The application's simulator page and everything it loads, from the
// embedded assets; a missing asset is answered 404 with an empty body.
void serve(WebKitURISchemeRequest* request, gpointer) {
    const app::AssetTable& assets = app::embedded_assets();
    const std::string key = asset_key(webkit_uri_scheme_request_get_path(request) ? webkit_uri_scheme_request_get_path(request) : "");
    const app::Asset* asset = assets.find(key);
    // An asset that is found but cannot be read also leaves this empty and is answered 404. Where
    // bytes holds a value, asset is therefore not null.
    std::optional<std::string> bytes = asset ? assets.read(key) : std::nullopt;
    std::string body = bytes.value_or(std::string());
    // Copies the body, since the engine may read the stream after this function has returned and
    // its string is gone.
    GBytes* data = g_bytes_new(body.data(), body.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(data);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
    webkit_uri_scheme_response_set_status(response, bytes ? 200 : 404, nullptr);
    if (bytes) {
        webkit_uri_scheme_response_set_content_type(response, std::string(asset->mime).c_str());
        // The page runs no script but its own modules, as the application's pages do.
        if (asset->mime.starts_with("text/html")) {
            SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
            soup_message_headers_append(headers, "Content-Security-Policy",
                                        app::content_security_policy(assets.script_hashes, {}).c_str());
            // The response takes over the headers, so they are not released here, unlike the
            // response, the stream and the bytes below.
            webkit_uri_scheme_response_set_http_headers(response, headers);
        }
    }
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(data);
}

// The thread is detached and nothing joins it: it runs until its work returns or the process ends.
// The catch covers a thread that could not be started, not an exception thrown by the work itself,
// which would terminate the process.
void start_thread(std::function<void()> work) {
    try {
        std::thread(std::move(work)).detach();
    } catch (const std::system_error& error) {
        say(true, fmt::format("failed to spawn thread: {}", error.code().message()));
        end(101);
    }
}

// Ends the process soon after the application that started it, when it is
// this process's parent; warns and does nothing otherwise.
void close_with(std::uint32_t app) {
    if (static_cast<std::uint32_t>(::getppid()) != app) {
        say(true, fmt::format("table_sim: cannot follow the app, process {}: closing it leaves this one open", app));
        return;
    }
    start_thread([app] {
        // When a parent ends, the system gives its child another parent, so a changed parent
        // number means that the application is gone. It is looked at once a second, which is about
        // the longest this process outlives it.
        while (static_cast<std::uint32_t>(::getppid()) == app)
            std::this_thread::sleep_for(std::chrono::seconds(1));
        say(false, "table_sim: the app that started it is gone, closing");
        end(0);
    });
}

// A variable that is set but empty still gives a value, an empty one; an unset variable gives
// none.
std::optional<std::string> environment_folder() {
    const char* value = std::getenv("TARSK_HUD_SIM");
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// A folder that already exists is no error; any other failure ends the process with status 1.
void make_folder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        refuse(1, fmt::format("cannot make {}: {}", logging::shown_path(folder), error.message()));
}

}  // namespace

// Does not return: the process ends through end or refuse. Options and hands are checked before
// any folder is made, so a bad command line (status 2) leaves nothing behind. Folder trouble gives
// status 1; a display, web view or thread that cannot be had gives 101.
void main(std::span<const std::string> args) {
    auto options = read_options(args, environment_folder());
    if (!options)
        refuse(2, options.error());
    auto hands = hands_to_play(*options);
    if (!hands)
        refuse(2, hands.error());
    if (options->copy)
        hands = copied(std::move(*hands), *options->copy);
    if (options->app)
        close_with(*options->app);

    // front() needs at least one hand. The first hand alone settles the title, the seats and the
    // history folder for the whole run.
    const hands::Hand& first = hands->hands.front().hand;
    const std::string title = title_of(first);
    const std::uint8_t seats = first.maxSeats;
    const std::filesystem::path folder = options->folder;
    const std::filesystem::path history = hand_history_folder(folder, first);
    const std::filesystem::path file = history / hands->file_name;
    loop.windows_file = overlay::sim::windows_file(folder, static_cast<std::uint32_t>(::getpid()));

    make_folder(history);
    make_folder(loop.windows_file.parent_path());
    if (auto marked = overlay::sim::mark(folder); !marked)
        refuse(1, fmt::format("cannot mark {} as the simulator's: {}", logging::shown_path(folder),
                              marked.error().message()));

    shell::choose_web_painting();
    // Unlike gtk_init, this returns when the display cannot be opened, so the process can give its
    // own message and status.
    if (!gtk_init_check(nullptr, nullptr)) {
        say(true, "the simulator's window: cannot open the display");
        end(101);
    }
    const double height = height_for(options->width);
    loop.window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(loop.window, title.c_str());
    gtk_window_set_default_size(loop.window, static_cast<int>(options->width), static_cast<int>(height));
    // The drawing area keeps the table's proportions, also as the user resizes it.
    GdkGeometry hints{};
    hints.min_width = static_cast<int>(least_width);
    hints.min_height = static_cast<int>(least_height);
    // Equal least and greatest ratios fix the shape at about 1.45 to 1: a width of 792 goes with a
    // height of 546, and 1000 with about 689.
    hints.min_aspect = hints.max_aspect = 792.0 / 546.0;
    gtk_window_set_geometry_hints(loop.window, nullptr, &hints,
                                  static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_ASPECT));
    // Asked for before the window is shown, so that it opens there; without a position the window
    // manager chooses one.
    if (options->at)
        gtk_window_move(loop.window, static_cast<int>(std::lround(options->at->first)),
                        static_cast<int>(std::lround(options->at->second)));
    g_signal_connect(loop.window, "delete-event", G_CALLBACK(on_close), nullptr);

    const std::filesystem::path data = folder / "webview";
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
        "base-data-directory", (data / "data").c_str(), "base-cache-directory", (data / "cache").c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    const std::string query = page_query(seats, first.site);
    std::string address;
    if (options->page) {
        address = *options->page + query;
    } else {
        // The scheme must be registered before the view loads its address. A page given in the
        // options is loaded from its own address instead and needs none of this.
        webkit_web_context_register_uri_scheme(context, std::string(page_scheme).c_str(), serve, nullptr, nullptr);
        WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
        webkit_security_manager_register_uri_scheme_as_secure(security, std::string(page_scheme).c_str());
        // Module scripts are fetched under the CORS rules, which a custom scheme has to be
        // admitted to.
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, std::string(page_scheme).c_str());
        address = felt_address(query);
    }
    loop.view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
    if (loop.view == nullptr) {
        say(true, "the simulator's webview: it could not be made");
        end(101);
    }
    gtk_container_add(GTK_CONTAINER(loop.window), GTK_WIDGET(loop.view));
    webkit_web_view_load_uri(loop.view, address.c_str());
    gtk_widget_show_all(GTK_WIDGET(loop.window));

    // Showing the window has realised it, so its X11 number exists by now. On a display that is
    // not X11 no window list is written, and the hands are played all the same.
    GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(loop.window));
    if (native != nullptr && GDK_IS_X11_WINDOW(native)) {
        const std::uint64_t number = gdk_x11_window_get_xid(native);
        if (number > 0) {
            const std::string list = overlay::sim::write_windows({{{number, title}}});
            // Written beside and renamed, so the application never reads half a list.
            if (auto written = support::files::replace_through(
                    loop.windows_file, support::files::sibling(loop.windows_file, "json.partial"), list);
                !written)
                say(true, fmt::format("table_sim: cannot write {}: {}", logging::shown_path(loop.windows_file),
                                      written.error().message()));
        }
    }

    say(false, fmt::format("table_sim: {}, {}-max, playing {}", text::debug_quoted(title), seats, hands->file_name));

    // The thread owns its copy of the path and takes the hands over, so it does not depend on this
    // function's variables. Nothing below may use hands->hands or first any more.
    start_thread([file, played = std::move(hands->hands), every = options->every] { play(file, played, every, say); });
    // The two threads exclude each other: StayInFront would undo a Minimise step of the wandering.
    if (options->wander) {
        start_thread([] {
            const auto script = wandering();
            // The script starts over when it runs out, each pause coming before its step, until
            // send reports that the loop takes no more.
            while (true)
                for (const auto& [pause, step] : script) {
                    std::this_thread::sleep_for(pause);
                    if (!send(step))
                        return;
                }
        });
    } else {
        start_thread([] {
            const auto began = std::chrono::steady_clock::now();
            // At least 200 ms pass between steps, so at most 20 are sent in the 4 seconds; after
            // that the window is left as the user has it.
            while (std::chrono::steady_clock::now() - began < std::chrono::seconds(4)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                if (!send(StayInFront{}))
                    return;
            }
        });
    }
    g_idle_add(on_first_start, nullptr);
    gtk_main();
    taking_steps.store(false);
    end(0);
}

}  // namespace table_sim
