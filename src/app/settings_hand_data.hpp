// What the screen-name commands learn of the user's hands: the hand-history
// folders come from the places chosen in the settings, and the names found as
// hero, the forgetting of files read and the removal of a name's hands go to
// the hand database (answered as not open when there is none). Holds only the
// shared database handle; safe from any thread.
#pragma once

#include <memory>

#include "db/database.hpp"
#include "settings/hand_data.hpp"

namespace app {

class SettingsHandData : public settings::HandData {
public:
    // Over the shared database; null counts as a database that is not open.
    explicit SettingsHandData(std::shared_ptr<db::Database> database);

    // The chosen hand-history folder of PokerStars, Winamax and Party Poker,
    // in that order, for each that is a folder on disk and not listed as
    // unread. GGPoker's folder is never among them.
    std::vector<std::pair<sites::SiteId, std::string>> hand_history_folders(
        const settings::Settings& settings) override;

    settings::WhenOpen<std::vector<std::string>> database_heroes(const std::optional<std::string>& folder) override;

    // The empty list: no hand library is kept.
    std::expected<std::vector<std::string>, std::string> library_heroes(const settings::Settings& settings,
                                                                        std::optional<sites::SiteId> site) override;

    // The empty list: no Winamax accounts folder is read.
    std::vector<std::string> winamax_account_names(const std::string& folder) override;

    settings::WhenOpen<void> read_everything_again() override;

    settings::WhenOpen<std::uint64_t> remove_hands_of(const std::string& name, std::optional<sites::SiteId> site,
                                                      const std::optional<std::string>& time_zone) override;

private:
    // Runs `step` under the database's write lock, its store error turned
    // into its text; nothing when the database is not open.
    template <typename Step>
    auto in_database(Step&& step);

    std::shared_ptr<db::Database> database_;
};

}  // namespace app
