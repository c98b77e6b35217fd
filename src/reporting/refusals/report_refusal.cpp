/*
 * Turns a refused line into a warning report built from its masked shape and masked reason, and
 * hands it to the current client. Exceptions end here, so the parser that calls it goes on.
 */
#include "reporting/refusals/report_refusal.hpp"

#include <fmt/format.h>

#include "reporting/client.hpp"
#include "reporting/refusals/client_locale.hpp"
#include "reporting/refusals/mask_digits.hpp"

namespace reporting::refusals {

std::optional<Report> refusal_report(sites::SiteId site, const Vocabulary& vocabulary, std::string_view line,
                                     std::string_view reason) {
    if (site == sites::SiteId::winamax || site == sites::SiteId::ggpoker)
        return std::nullopt;
    const std::string shape = mask_line(line, vocabulary);
    const std::string masked_reason = mask_digits(reason);
    Report report = make_report(Level::warning, fmt::format("parser refused a hand: {}", masked_reason), "refusals");
    // Refusals that differ only in their numbers share a fingerprint: "bad bet 12" and "bad bet 7"
    // both give "bad bet N".
    set_fingerprint(report, {std::string(sites::name(site)), masked_reason, shape});
    set_tag(report, "site", sites::name(site));
    set_extra(report, "shape", shape);
    // The locale stays out of the fingerprint, so it does not split a group.
    if (auto locale = client_locale())
        set_extra(report, "locale", *locale);
    return report;
}

void report_refusal(sites::SiteId site, const Vocabulary& vocabulary, std::string_view line,
                    std::string_view reason) {
    try {
        std::shared_ptr<Client> client = current_client();
        // Tested before the report is built, so no masking is done when reports are off.
        if (!client || !client->enabled())
            return;
        if (auto report = refusal_report(site, vocabulary, line, reason))
            client->capture(std::move(*report));
    } catch (...) {
        // A report is never the caller's failure.
    }
}

}  // namespace reporting::refusals
