// The hand-history folders the hand library reads now: the detected folders
// of the sites that are read, without Party Poker's and GGPoker's while that
// site's client runs (their clients do not want their files read while they
// play). Site detection and the list of running clients come through
// `SiteLookups`, which the application implements and tests replace. Holds
// no state; safe from any thread the lookups are safe from.
#pragma once

#include <optional>

#include "sites/pokerstars/client_info.hpp"

#include <vector>

#include "hands/library/library.hpp"
#include "settings/settings.hpp"
#include "sites/site_check.hpp"

namespace watcher {

class SiteLookups {
public:
    virtual ~SiteLookups() = default;

    // One check per site, in site order, using the places chosen in the settings.
    virtual std::vector<sites::SiteCheck> detect_all(const settings::Settings& settings) = 0;

    // The sites whose client runs now, every site when the processes cannot
    // be listed; lists the processes again on every call.
    virtual std::vector<sites::SiteId> running_now(const settings::Settings& settings) = 0;

    // What the PokerStars client's files tell of it (version, locale);
    // nothing when no client is found.
    virtual std::optional<sites::pokerstars::ClientInfo> pokerstars_client(const settings::Settings&) {
        return std::nullopt;
    }
};

// `folders` without Party Poker's while its client runs and without
// GGPoker's while its client runs. The processes are listed only for a site
// that has a folder in the list, once per such site.
hands::library::SiteFolders without_open_review_clients(hands::library::SiteFolders folders, SiteLookups& lookups,
                                                        const settings::Settings& settings);

// The folders of the detected sites that are read (hand_history_folders),
// without those of the review clients that run now.
hands::library::SiteFolders library_folders(const settings::Settings& settings, SiteLookups& lookups);

}  // namespace watcher
