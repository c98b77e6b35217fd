#include "hands/library/library.hpp"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "hands/dispatch.hpp"
#include "hands/ggpoker/summary_reader.hpp"
#include "hands/pokerstars/summary/summary_kind.hpp"
#include "hands/refusal_log.hpp"
#include "hands/refusal_report.hpp"
#include "hands/winamax/summary/summary_reader.hpp"
#include "logging/log.hpp"
#include "support/files.hpp"
#include "text/text.hpp"

namespace hands::library {

namespace {

// Tournament summaries lie beside the hand histories in some folders; they
// hold no hands.
bool is_tournament_summary(std::string_view text) {
    return winamax::summary::is_summary(text) || ggpoker::is_summary(text) ||
           pokerstars::summary::summary_kind(text) != pokerstars::summary::SummaryKind::none;
}

// The file's hands join `hands` and its refusals are logged and counted.
// Files that cannot be read, are too big or are not UTF-8 give nothing,
// silently: the library is a fallback, and the hand store's synchronisation
// is the one that tells the user about such files.
void read_file(sites::SiteId site, const FileStamp& stamp, std::vector<Hand>& hands, std::uint64_t& refused) {
    if (stamp.size > largest_hand_history_file)
        return;
    auto bytes = support::files::read_file(stamp.path, largest_hand_history_file);
    if (!bytes || !text::is_valid_utf8(*bytes) || is_tournament_summary(*bytes))
        return;
    for (HandResult& result : parse_file(site, *bytes)) {
        if (result) {
            hands.push_back(std::move(*result));
        } else {
            log_parse_error(site, logging::Level::warn, parser_refused_a_hand, result.error());
            report_refusal(site, result.error());
            ++refused;
        }
    }
}

}  // namespace

Library Library::none() {
    return Library{};
}

std::expected<Library, std::error_code> Library::read_all(const SiteFolders& folders) {
    Library library;
    library.folders_ = folders;
    std::optional<std::error_code> first_error;
    bool any_listed = false;
    for (const auto& [site, folder] : folders) {
        auto stamps = stamp_folder(folder);
        if (!stamps) {
            logging::warn(log_target, "Left out a hand history folder that could not be read: " + stamps.error().message(),
                          {logging::field("site", site)});
            if (!first_error)
                first_error = stamps.error();
            continue;
        }
        any_listed = true;
        for (const FileStamp& stamp : *stamps)
            read_file(site, stamp, library.hands_, library.refused_);
        std::ranges::move(*stamps, std::back_inserter(library.stamps_));
    }
    if (!any_listed && first_error)
        return std::unexpected(*first_error);

    std::ranges::stable_sort(library.hands_, {}, [](const Hand& hand) {
        return std::tie(hand.playedAt.local, hand.id);
    });
    return library;
}

}  // namespace hands::library
