// What the back end needs of the desktop shell, without any GUI toolkit:
// running work on the main thread, sending events to the windows' pages,
// opening and closing windows, file dialogs, and ending the application. The shell installs
// its implementation once at start; tests install a fake (RecordingShell).
// The free functions below forward to the installed shell and may be called
// from any thread; without an installed shell they do nothing.
//
//   runtime::emit("hands:changed", json::Value{{"version", 3}});        // to every window
//   runtime::emit_to("replay", "replay:show-hand", json::Value{{"id", 7}});  // addressed to one
//   runtime::on_main([] { /* runs later on the main thread */ });
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "runtime/file_dialog.hpp"
#include "runtime/menu_bar.hpp"
#include "runtime/photo.hpp"
#include "runtime/window_options.hpp"
#include "support/channel.hpp"

namespace runtime {

// The answer of a photograph: the picture, or nothing when none could be
// taken. Runs once, on the main thread.
using PhotoAnswer = std::function<void(std::optional<Photo>)>;
using PngAnswer = std::function<void(std::optional<std::vector<std::uint8_t>>)>;

class Shell {
public:
    virtual ~Shell() = default;

    // Queues `work` to run on the main thread, never inside this call. Any thread.
    virtual void on_main(std::function<void()> work) = 0;

    // Delivers an event (payload as JSON text) addressed to all windows. Any thread.
    virtual void emit(std::string_view event, std::string payload_json) = 0;

    // Delivers an event addressed to the window labelled `window`. Every
    // window's page gets it with that address, so that a page listening to
    // all occurrences hears it; one listening only to its own window's
    // events hears it only in that window. Any thread.
    virtual void emit_to(std::string_view window, std::string_view event, std::string payload_json) = 0;

    // Delivers an event to the page of the window labelled `window` alone; an
    // error when no such window is open. Any thread.
    virtual std::expected<void, std::string> emit_only(std::string_view window, std::string_view event,
                                                       std::string payload_json) {
        emit_to(window, event, std::move(payload_json));
        return {};
    }

    // Whether a window labelled `window` is open. Any thread.
    virtual bool has_window(std::string_view window) const {
        (void)window;
        return false;
    }

    // Opens a window; an error when the label is taken or the page is not
    // the application's. Main thread only.
    virtual std::expected<void, std::string> open_window(const WindowOptions& options) = 0;

    // Closes the window labelled `window`, when it exists. Main thread only.
    virtual void close_window(std::string_view window) = 0;

    // Asks the application to exit with `status` once the main loop is free. Any thread.
    virtual void request_exit(int status) = 0;

    // Shows `dialog` on the main thread; `answer` gets the chosen paths
    // (empty when cancelled) once, on the main thread. Any thread.
    virtual void show_file_dialog(FileDialog dialog, FileDialogAnswer answer) = 0;

    // Puts the window labelled `window` directly behind the desktop's window
    // numbered `native` when it is shown and not minimised; nothing when it
    // is absent, hidden or minimised, or the number names no window. Main
    // thread only. A shell without window ordering does nothing.
    virtual void order_behind(std::string_view window, std::uint64_t native) {
        (void)window;
        (void)native;
    }

    // Sizes and places the window labelled `window` beside a table whose
    // frame is `table` (screen points): `wanted` inner size scaled to the
    // monitor, against the table's right side when it fits, else pushed left
    // onto the monitor's work area; centred on its monitor when that cannot
    // be done. Main thread only. A shell without window placement does nothing.
    virtual void place_beside(std::string_view window, int x, int y, int width, int height, Size wanted) {
        (void)window;
        (void)x;
        (void)y;
        (void)width;
        (void)height;
        (void)wanted;
    }

    // Whether the calling thread is the main thread. Any thread.
    virtual bool is_main_thread() const { return false; }

    // Brings the windows of another process, numbered `process`, to the
    // front with the keyboard, unless one of them has the keyboard already;
    // nothing when it has no window. Main thread only. A shell without window
    // ordering does nothing.
    virtual void bring_process_forward(std::int32_t process) { (void)process; }

    // Brings the window labelled `window` to the front on its own and gives
    // it the keyboard, when it is open. Main thread only. A shell without
    // window ordering does nothing.
    virtual void focus_alone(std::string_view window) { (void)window; }

    // Gives the window labelled `window` the menu bar `bar` in place of any
    // it had; choosing an item of the application sends that window's page
    // menu_chosen_event with the item's id. Main thread only. A shell
    // without menus does nothing.
    virtual void set_menu(std::string_view window, MenuBar bar) {
        (void)window;
        (void)bar;
    }

    // With `on`, gives the window labelled `window` the keyboard and keeps
    // it above every other window; without, lets it be covered again. Main
    // thread only. A shell without window ordering does nothing.
    virtual void bring_forward(std::string_view window, bool on) {
        (void)window;
        (void)on;
    }

    // Brings the window labelled `window` back from the task bar and to the
    // front with the keyboard, full screen when `full_screen` (else leaving
    // it as it is), when it is open. Main thread only.
    virtual void show_window(std::string_view window, bool full_screen) {
        (void)window;
        (void)full_screen;
    }

    // Gives the window labelled `window` the title `title`, when it is open.
    // Main thread only.
    virtual void set_title(std::string_view window, std::string title) {
        (void)window;
        (void)title;
    }

    // With `ask`, a close of the window labelled `window` by the user waits
    // for its page: the page is sent close_requested_event, and the window
    // goes when the page closes it or after close_wait, whichever comes
    // first. Without, the window goes at once. Main thread only.
    virtual void ask_before_close(std::string_view window, bool ask) {
        (void)window;
        (void)ask;
    }

    // Photographs `area` of the page of the window labelled `window`, scaled
    // down to at most `widest` CSS pixels wide when given; `answer` gets the
    // picture on the main thread. The error when the request cannot reach
    // that window's web view. Any thread. A shell without web views answers
    // nothing.
    virtual std::expected<void, std::string> photograph(std::string_view window, PageArea area,
                                                        std::optional<double> widest, PhotoAnswer answer) {
        (void)window;
        (void)area;
        (void)widest;
        on_main([answer = std::move(answer)] { answer(std::nullopt); });
        return {};
    }

    // The same photograph at full size, as PNG bytes.
    virtual std::expected<void, std::string> photograph_png(std::string_view window, PageArea area,
                                                            PngAnswer answer) {
        (void)window;
        (void)area;
        on_main([answer = std::move(answer)] { answer(std::nullopt); });
        return {};
    }

    // Puts a PNG picture on the clipboard; `answer` gets, on the main thread,
    // whether the clipboard took it. Any thread. A shell without a clipboard
    // answers false.
    virtual void copy_png(std::vector<std::uint8_t> png, std::function<void(bool)> answer) {
        (void)png;
        on_main([answer = std::move(answer)] { answer(false); });
    }

};

// The event a page that asked to be told gets before the user's close of its
// window goes ahead (payload null), and the longest the close waits for it.
inline constexpr std::string_view close_requested_event = "window:close-requested";
// The event a page gets when an item of its menu bar was chosen: {"id": <id>}.
inline constexpr std::string_view menu_chosen_event = "menu:chosen";
inline constexpr std::chrono::milliseconds close_wait{1500};

// Installs the process's shell (null removes it); returns the one installed before.
std::shared_ptr<Shell> install_shell(std::shared_ptr<Shell> shell);

// The installed shell, or null.
std::shared_ptr<Shell> installed_shell();

// Queues `work` for the main thread.
void on_main(std::function<void()> work);

// Sends an event addressed to all windows.
void emit(std::string_view event, const json::Value& payload);
void emit_json(std::string_view event, std::string payload_json);

// Sends an event addressed to the window labelled `window` (see Shell::emit_to).
void emit_to(std::string_view window, std::string_view event, const json::Value& payload);
void emit_json_to(std::string_view window, std::string_view event, std::string payload_json);

// Asks the application to exit with `status`.
void request_exit(int status);

// Shows a file dialog; `answer` runs on the main thread with the chosen
// paths. Without an installed shell it is answered at once, as cancelled.
void show_file_dialog(FileDialog dialog, FileDialogAnswer answer);

// Shows a file dialog and waits, as long as the user takes, for the chosen
// paths (empty when cancelled or without a shell). For worker threads only:
// on the main thread it would wait for its own turn.
ChosenPaths wait_for_file_dialog(FileDialog dialog);

// The folder picker titled `title` over the window labelled `parent`, waited
// for as above: the chosen folder, or nothing when the user cancelled.
std::optional<std::filesystem::path> wait_for_folder(std::string title, std::string parent);

inline constexpr std::string_view main_thread_timeout = "the main thread did not answer in time";

// Runs `work` on the main thread and waits up to `deadline` for its result,
// for a worker that needs something only the main thread may do. An error
// when the time runs out (or no shell is installed). Never call it from the
// main thread itself: it would wait for its own turn.
template <typename T>
std::expected<T, std::string> wait_on_main(std::function<T()> work, std::chrono::milliseconds deadline) {
    auto result = std::make_shared<support::Channel<T>>();
    on_main([result, work = std::move(work)] { result->send(work()); });
    if (auto value = result->receive_for(deadline))
        return std::move(*value);
    result->close();
    return std::unexpected(std::string(main_thread_timeout));
}

}  // namespace runtime
