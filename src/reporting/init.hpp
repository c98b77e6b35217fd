// Start-up of error reports, before logging: the consent gate, the client
// over the DSN of the build's configuration (or of TARSK_HUD_SENTRY_DSN,
// which the tests and the end-to-end suite point at a loopback service), the
// report layer added to the log pipeline, and the client made the process's
// current one. The returned handle is kept until the application exits;
// closing it sends what is queued, waiting at most 2 seconds. Main thread.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "reporting/client.hpp"
#include "reporting/gate.hpp"
#include "reporting/report_layer.hpp"

namespace reporting {

inline constexpr const char* dsn_variable = "TARSK_HUD_SENTRY_DSN";
inline constexpr const char* report_in_debug_variable = "TARSK_HUD_REPORT_IN_DEBUG";
inline constexpr std::string_view release = "tarsk-hud@0.7.4";

// The client of the run with its report layer; closing it (or dropping it)
// takes the layer out of the log pipeline, sends what is queued for at most
// 2 seconds and leaves the process without a current client.
class ClientGuard {
public:
    ClientGuard() = default;
    ClientGuard(std::shared_ptr<Client> client, std::shared_ptr<ReportLayer> layer);
    ClientGuard(ClientGuard&& other) noexcept;
    ClientGuard& operator=(ClientGuard&& other) noexcept;
    ~ClientGuard();

    // The client; nothing when reports are off in this run.
    const std::shared_ptr<Client>& client() const { return client_; }

    void close();

private:
    std::shared_ptr<Client> client_;
    std::shared_ptr<ReportLayer> layer_;
};

struct Reporting {
    std::optional<std::string> problem;  // why there is no client; logged at warning level
    std::shared_ptr<Gate> gate;
    ClientGuard guard;
};

struct InitSettings {
    std::string dsn;
    std::optional<std::string> home;
    bool enabled = true;  // a development build sends only when asked to
    std::size_t queue_capacity = 64;
    std::chrono::milliseconds request_timeout{10000};
};

// The settings of this build and environment.
InitSettings settings_from_environment();

// Starts error reports from this build's settings.
Reporting init(std::shared_ptr<std::atomic<bool>> consent);

// The same from explicit settings.
Reporting init(std::shared_ptr<std::atomic<bool>> consent, InitSettings settings);

}  // namespace reporting
