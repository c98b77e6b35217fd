// The desktop application's run on GTK: the web context, the shell, its
// scheme and bridge, the window-state keeper, the window "main", the start-up
// step and the main loop.
#include "app/run.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>
#include <glib-unix.h>
#include <gtk/gtk.h>

#include "app/commands/all.hpp"
#include "app/assets.hpp"
#include "app/bridge.hpp"
#include "app/dispatcher.hpp"
#include "app/permissions.hpp"
#include "app/run_events.hpp"
#include "app/set_up.hpp"
#include "app/window_options.hpp"
#include "app/window_state.hpp"
#include "platform/proc_processes.hpp"
#include "platform/x11_windows.hpp"
#include "platform/xdg_folders.hpp"
#include "platform/inotify_watches.hpp"
#include "platform/xdg_opener.hpp"
#include "shell/asset_scheme.hpp"
#include "shell/automation.hpp"
#include "shell/gtk_shell.hpp"
#include "shell/web_context.hpp"

namespace app {

namespace {

[[noreturn]] void stop(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(nullptr);
    std::_Exit(1);
}

// A termination signal quits like closing the window "main", so the log is flushed.
gboolean on_termination_signal(gpointer) {
    request_exit(0);
    return G_SOURCE_CONTINUE;
}

}  // namespace

void run(const Entry& entry) {
    gtk_init(nullptr, nullptr);

    auto state = std::make_shared<SharedState>();
    auto dispatcher = std::make_shared<Dispatcher>(all_commands(), state);
    auto bridge = std::make_shared<const Bridge>(Permissions::application(), dispatcher);

    overlay::platform::install_processes(std::make_shared<platform::ProcProcesses>());
    state->manage<Opener>(std::make_shared<platform::XdgOpener>());
    state->manage<watcher::FolderWatches>(std::make_shared<platform::InotifyWatches>());
    std::shared_ptr<overlay::windows::Pointer> pointer = platform::X11Pointer::open();
    state->manage(std::make_shared<overlay::WindowSystem>(
        overlay::WindowSystem{platform::x11_source_maker(), std::move(pointer)}));
    auto folders = std::make_shared<platform::XdgFolders>();
    auto data_folder = folders->data_folder();
    WebKitWebContext* context =
        shell::application_web_context(data_folder ? std::optional(*data_folder) : std::nullopt);
    auto shell = std::make_shared<shell::GtkShell>(context, bridge, entry.automation,
                                                   [state](const RunEvent& event) { on_run_event(*state, event); });
    install_shell(shell);
    shell::register_asset_scheme(context, *shell, embedded_assets());
    if (entry.automation)
        shell::allow_automation(context, *shell);
    g_unix_signal_add(SIGTERM, on_termination_signal, nullptr);
    g_unix_signal_add(SIGINT, on_termination_signal, nullptr);

    // Without a config folder nothing is kept: every window opens as its code places it.
    if (auto config = folders->config_folder())
        shell->keep_window_state(
            std::make_shared<WindowStateKeeper>(*config / window_state_file_name, keeps_window_state));

    if (auto opened = shell->open_window(main_window_options()); !opened)
        stop(fmt::format("error while running Tarsk HUD: {}", opened.error()));
    if (auto ready = set_up(*state, folders); !ready)
        stop(fmt::format("Failed to setup app: error encountered during setup hook: {}", ready.error()));

    gtk_main();
    shell->save_window_state();
    on_run_event(*state, Exiting{});

    // The log is flushed by now. Ending here, without running destructors,
    // keeps worker threads that are still busy from racing the teardown.
    std::fflush(nullptr);
    std::_Exit(shell->exit_status());
}

}  // namespace app
