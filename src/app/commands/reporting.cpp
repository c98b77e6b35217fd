/*
 * Sends the user's description of a problem together with the end of the log, and answers with a
 * word for how it went. The gate is required, and the command fails without it.
 */
#include "app/commands/all.hpp"

#include <array>

#include "app/declare.hpp"
#include "app/folders.hpp"
#include "logging/tail.hpp"
#include "reporting/bug_report.hpp"
#include "reporting/gate.hpp"
#include "support/try.hpp"

namespace app {

struct BugReportOutcomeWords {
    static constexpr std::string_view name = "BugReportOutcome";
    // In the order of reporting::BugReportOutcome.
    static constexpr std::array<std::string_view, 4> words = {"sent", "reportsOff", "unavailable", "notDelivered"};
};

// The outcome is the command's successful answer, so "notDelivered" reaches the page as a value
// and not as an error.
template <>
struct Codec<reporting::BugReportOutcome>
    : IndexedWordsCodec<reporting::BugReportOutcome, BugReportOutcomeWords> {};

namespace {

// The lines of the log that go with a bug report.
constexpr std::size_t log_tail_lines = 80;

struct BugReportArgs {
    std::string description;
};

std::expected<reporting::BugReportOutcome, std::string> send_bug_report(const BugReportArgs& args,
                                                                        const Context& context) {
    auto gate = TRY(context.state<reporting::Gate>("gate"));
    // Stays empty when the folders or the log folder cannot be had. The log is an extra, and its
    // absence does not stop the report.
    std::string log_tail;
    if (auto folders = context.shared_state().get<Folders>())
        if (auto folder = folders->log_folder())
            log_tail = logging::tail(*folder, log_tail_lines);
    return reporting::send_bug_report(*gate, args.description, log_tail);
}

}  // namespace

void add_reporting_commands(CommandTable& table) {
    declare(table, {"send_bug_report", Mode::async, WindowKind::main},
            arguments(field("description", &BugReportArgs::description)), send_bug_report);
}

}  // namespace app
