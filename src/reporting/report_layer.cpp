/*
 * Sorts log events by target and level, then hands them to the client as breadcrumbs or reports.
 * Breadcrumbs go to the client without asking the gate, while errors pass through report, which
 * asks the gate twice: first whether it is open, then whether it holds back this event's key. The
 * report's JSON is built only after both answers allow it.
 */
#include "reporting/report_layer.hpp"

#include <chrono>

#include "logging/frontend.hpp"

namespace reporting {

namespace {

// The name of the context that holds a reported event's fields.
constexpr std::string_view fields_context = "log fields";

// When two fields share a name, the later one wins.
nlohmann::json fields_object(const std::vector<logging::Field>& fields) {
    nlohmann::json object = nlohmann::json::object();
    for (const logging::Field& field : fields)
        object[field.name] = field.value;
    return object;
}

}  // namespace

void ReportLayer::on_event(const logging::Event& event) {
    // Tested before the level, so even an error with one of these targets leaves no report and no
    // breadcrumb.
    if (event.target == logging::local_only || event.target == logging::panic_target)
        return;
    switch (event.level) {
    case logging::Level::trace:
    case logging::Level::debug:
        return;
    case logging::Level::info:
    case logging::Level::warn:
        break;
    case logging::Level::error:
        if (!event.target.starts_with(updater_target_prefix)) {
            report(event);
            return;
        }
        break;
    }
    // An event that is neither info nor warn here is an error of the updater, the one kind of
    // error that leaves the switch by a break.
    const Level level = event.level == logging::Level::info ? Level::info
                        : event.level == logging::Level::warn ? Level::warning
                                                              : Level::error;
    client_->add_breadcrumb(
        make_breadcrumb(seconds_now(), level, event.target, event.message, fields_object(event.fields)));
}

void ReportLayer::report(const logging::Event& event) {
    // The path of a repeated error: the consent flag, one hash, one lookup.
    if (!gate_->is_open() || !client_->enabled())
        return;
    const bool from_frontend = event.target == logging::frontend_target;
    std::vector<std::string> fingerprint;
    if (from_frontend) {
        auto entries = logging::frontend_fingerprint(event.message, event.fields);
        fingerprint.assign(entries.begin(), entries.end());
    }
    // The fields of an event outside the front end stay out of its key: two "disk full" errors of
    // one target with different fields count as the same. The parts used here must stay those that
    // make_report and set_fingerprint write below, or the key would no longer match the report's.
    const std::uint64_t key =
        from_frontend ? report_key(fingerprint) : report_key(Level::error, event.target, event.message);
    if (gate_->holds_back(key))
        return;
    Report report = make_report(Level::error, event.message, event.target);
    if (from_frontend)
        set_fingerprint(report, fingerprint);
    if (!event.fields.empty())
        report.event["contexts"][std::string(fields_context)] = fields_object(event.fields);
    client_->capture(std::move(report));
}

}  // namespace reporting
