/*
 * Both requests end as a task handed to `on_main`. Each task captures its own `shared_ptr`, so the
 * shell stays alive through the waits even when the caller has let go of it.
 */
#include "overlay/window_order.hpp"

#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "logging/log.hpp"

namespace overlay {

namespace {

constexpr std::string_view order_log_target = "overlay";

void order_main_behind(const std::shared_ptr<runtime::Shell>& shell, std::uint64_t window) {
    shell->on_main([shell, window] { shell->order_behind(main_window, window); });
}

}  // namespace

void keep_the_main_window_behind(std::shared_ptr<runtime::Shell> shell, std::int64_t window, BehindWaits waits) {
    if (!shell || window < 0)
        return;
    // The sign was checked above; without that check, -1 would become a huge window number here.
    const auto number = static_cast<std::uint64_t>(window);
    try {
        // Nobody joins this thread, so it holds copies and no references. With the default waits
        // the tasks are handed over about 150 ms and 500 ms after it starts.
        std::thread([shell = std::move(shell), number, waits] {
            std::this_thread::sleep_for(waits.first);
            order_main_behind(shell, number);
            std::this_thread::sleep_for(waits.then);
            order_main_behind(shell, number);
        }).detach();
    } catch (const std::system_error& error) {
        logging::warn(order_log_target,
                      fmt::format("Could not keep the main window behind the table: {}", error.code().message()));
    }
}

void focus_alone(const std::shared_ptr<runtime::Shell>& shell, std::string label) {
    if (!shell)
        return;
    shell->on_main([shell, label = std::move(label)] { shell->focus_alone(label); });
}

}  // namespace overlay
