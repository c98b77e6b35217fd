// A stand-in for the desktop shell in tests: it records the events sent, the
// windows opened, the file dialogs shown and the exit asked for, and keeps
// work queued for the main thread until the test runs it. A file dialog is
// answered as main-thread work, with the next answer the test gave
// (answer_file_dialogs_with) or as cancelled when none is left. Safe from
// any thread.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/shell.hpp"

namespace runtime {

class RecordingShell : public Shell {
public:
    struct SentEvent {
        std::string window;  // empty for an event to every window
        std::string event;
        std::string payload_json;
        bool only = false;  // delivered to that window's page alone
        bool operator==(const SentEvent&) const = default;
    };

    void on_main(std::function<void()> work) override;
    void emit(std::string_view event, std::string payload_json) override;
    void emit_to(std::string_view window, std::string_view event, std::string payload_json) override;
    std::expected<void, std::string> emit_only(std::string_view window, std::string_view event,
                                               std::string payload_json) override;
    bool has_window(std::string_view window) const override;
    std::expected<void, std::string> open_window(const WindowOptions& options) override;
    void close_window(std::string_view window) override;
    void request_exit(int status) override;
    void show_file_dialog(FileDialog dialog, FileDialogAnswer answer) override;
    void order_behind(std::string_view window, std::uint64_t native) override;
    void focus_alone(std::string_view window) override;
    // True on the thread running run_main_work, while it runs.
    bool is_main_thread() const override;
    void bring_process_forward(std::int32_t process) override;
    void place_beside(std::string_view window, int x, int y, int width, int height, Size wanted) override;
    void set_title(std::string_view window, std::string title) override;
    void show_window(std::string_view window, bool full_screen) override;
    void ask_before_close(std::string_view window, bool ask) override;

    // Where a window was asked to go beside a table.
    struct Placement {
        std::string window;
        int x = 0, y = 0, width = 0, height = 0;  // the table's frame
        Size wanted;
        bool operator==(const Placement&) const = default;
    };

    // Queues the answer of the next file dialog shown (after those queued before).
    void answer_file_dialogs_with(ChosenPaths chosen);

    // Runs the queued main-thread work on the calling thread, work queued
    // meanwhile included; returns how many items ran.
    std::size_t run_main_work();

    std::vector<SentEvent> events() const;
    // Labels of the open windows, sorted.
    std::vector<std::string> windows() const;
    std::optional<WindowOptions> window(std::string_view label) const;
    std::optional<int> exit_status() const;
    // The file dialogs shown, in order.
    std::vector<FileDialog> file_dialogs() const;
    // The window orderings asked for, in order: (window, native window
    // behind which it goes) or (window, none) for a focus of it alone.
    std::vector<std::pair<std::string, std::optional<std::uint64_t>>> orderings() const;
    std::vector<Placement> placements() const;
    // The processes whose windows were brought forward, in order.
    std::vector<std::int32_t> processes_brought_forward() const;
    // Whether the window's page is asked before the user's close goes ahead.
    bool asks_before_close(std::string_view window) const;
    // The windows brought to the front, in order, with whether full screen was asked.
    std::vector<std::pair<std::string, bool>> shown_windows() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> main_work_;
    std::vector<SentEvent> events_;
    std::map<std::string, WindowOptions, std::less<>> windows_;
    std::optional<int> exit_status_;
    std::vector<FileDialog> file_dialogs_;
    std::deque<ChosenPaths> dialog_answers_;
    std::vector<std::pair<std::string, std::optional<std::uint64_t>>> orderings_;
    std::vector<Placement> placements_;
    std::set<std::string, std::less<>> asking_;
    std::vector<std::pair<std::string, bool>> shown_;
    std::vector<std::int32_t> brought_forward_;
    std::thread::id running_main_work_;
};

}  // namespace runtime
