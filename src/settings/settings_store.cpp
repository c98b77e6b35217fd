/*
 * Keeps the held settings, the settings file and the shared consent flag in step. `update`,
 * `locate` and `read_site` hand a lambda to `change`, which runs it on a copy and ends in
 * `keep_locked`. `reset` and `replace_from` take the lock themselves, work on the file directly
 * and then bring memory into line. On all these paths the file comes first, so a failed write or
 * deletion leaves the held settings and the flag as they were.
 */
#include "settings/settings_store.hpp"

#include <algorithm>

#include "logging/log.hpp"
#include "settings/log_target.hpp"
#include "support/files.hpp"
#include "settings/for_the_log.hpp"
#include "settings/settings_file.hpp"
#include "settings/settings_patch.hpp"

namespace settings {

namespace {

std::expected<void, std::error_code> delete_if_there(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);  // a missing file is no error
    if (error)
        return std::unexpected(error);
    return {};
}

}  // namespace

// `consent` must not be null; `open_sharing` sees to that. The flag is set from `held_` because
// `settings` has been moved from by then.
SettingsStore::SettingsStore(std::filesystem::path path, std::shared_ptr<std::atomic<bool>> consent,
                             Settings settings, std::optional<std::filesystem::path> unread_copy)
    : path_(std::move(path)), consent_(std::move(consent)), unread_copy_(std::move(unread_copy)),
      held_(std::move(settings)) {
    consent_->store(held_.consents_to_reports());
}

std::unique_ptr<SettingsStore> SettingsStore::open_sharing(const std::filesystem::path& config_folder,
                                                           std::shared_ptr<std::atomic<bool>> consent) {
    if (!consent)
        consent = std::make_shared<std::atomic<bool>>(false);
    std::filesystem::path file = config_folder / file_name;
    remove_unfinished_write(file);
    ReadSettings read = read_keeping(file);
    // The constructor is private, so `std::make_unique` could not call it.
    return std::unique_ptr<SettingsStore>(
        new SettingsStore(std::move(file), std::move(consent), std::move(read.settings), std::move(read.kept_copy)));
}

Settings SettingsStore::get() const {
    // The copy is made before the lock is released, so a reader cannot see half of a change.
    std::lock_guard lock(mutex_);
    return held_;
}

// Runs with the mutex held by `change`. A `std::mutex` is not recursive, so calling `get` or
// another locking method from here would deadlock.
SettingsStore::Result SettingsStore::keep_locked(Settings working) {
    // An operation that refused or changed nothing ends here, as a success without a write or a
    // log line.
    if (working == held_)
        return held_;
    if (auto written = write(path_, working); !written)
        return std::unexpected(written.error());
    logging::info(log_target, "Settings saved", {logging::Field{"settings", ForTheLog(working).text(), false}});
    consent_->store(working.consents_to_reports());
    held_ = std::move(working);
    return held_;
}

std::expected<void, std::error_code> SettingsStore::reset() {
    std::lock_guard lock(mutex_);
    if (auto deleted = delete_if_there(path_); !deleted)
        return deleted;
    // Assigned directly, since going through `keep_locked` could write the file that was just
    // deleted.
    held_ = Settings{};
    consent_->store(false);
    logging::info(log_target, "Settings reset to the defaults");
    return {};
}

std::expected<void, std::error_code> SettingsStore::replace_from(const std::optional<std::filesystem::path>& backup) {
    std::lock_guard lock(mutex_);
    if (backup) {
        std::error_code error;
        std::filesystem::create_directories(path_.parent_path(), error);
        if (error)
            return std::unexpected(error);
        // The backup is read whole before the settings file is touched, so an unreadable backup
        // leaves that file alone.
        auto content = support::files::read_file(*backup);
        if (!content)
            return std::unexpected(content.error());
        // Through the sibling and a rename, like every write: the settings
        // file never holds half of the backup's copy.
        if (auto replaced = support::files::replace_through(path_, support::files::sibling(path_, "json.partial"), *content); !replaced)
            return replaced;
    } else if (auto deleted = delete_if_there(path_); !deleted) {
        return deleted;
    }
    // Reading the file again serves both branches, the copied file and the deleted one.
    held_ = read(path_);
    consent_->store(held_.consents_to_reports());
    logging::info(log_target, "Settings restored");
    return {};
}

SettingsStore::Result SettingsStore::update(const SettingsPatch& patch) {
    return change([&](Settings& settings) { patch.apply_to(settings); });
}

SettingsStore::Result SettingsStore::locate(sites::SiteId site, Place place, std::string path) {
    return change([&](Settings& settings) {
        // `path` may be moved from here because `change` runs the operation exactly once.
        sites::SiteLocations& locations = settings.sites[site];
        (place == Place::client ? locations.client : locations.hand_history) = std::move(path);
    });
}

SettingsStore::Result SettingsStore::read_site(sites::SiteId site, bool read) {
    return change([&](Settings& settings) {
        // Erasing first keeps the site from being listed twice. Together with the sort, marking a
        // listed site as unread again rebuilds the same sorted list, so `keep_locked` finds no
        // difference.
        std::erase(settings.unread_sites, site);
        if (!read) {
            settings.unread_sites.push_back(site);
            std::ranges::sort(settings.unread_sites);
        }
    });
}

}  // namespace settings
