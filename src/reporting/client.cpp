/*
 * Completes reports, runs them through the caller's filter and hands them to the transport as
 * envelopes. capture does its work on the calling thread up to the queueing and returns a future
 * for the service's answer. Breadcrumbs gather separately under their own mutex and are copied
 * into reports as these are completed. A disabled client has no transport, so capture gives
 * nothing and flush and close have nothing to do. The process-wide client sits in an atomic shared
 * pointer, so a caller keeps the one it loaded even if it is replaced.
 */
#include "reporting/client.hpp"

#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <gnu/libc-version.h>
#include <random>
#include <sys/utsname.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "reporting/envelope.hpp"
#include "reporting/stack_trace.hpp"
#include "support/build.hpp"

namespace reporting {

namespace {

// Two 64-bit numbers of 16 zero-padded hex digits each make the 32 digits of an event id. The
// generator's state is shared, hence the lock.
std::string new_event_id() {
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    std::lock_guard lock(mutex);
    return fmt::format("{:016x}{:016x}", random(), random());
}

// A value of /etc/os-release, unquoted; empty when absent.
std::string os_release_value(std::string_view key) {
    std::ifstream file("/etc/os-release");
    std::string line;
    while (std::getline(file, line)) {
        // The key must be followed directly by the equals sign, so asking for "ID" does not match
        // a line starting "ID_LIKE=".
        if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0 || line[key.size()] != '=')
            continue;
        std::string value = line.substr(key.size() + 1);
        // Only a matching pair of quotes is taken off; escapes inside the value stay as written.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

// The device, system and runtime contexts, read once per run.
const nlohmann::json& machine_contexts() {
    static const nlohmann::json contexts = [] {
        // Values that cannot be read are left out instead of being sent empty.
        nlohmann::json os = {{"type", "os"}, {"name", "Linux"}};
        if (std::string version = os_release_value("VERSION_ID"); !version.empty())
            os["version"] = version;
        if (std::string id = os_release_value("ID"); !id.empty())
            os["build"] = id;
        struct utsname system {};
        if (uname(&system) == 0)
            os["kernel_version"] = system.release;
        return nlohmann::json{{"device", {{"type", "device"}, {"arch", support::build_arch}}},
                              {"os", std::move(os)},
                              {"runtime", {{"type", "runtime"}, {"name", "glibc"}, {"version", gnu_get_libc_version()}}}};
    }();
    return contexts;
}

// Any "threads" entry counts as a stack, as does one exception that carries its own.
bool has_stack_trace(const nlohmann::json& event) {
    if (event.contains("threads"))
        return true;
    auto exceptions = event.find("exception");
    if (exceptions == event.end() || !exceptions->contains("values"))
        return false;
    for (const auto& exception : (*exceptions)["values"])
        if (exception.contains("stacktrace"))
            return true;
    return false;
}

std::atomic<std::shared_ptr<Client>>& current() {
    // The pointer is never freed, so it remains usable by threads and static destructors that run
    // while the process exits.
    static auto* instance = new std::atomic<std::shared_ptr<Client>>();
    return *instance;
}

}  // namespace

std::string rfc3339_now() {
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}Z",
                       std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
}

Client::Client(ClientOptions options) : options_(std::move(options)) {
    // Leaving transport_ null is what the other methods test for, so a disabled client opens no
    // transport.
    if (!options_.enabled)
        return;
    TransportOptions transport;
    transport.url = options_.dsn.envelope_url();
    transport.auth_header = options_.dsn.auth_header(fmt::format("{}/{}", client_name, client_version));
    transport.capacity = options_.queue_capacity;
    transport.request_timeout = options_.request_timeout;
    transport_ = std::make_unique<Transport>(std::move(transport));
}

void Client::add_breadcrumb(nlohmann::json breadcrumb) {
    if (!options_.enabled)
        return;
    // The filter may alter the breadcrumb, or drop it by returning false. It runs before the lock
    // is taken, so it does not hold up other threads.
    if (options_.before_breadcrumb && !options_.before_breadcrumb(breadcrumb))
        return;
    std::lock_guard lock(breadcrumbs_mutex_);
    breadcrumbs_.push_back(std::move(breadcrumb));
    while (breadcrumbs_.size() > options_.max_breadcrumbs)
        breadcrumbs_.pop_front();
}

// An event id, a timestamp and contexts already in the report are kept, while platform, release,
// environment and sdk are overwritten.
Report Client::complete(Report report) const {
    nlohmann::json& event = report.event;
    if (!event.contains("event_id"))
        event["event_id"] = new_event_id();
    if (!event.contains("timestamp"))
        event["timestamp"] = seconds_now();
    event["platform"] = "native";
    event["release"] = options_.release;
    event["environment"] = options_.environment;
    event["sdk"] = {{"name", client_name}, {"version", client_version}};
    for (const auto& [name, context] : machine_contexts().items())
        if (!event["contexts"].contains(name))
            event["contexts"][name] = context;
    // This must run on the capturing thread, since it records the caller's stack. A report with a
    // stack of its own, such as one from crash_report, is left alone.
    if (options_.attach_stack_trace && !has_stack_trace(event))
        event["threads"]["values"] = {{{"current", true}, {"stacktrace", current_stack_trace(2)}}};
    std::lock_guard lock(breadcrumbs_mutex_);
    // The breadcrumbs are copied and not cleared, so later reports carry them too until newer ones
    // push them out.
    if (!breadcrumbs_.empty() && !event.contains("breadcrumbs"))
        for (const nlohmann::json& breadcrumb : breadcrumbs_)
            event["breadcrumbs"]["values"].push_back(breadcrumb);
    return report;
}

std::optional<std::future<bool>> Client::capture(Report report) {
    if (!options_.enabled || !transport_)
        return std::nullopt;
    report = complete(std::move(report));
    // The filter sees the completed event, including contexts, stack and breadcrumbs, and may
    // change it before it is put in the envelope.
    if (options_.before_send && !options_.before_send(report))
        return std::nullopt;
    std::promise<bool> delivered;
    // The future has to be taken before the promise is moved into the transport.
    std::future<bool> answer = delivered.get_future();
    if (!transport_->send(envelope_of(report.event, options_.dsn, rfc3339_now()), std::move(delivered)))
        return std::nullopt;
    return answer;
}

bool Client::flush(std::chrono::milliseconds timeout) {
    // With no transport nothing can be waiting, so this counts as flushed.
    return !transport_ || transport_->flush(timeout);
}

void Client::close(std::chrono::milliseconds timeout) {
    if (transport_)
        transport_->close(timeout);
}

std::shared_ptr<Client> current_client() {
    return current().load();
}

void set_current_client(std::shared_ptr<Client> client) {
    current().store(std::move(client));
}

}  // namespace reporting
