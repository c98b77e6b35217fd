// Our own small client of the Sentry protocol. A captured report is
// completed (event id, time, release, environment, the device, system and
// runtime contexts, the capturing thread's stack, the breadcrumbs held so
// far), passed through the before-send step and queued on the transport as
// one envelope. The client holds at most 100 breadcrumbs, each passed
// through the before-breadcrumb step. Capturing never blocks on the
// network. One client per run is the process's current one (refusal and
// crash reports find it there). Safe from any thread.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "reporting/dsn.hpp"
#include "reporting/report.hpp"
#include "reporting/transport.hpp"

namespace reporting {

struct ClientOptions {
    Dsn dsn;
    std::string release;
    std::string environment = "production";
    bool enabled = true;             // a disabled client captures nothing
    bool attach_stack_trace = true;  // a report without a stack gets the capturing thread's
    std::size_t max_breadcrumbs = 100;
    std::size_t queue_capacity = 64;
    std::chrono::milliseconds request_timeout{10000};
    std::function<bool(Report&)> before_send;
    std::function<bool(nlohmann::json&)> before_breadcrumb;
};

// How long the exit waits for queued reports, at most.
inline constexpr std::chrono::milliseconds exit_flush_time{2000};

class Client {
public:
    explicit Client(ClientOptions options);

    // Whether the client sends anything.
    bool enabled() const { return options_.enabled; }

    // Keeps a breadcrumb (the oldest goes past 100); it travels in the
    // next report.
    void add_breadcrumb(nlohmann::json breadcrumb);

    // Completes the report and queues it after the before-send step; the
    // answer to whether the service accepted it, or nothing when it was
    // held back (client disabled, before-send step, queue full).
    std::optional<std::future<bool>> capture(Report report);

    // The report completed as `capture` sends it, without the before-send
    // step and without queueing.
    Report complete(Report report) const;

    // Waits at most `timeout` until everything queued was answered.
    bool flush(std::chrono::milliseconds timeout);

    // Sends what is queued for at most `timeout` and stops the transport.
    void close(std::chrono::milliseconds timeout);

private:
    ClientOptions options_;
    mutable std::mutex breadcrumbs_mutex_;
    std::deque<nlohmann::json> breadcrumbs_;
    std::unique_ptr<Transport> transport_;
};

// The process's current client; nothing when reports are off in this run.
std::shared_ptr<Client> current_client();

// Makes `client` (or nothing) the current client.
void set_current_client(std::shared_ptr<Client> client);

// The present time in RFC 3339 form with seconds, UTC.
std::string rfc3339_now();

}  // namespace reporting
