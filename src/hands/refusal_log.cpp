/*
 * Prepares a refusal's reason for the log and writes it as one event. The site decides both the
 * log target and whether the reason is masked, through the same test, so the two cannot drift
 * apart.
 */
#include "hands/refusal_log.hpp"

#include "reporting/refusals/mask_digits.hpp"

namespace hands {

namespace {

bool keeps_texts_local(sites::SiteId site) {
    return site == sites::SiteId::winamax || site == sites::SiteId::ggpoker;
}

}  // namespace

std::string loggable_reason(sites::SiteId site, std::string_view reason) {
    if (!keeps_texts_local(site))
        return std::string(reason);
    std::string one_line(reason);
    for (char& c : one_line)
        if (c == '\r' || c == '\n')
            c = ' ';
    return reporting::refusals::mask_digits(one_line);
}

void log_parse_error(sites::SiteId site, logging::Level level, std::string_view message, const ParseError& error) {
    logging::Level logged = level == logging::Level::error ? logging::Level::error : logging::Level::warn;
    std::string_view target = keeps_texts_local(site) ? logging::local_only : log_target;
    // Asked before the reason is copied and masked, so a disabled target costs none of that work.
    if (!logging::enabled(logged, target))
        return;
    // A refusal's logging must never stop the caller, not even when memory runs out.
    try {
        // The fields are built inside the try as well, because making their strings can throw.
        logging::log(logged, target, message,
                     {logging::field("site", sites::name(site)),
                      logging::text("reason", loggable_reason(site, error.reason))});
    } catch (...) {
    }
}

}  // namespace hands
