// Refused-hand reports: when a hand parser refuses a hand, the maker is told
// the shape of the line it did not read (never the line itself), with the
// reason's digits masked. Hands of Winamax and GGPoker are never reported.
// The report passes the before-send step like every report. Safe from any
// thread; never fails.
#pragma once

#include <string_view>

#include "reporting/report.hpp"
#include "reporting/refusals/vocabulary.hpp"
#include "sites/site_id.hpp"

namespace reporting::refusals {

// The report of one refused line of `site` in `vocabulary`, with `reason`;
// nothing for Winamax and GGPoker.
std::optional<Report> refusal_report(sites::SiteId site, const Vocabulary& vocabulary, std::string_view line,
                                     std::string_view reason);

// Builds the report and hands it to the process's current client.
void report_refusal(sites::SiteId site, const Vocabulary& vocabulary, std::string_view line,
                    std::string_view reason);

}  // namespace reporting::refusals
