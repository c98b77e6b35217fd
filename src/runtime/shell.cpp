/*
 * The process-wide shell sits in one shared pointer behind a mutex, and the free functions forward
 * to it. Each call works on its own copy of the pointer, so the lock is not held while the shell
 * runs and the shell outlives the call even if another is installed meanwhile. The JSON overloads
 * write the payload to text and pass it on to the text versions, and the waiting dialog functions
 * build on show_file_dialog().
 */
#include "runtime/shell.hpp"

#include <mutex>

namespace runtime {

namespace {

std::mutex shell_mutex;
std::shared_ptr<Shell> the_shell;

}  // namespace

std::shared_ptr<Shell> install_shell(std::shared_ptr<Shell> shell) {
    std::lock_guard lock(shell_mutex);
    // After the swap the parameter holds the previous shell, so its release is left to the caller,
    // outside the lock.
    std::swap(the_shell, shell);
    return shell;
}

std::shared_ptr<Shell> installed_shell() {
    std::lock_guard lock(shell_mutex);
    return the_shell;
}

void on_main(std::function<void()> work) {
    // Without a shell the work is dropped unrun, which wait_on_main() sees as its deadline
    // passing.
    if (auto shell = installed_shell())
        shell->on_main(std::move(work));
}

void emit(std::string_view event, const json::Value& payload) {
    emit_json(event, json::write(payload));
}

void emit_json(std::string_view event, std::string payload_json) {
    if (auto shell = installed_shell())
        shell->emit(event, std::move(payload_json));
}

void emit_to(std::string_view window, std::string_view event, const json::Value& payload) {
    emit_json_to(window, event, json::write(payload));
}

void emit_json_to(std::string_view window, std::string_view event, std::string payload_json) {
    if (auto shell = installed_shell())
        shell->emit_to(window, event, std::move(payload_json));
}

void request_exit(int status) {
    if (auto shell = installed_shell())
        shell->request_exit(status);
}

void show_file_dialog(FileDialog dialog, FileDialogAnswer answer) {
    if (auto shell = installed_shell())
        shell->show_file_dialog(std::move(dialog), std::move(answer));
    else
        answer({});
}

ChosenPaths wait_for_file_dialog(FileDialog dialog) {
    // Shared with the answer callback, so the channel lives as long as either side needs it.
    auto chosen = std::make_shared<support::Channel<ChosenPaths>>();
    show_file_dialog(std::move(dialog), [chosen](ChosenPaths paths) { chosen->send(std::move(paths)); });
    // A receive that yields no value counts as cancelled.
    return chosen->receive().value_or(ChosenPaths{});
}

std::optional<std::filesystem::path> wait_for_folder(std::string title, std::string parent) {
    FileDialog dialog;
    dialog.kind = FileDialogKind::folder;
    dialog.title = std::move(title);
    dialog.parent = std::move(parent);
    ChosenPaths chosen = wait_for_file_dialog(std::move(dialog));
    if (chosen.empty())
        return std::nullopt;
    // front() is a reference into the vector, so without the move the path would be copied.
    return std::move(chosen.front());
}

}  // namespace runtime
