// The desktop application's run on GTK: the one copy per data folder, the web
// context, the shell, its scheme and bridge, the window-state keeper, the
// window "main", the start-up step and the main loop.
#include "app/run.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

#include <fmt/format.h>
#include <glib-unix.h>
#include <gtk/gtk.h>

#include "app/commands/all.hpp"
#include "app/assets.hpp"
#include "app/bridge.hpp"
#include "app/dispatcher.hpp"
#include "app/main_window.hpp"
#include "app/permissions.hpp"
#include "app/run_events.hpp"
#include "app/set_up.hpp"
#include "app/update_state.hpp"
#include "app/window_state.hpp"
#include "platform/proc_processes.hpp"
#include "platform/inotify_watches.hpp"
#include "platform/instance_lock.hpp"
#include "platform/x11_windows.hpp"
#include "platform/xdg_folders.hpp"
#include "platform/xdg_opener.hpp"
#include "shell/asset_scheme.hpp"
#include "shell/automation.hpp"
#include "shell/graphics.hpp"
#include "shell/gtk_shell.hpp"
#include "shell/overlay_windows.hpp"
#include "shell/start_look.hpp"
#include "shell/web_context.hpp"
#include "updater/install.hpp"

namespace app {

namespace {

[[noreturn]] void stop(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(nullptr);
    std::_Exit(1);
}

// A termination signal quits like closing the window "main", so the log is flushed.
gboolean on_termination_signal(gpointer) {
    runtime::request_exit(0);
    return G_SOURCE_CONTINUE;
}

// The shell whose window "main" a second start brings forward; set once the
// window exists.
shell::GtkShell* forward_shell = nullptr;

gboolean on_come_forward(gpointer) {
    if (forward_shell != nullptr)
        forward_shell->present("main");
    return G_SOURCE_CONTINUE;
}

// Two copies over one settings file and database would each overwrite what
// the other saved: the first copy holds the data folder, and a second start
// brings the first one's window forward and ends (with status 0). A lock
// file that cannot be used at all does not stop the start.
std::optional<platform::InstanceLock> hold_the_data_folder(const std::filesystem::path& folder) {
    auto taken = platform::InstanceLock::take(folder);
    if (taken)
        return std::move(*taken);
    if (const auto* held = std::get_if<platform::InstanceLock::HeldBy>(&taken.error())) {
        platform::ask_to_come_forward(held->holder);
        std::fputs("Tarsk HUD is already running: its window is brought forward\n", stderr);
        std::fflush(nullptr);
        std::_Exit(0);
    }
    std::fprintf(stderr, "Tarsk HUD could not tell whether another copy runs: %s\n",
                 std::get<std::string>(taken.error()).c_str());
    return std::nullopt;
}

}  // namespace

void run(const Entry& entry) {
    shell::choose_web_painting();
    auto folders = std::make_shared<platform::XdgFolders>();
    auto data_folder = folders->data_folder();
    // Listened for before the lock is taken: a second start may ask at once.
    // (The web engine takes SIGUSR1 for its own use in this process.)
    g_unix_signal_add(SIGUSR2, on_come_forward, nullptr);
    std::optional<platform::InstanceLock> instance =
        data_folder ? hold_the_data_folder(*data_folder) : std::optional<platform::InstanceLock>();

    // The database opens on a thread of its own while GTK, the web engine and
    // the window start.
    auto state = std::make_shared<runtime::SharedState>();
    if (auto begun = begin_set_up(*state, folders); !begun)
        stop(fmt::format("Failed to setup app: error encountered during setup hook: {}", begun.error()));

    gtk_init(nullptr, nullptr);

    std::shared_ptr<const CommandTable> commands = all_commands();
    auto dispatcher = std::make_shared<Dispatcher>(commands, state);
    auto bridge = std::make_shared<const Bridge>(Permissions::application(*commands), dispatcher);

    overlay::platform::install_processes(std::make_shared<platform::ProcProcesses>());
    state->manage<Opener>(std::make_shared<platform::XdgOpener>());
    state->manage<watcher::FolderWatches>(std::make_shared<platform::InotifyWatches>());
    WebKitWebContext* context =
        shell::application_web_context(data_folder ? std::optional(*data_folder) : std::nullopt);
    auto shell = std::make_shared<shell::GtkShell>(context, bridge, entry.automation,
                                                   [state](const RunEvent& event) { on_run_event(*state, event); });
    runtime::install_shell(shell);
    std::shared_ptr<overlay::windows::Pointer> pointer = platform::X11Pointer::open();
    state->manage(std::make_shared<overlay::WindowSystem>(overlay::WindowSystem{
        platform::x11_source_maker(), std::move(pointer), std::make_shared<shell::GtkOverlayWindows>(*shell)}));
    shell::register_asset_scheme(context, *shell, embedded_assets());
    if (entry.automation)
        shell::allow_automation(context, *shell);
    g_unix_signal_add(SIGTERM, on_termination_signal, nullptr);
    g_unix_signal_add(SIGINT, on_termination_signal, nullptr);

    // Without a config folder nothing is kept: every window opens as its code places it.
    if (auto config = folders->config_folder()) {
        shell->keep_window_state(
            std::make_shared<WindowStateKeeper>(*config / window_state_file_name, keeps_window_state));
        shell->set_start_look(shell::start_look(shell::start_theme_mode(*config)));
    }

    if (auto opened = shell->open_window(main_window_options()); !opened)
        stop(fmt::format("error while running Tarsk HUD: {}", opened.error()));
    forward_shell = shell.get();
    if (auto ready = finish_set_up(*state); !ready)
        stop(fmt::format("Failed to setup app: error encountered during setup hook: {}", ready.error()));

    gtk_main();
    // A copy started from here on waits for this one to end.
    if (instance)
        instance->mark_closing();
    forward_shell = nullptr;
    shell->save_window_state();
    on_run_event(*state, Exiting{});

    // An installed update starts in place of this process, with the same
    // arguments; the data folder's lock closes with the old image.
    if (auto restart = state->get<RestartAfterExit>())
        if (auto program = restart->asked()) {
            std::fflush(nullptr);
            const std::string error = updater::restart(*program, updater::own_arguments());
            std::fprintf(stderr, "Tarsk HUD could not start its new version: %s\n", error.c_str());
        }

    // The log is flushed by now. Ending here, without running destructors,
    // keeps worker threads that are still busy from racing the teardown.
    std::fflush(nullptr);
    std::_Exit(shell->exit_status());
}

}  // namespace app
