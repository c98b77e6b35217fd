// What the screen-name commands learn of the user's hands: the hand-history
// folders of the detected sites, the names found as hero in the files the
// hand database has read (or, with the database not open, in the in-memory
// hand library), the Winamax account folders, the forgetting of files read
// and the removal of a name's hands (after which the watcher's catch-up
// recounts what could not be subtracted). Holds shares of the shared services it
// was made from; safe from any thread.
#pragma once

#include <memory>

#include "app/hand_library.hpp"
#include "db/database.hpp"
#include "runtime/shared_state.hpp"
#include "settings/hand_data.hpp"
#include "watcher/library_folders.hpp"
#include "watcher/watcher.hpp"

namespace app {

class SettingsHandData : public settings::HandData {
public:
    // Over the shared database and hand library (either may be missing:
    // a missing database counts as not open, a missing library as empty) and
    // the registered site lookups.
    explicit SettingsHandData(const runtime::SharedState& state);

    std::vector<std::pair<sites::SiteId, std::string>> hand_history_folders(
        const settings::Settings& settings) override;

    settings::WhenOpen<std::vector<std::string>> database_heroes(const std::optional<std::string>& folder) override;

    std::expected<std::vector<std::string>, std::string> library_heroes(const settings::Settings& settings,
                                                                        std::optional<sites::SiteId> site) override;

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
    std::shared_ptr<HandLibrary> library_;
    std::shared_ptr<watcher::SiteLookups> lookups_;
    std::shared_ptr<watcher::Watcher> watcher_;
};

}  // namespace app
