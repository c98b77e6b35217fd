/*
 * Calls made on the shell are turned into records that a test reads back as copies, and no real
 * window or dialog is involved. Methods hold mutex_ just long enough to touch the members. Work
 * for the main thread, dialog answers included, collects in main_work_ and runs when a test calls
 * run_main_work(), outside the lock, so it may call the shell again. Open windows live in
 * windows_, which some calls consult before recording while others record whatever label they are
 * given.
 */
#include "runtime/recording_shell.hpp"

#include <fmt/format.h>

namespace runtime {

void RecordingShell::on_main(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    main_work_.push_back(std::move(work));
}

void RecordingShell::emit(std::string_view event, std::string payload_json) {
    std::lock_guard lock(mutex_);
    // An empty window label marks an event sent to all windows.
    events_.push_back({"", std::string(event), std::move(payload_json)});
}

void RecordingShell::emit_to(std::string_view window, std::string_view event, std::string payload_json) {
    std::lock_guard lock(mutex_);
    // Recorded even when no window has this label, unlike emit_only().
    events_.push_back({std::string(window), std::string(event), std::move(payload_json)});
}

std::expected<void, std::string> RecordingShell::emit_only(std::string_view window, std::string_view event,
                                                          std::string payload_json) {
    std::lock_guard lock(mutex_);
    // A label that is not open gives an error and leaves no event behind.
    if (!windows_.contains(window))
        return std::unexpected(fmt::format("no window labelled {} is open", window));
    events_.push_back({std::string(window), std::string(event), std::move(payload_json), true});
    return {};
}

bool RecordingShell::has_window(std::string_view window) const {
    std::lock_guard lock(mutex_);
    return windows_.contains(window);
}

std::expected<void, std::string> RecordingShell::open_window(const WindowOptions& options) {
    std::lock_guard lock(mutex_);
    // try_emplace leaves an existing entry untouched, so a refused second opening does not alter
    // the options of the window already open.
    if (!windows_.try_emplace(options.label, options).second)
        return std::unexpected(fmt::format("a window labelled {} is open already", options.label));
    return {};
}

void RecordingShell::close_window(std::string_view window) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end())
        windows_.erase(found);
    // The close question goes with the window: one opened later under the same label starts
    // without it.
    if (auto found = asking_.find(window); found != asking_.end())
        asking_.erase(found);
}

void RecordingShell::request_exit(int status) {
    std::lock_guard lock(mutex_);
    // A later request replaces an earlier one, so exit_status() gives the latest status.
    exit_status_ = status;
}

void RecordingShell::show_file_dialog(FileDialog dialog, FileDialogAnswer answer) {
    std::lock_guard lock(mutex_);
    file_dialogs_.push_back(std::move(dialog));
    // The answer is fixed here, when the dialog is shown, not when the main work runs. One given
    // to answer_file_dialogs_with() after this call serves the next dialog; with none waiting,
    // chosen stays empty, which means cancelled.
    ChosenPaths chosen;
    if (!dialog_answers_.empty()) {
        chosen = std::move(dialog_answers_.front());
        dialog_answers_.pop_front();
    }
    // Queued instead of called, because the mutex is held here and the answer may use the shell
    // itself.
    main_work_.push_back([answer = std::move(answer), chosen = std::move(chosen)] { answer(chosen); });
}

void RecordingShell::answer_file_dialogs_with(ChosenPaths chosen) {
    std::lock_guard lock(mutex_);
    dialog_answers_.push_back(std::move(chosen));
}

// Items are taken one at a time until the queue is empty, so work queued by a running item is run
// and counted too: with two items queued, the first of which queues a third, the result is 3.
std::size_t RecordingShell::run_main_work() {
    std::size_t ran = 0;
    {
        std::lock_guard lock(mutex_);
        // Makes is_main_thread() true on this thread for the duration of the run.
        running_main_work_ = std::this_thread::get_id();
    }
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(mutex_);
            if (main_work_.empty()) {
                // Cleared under the same lock that found the queue empty; a default thread id
                // equals that of no running thread.
                running_main_work_ = {};
                return ran;
            }
            work = std::move(main_work_.front());
            main_work_.pop_front();
        }
        // Runs without the lock: the mutex is not recursive, so work that emits an event or opens
        // a window would otherwise deadlock.
        work();
        ++ran;
    }
}

std::vector<RecordingShell::SentEvent> RecordingShell::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> RecordingShell::windows() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> labels;
    // The map is ordered by label, which is what makes the result sorted.
    for (const auto& [label, options] : windows_)
        labels.push_back(label);
    return labels;
}

std::optional<WindowOptions> RecordingShell::window(std::string_view label) const {
    std::lock_guard lock(mutex_);
    auto found = windows_.find(label);
    if (found == windows_.end())
        return std::nullopt;
    return found->second;
}

std::vector<FileDialog> RecordingShell::file_dialogs() const {
    std::lock_guard lock(mutex_);
    return file_dialogs_;
}

// Empty until an exit was requested, which keeps a request with status 0 distinct from none.
std::optional<int> RecordingShell::exit_status() const {
    std::lock_guard lock(mutex_);
    return exit_status_;
}

void RecordingShell::order_behind(std::string_view window, std::uint64_t native) {
    std::lock_guard lock(mutex_);
    // Shares one list with focus_alone() so that their relative order is kept: order_behind("a",
    // 42) and then focus_alone("a") gives ("a", 42), ("a", none).
    orderings_.emplace_back(std::string(window), native);
}

void RecordingShell::focus_alone(std::string_view window) {
    std::lock_guard lock(mutex_);
    orderings_.emplace_back(std::string(window), std::nullopt);
}

bool RecordingShell::is_main_thread() const {
    std::lock_guard lock(mutex_);
    // Outside run_main_work() the stored id is the default one, so the answer is false on all
    // threads.
    return running_main_work_ == std::this_thread::get_id();
}

void RecordingShell::bring_process_forward(std::int32_t process) {
    std::lock_guard lock(mutex_);
    brought_forward_.push_back(process);
}

std::vector<std::int32_t> RecordingShell::processes_brought_forward() const {
    std::lock_guard lock(mutex_);
    return brought_forward_;
}

void RecordingShell::place_beside(std::string_view window, int x, int y, int width, int height, Size wanted) {
    std::lock_guard lock(mutex_);
    placements_.push_back({std::string(window), x, y, width, height, wanted});
}

void RecordingShell::set_title(std::string_view window, std::string title) {
    std::lock_guard lock(mutex_);
    // The title is changed in the stored options, so window() returns the new one; for a label
    // that is not open nothing happens.
    if (auto found = windows_.find(window); found != windows_.end())
        found->second.title = std::move(title);
}

void RecordingShell::show_window(std::string_view window, bool full_screen) {
    std::lock_guard lock(mutex_);
    // A window that is not open leaves no record here, whereas place_beside() and order_behind()
    // record any label.
    if (windows_.contains(window))
        shown_.emplace_back(std::string(window), full_screen);
}

std::vector<std::pair<std::string, bool>> RecordingShell::shown_windows() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

void RecordingShell::ask_before_close(std::string_view window, bool ask) {
    std::lock_guard lock(mutex_);
    if (!windows_.contains(window))
        return;
    // asking_ is a set, so asking twice still takes a single withdrawal to undo.
    if (ask)
        asking_.emplace(window);
    else if (auto found = asking_.find(window); found != asking_.end())
        asking_.erase(found);
}

std::vector<RecordingShell::Placement> RecordingShell::placements() const {
    std::lock_guard lock(mutex_);
    return placements_;
}

bool RecordingShell::asks_before_close(std::string_view window) const {
    std::lock_guard lock(mutex_);
    return asking_.contains(window);
}

std::vector<std::pair<std::string, std::optional<std::uint64_t>>> RecordingShell::orderings() const {
    std::lock_guard lock(mutex_);
    return orderings_;
}

}  // namespace runtime
