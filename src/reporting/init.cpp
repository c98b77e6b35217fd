/*
 * Builds the gate, the client and the report layer in that order, and hands the last two to a
 * guard that takes them down again. An address that cannot be read leaves the gate and a problem
 * text, with no client and no log sink.
 */
#include "reporting/init.hpp"

#include <cstdlib>

#include <fmt/format.h>

#include "logging/log.hpp"

#ifndef TARSK_SENTRY_DSN
#define TARSK_SENTRY_DSN ""
#endif

namespace reporting {

ClientGuard::ClientGuard(std::shared_ptr<Client> client, std::shared_ptr<ReportLayer> layer)
    : client_(std::move(client)), layer_(std::move(layer)) {}

ClientGuard::ClientGuard(ClientGuard&& other) noexcept
    : client_(std::move(other.client_)), layer_(std::move(other.layer_)) {}

ClientGuard& ClientGuard::operator=(ClientGuard&& other) noexcept {
    // Without this test, moving a guard onto itself would close its own client.
    if (this != &other) {
        close();
        client_ = std::move(other.client_);
        layer_ = std::move(other.layer_);
    }
    return *this;
}

ClientGuard::~ClientGuard() {
    close();
}

// The layer leaves the log pipeline first, so it is detached before the client is flushed and
// closed. Both pointers end up empty, so the destructor does nothing after an explicit close.
void ClientGuard::close() {
    if (layer_)
        logging::remove_sink(layer_);
    layer_.reset();
    if (!client_)
        return;
    // Another client that has become current in the meantime stays in place.
    if (current_client() == client_)
        set_current_client(nullptr);
    client_->close(exit_flush_time);
    client_.reset();
}

InitSettings settings_from_environment() {
    InitSettings settings;
    const char* dsn = std::getenv(dsn_variable);
    // A variable that is set but empty counts as unset and falls back to the built-in address.
    settings.dsn = dsn != nullptr && *dsn != '\0' ? std::string(dsn) : std::string(TARSK_SENTRY_DSN);
    settings.home = home_folder();
#ifndef NDEBUG
    // In a debug build any non-empty value turns sending on, even "0".
    const char* asked = std::getenv(report_in_debug_variable);
    settings.enabled = asked != nullptr && *asked != '\0';
#endif
    return settings;
}

Reporting init(std::shared_ptr<std::atomic<bool>> consent) {
    return init(std::move(consent), settings_from_environment());
}

Reporting init(std::shared_ptr<std::atomic<bool>> consent, InitSettings settings) {
    Reporting reporting;
    reporting.gate = std::make_shared<Gate>(std::move(consent), std::move(settings.home));
    auto dsn = parse_dsn(settings.dsn);
    if (!dsn) {
        reporting.problem = fmt::format("The Sentry DSN this build was given cannot be read: {}", dsn.error());
        return reporting;
    }
    ClientOptions options;
    options.dsn = std::move(*dsn);
    options.release = std::string(release);
    options.enabled = settings.enabled;
    options.queue_capacity = settings.queue_capacity;
    options.request_timeout = settings.request_timeout;
    // The callbacks hold their own shared pointer, so the gate lives as long as they do, even
    // after the Reporting value is gone.
    std::shared_ptr<Gate> gate = reporting.gate;
    options.before_send = [gate](Report& report) { return gate->before_send(report); };
    options.before_breadcrumb = [gate](nlohmann::json& crumb) { return gate->before_breadcrumb(crumb); };
    auto client = std::make_shared<Client>(std::move(options));
    auto layer = std::make_shared<ReportLayer>(reporting.gate, client);
    logging::add_sink(layer);
    set_current_client(client);
    reporting.guard = ClientGuard(std::move(client), std::move(layer));
    return reporting;
}

}  // namespace reporting
