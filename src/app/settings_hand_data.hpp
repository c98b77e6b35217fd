// What the screen-name commands learn of the user's hands, over what this
// build has: the hand-history folders come from the places chosen in the
// settings (detection of the sites' default places is not in this build);
// the hand database's queries and the in-memory hand library are not in this
// build either, so every database step answers as a database that is not
// open, and the library knows no heroes. Holds no state; safe from any
// thread.
#pragma once

#include "settings/hand_data.hpp"

namespace app {

class SettingsHandData : public settings::HandData {
public:
    // The chosen hand-history folder of PokerStars, Winamax and Party Poker,
    // in that order, for each that is a folder on disk and not listed as
    // unread. GGPoker's folder is never among them.
    std::vector<std::pair<sites::SiteId, std::string>> hand_history_folders(
        const settings::Settings& settings) override;

    // Nothing: answered as a database that is not open.
    settings::WhenOpen<std::vector<std::string>> database_heroes(const std::optional<std::string>& folder) override;

    // The empty list: no hand library is kept.
    std::expected<std::vector<std::string>, std::string> library_heroes(const settings::Settings& settings,
                                                                        std::optional<sites::SiteId> site) override;

    // The empty list: no Winamax accounts folder is read.
    std::vector<std::string> winamax_account_names(const std::string& folder) override;

    // Nothing: answered as a database that is not open.
    settings::WhenOpen<void> read_everything_again() override;

    // Nothing: answered as a database that is not open.
    settings::WhenOpen<std::uint64_t> remove_hands_of(const std::string& name, std::optional<sites::SiteId> site,
                                                      const std::optional<std::string>& time_zone) override;
};

}  // namespace app
