/*
 * Turns a user's description and log tail into one report and tells the caller how sending it
 * went. The texts are scrubbed and cut first, then the consent gate and the client are checked,
 * and only then is the report built, captured and waited for. Each early return maps to one
 * outcome.
 */
#include "reporting/bug_report.hpp"

#include <fmt/format.h>

#include "logging/frontend.hpp"
#include "reporting/client.hpp"
#include "reporting/scrub/scrub.hpp"

namespace reporting {

namespace {

std::uint64_t nanoseconds_now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto count = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
    // A clock set before 1970 gives 0 instead of wrapping to a huge unsigned number.
    return count > 0 ? static_cast<std::uint64_t>(count) : 0;
}

}  // namespace

Report bug_report(std::string_view description, std::string_view log_tail, std::uint64_t nanoseconds,
                  std::uint64_t number) {
    Report report = make_report(Level::info, "bug report from a user", "bug_report");
    set_tag(report, "kind", "bug_report");
    set_extra(report, "description", description);
    set_extra(report, "log_tail", log_tail);
    // A fingerprint of its own, such as "1700000000000000000-3", keeps the service from grouping
    // separate bug reports as one issue; the number tells apart two made at the same clock
    // reading.
    set_fingerprint(report, {"bug_report", fmt::format("{}-{}", nanoseconds, number)});
    return report;
}

BugReportOutcome send_bug_report(Gate& gate, std::string_view description, std::string_view log_tail,
                                 std::chrono::milliseconds wait) {
    // Scrubbing comes before cutting, because a cut could split a piece of text that the scrubber
    // would recognise only whole. The cut views point into these strings, which must outlive them.
    const std::string scrubbed_description = scrub::scrub(description, gate.home());
    const std::string scrubbed_tail = scrub::scrub(log_tail, gate.home());
    const std::string_view cut_description = logging::cut_at_char_boundary(scrubbed_description, description_bytes);
    const std::string_view cut_tail = logging::cut_at_char_boundary(scrubbed_tail, log_tail_bytes);
    if (!gate.is_open())
        return BugReportOutcome::reports_off;
    std::shared_ptr<Client> client = current_client();
    if (!client || !client->enabled())
        return BugReportOutcome::unavailable;
    const std::uint64_t number = bug_report_event::COUNT.fetch_add(1);
    auto delivered = client->capture(bug_report(cut_description, cut_tail, nanoseconds_now(), number));
    // Held back by the before-send step, or the queue full: the maker never
    // gets it, whatever the queue does next.
    if (!delivered)
        return BugReportOutcome::not_delivered;
    // A timeout also counts as not delivered, though the queued report may still arrive
    // afterwards. get() is reached only once the answer is ready, so it does not block.
    if (delivered->wait_for(wait) != std::future_status::ready || !delivered->get())
        return BugReportOutcome::not_delivered;
    return BugReportOutcome::sent;
}

}  // namespace reporting
