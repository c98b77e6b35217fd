#include "db/hands/readers.hpp"

#include "hands/pokerstars/hand_text.hpp"
#include "hands/pokerstars/summary/summary_kind.hpp"
#include "hands/pokerstars/summary/summary_reader.hpp"
#include "reporting/refusals/mask_digits.hpp"

namespace db::hands::readers {

namespace {

constexpr std::string_view log_target = "hands";

}  // namespace

sites::SiteId site_of_text(std::string_view) {
    return sites::SiteId::pokerstars;
}

std::vector<std::pair<std::string, HandResult>> parse_file_with_text(sites::SiteId site, std::string_view text) {
    if (site != sites::SiteId::pokerstars)
        return {};
    return ::hands::pokerstars::parse_file_with_text(text);
}

HandResult parse_stored(std::string_view text) {
    return ::hands::pokerstars::parse_hand(text);
}

void log_parse_error(sites::SiteId site, logging::Level level, std::string_view message,
                     const ::hands::ParseError& error) {
    logging::log(level == logging::Level::error ? logging::Level::error : logging::Level::warn, log_target, message,
                 {logging::text("site", sites::name(site)),
                  logging::text("reason", reporting::refusals::mask_digits(error.reason))});
}

std::vector<std::string> mucked_in(const ::hands::Hand& hand, std::string_view text) {
    std::vector<std::string> out;
    for (const ::hands::HoleCards& shown : hand.shown) {
        const std::string own_line = shown.player + ": mucks hand";
        const std::string summary_line = ": " + shown.player + " ";
        bool mucked = false;
        for (std::size_t start = 0; start < text.size() && !mucked;) {
            std::size_t end = text.find('\n', start);
            std::string_view line = text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            mucked = line == own_line ||
                     (line.starts_with("Seat ") && line.find(summary_line) != std::string_view::npos &&
                      line.find(" mucked [") != std::string_view::npos);
            start = end == std::string_view::npos ? text.size() : end + 1;
        }
        if (mucked)
            out.push_back(shown.player);
    }
    return out;
}

SummaryReading read_summary(sites::SiteId site, std::string_view text, std::span<const std::string> names) {
    using ::hands::pokerstars::summary::SummaryKind;
    switch (::hands::pokerstars::summary::summary_kind(text)) {
    case SummaryKind::english:
        return {readers::SummaryKind::summary, site, ::hands::pokerstars::summary::parse_summary(text, names)};
    case SummaryKind::other_language: return {readers::SummaryKind::other_language, site, std::nullopt};
    case SummaryKind::none: break;
    }
    return {};
}

std::optional<SummaryResult> party_poker_tournament(std::string_view, std::span<const std::string>) {
    return std::nullopt;
}

}  // namespace db::hands::readers
