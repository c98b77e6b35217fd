// The only owner of the user's settings while the application runs. Every
// change goes through one change step: the operation runs on a copy under
// the store's lock, the file is written only when the copy differs, "Settings
// saved" is logged, the error-report consent flag follows the settings, and
// the copy becomes the held settings. The lock is held across the file write,
// so changes apply one after another; readers get copies, never references.
// Safe from any thread. Never call back into the store from an operation, and
// send events only after a change returned.
#pragma once

#include <atomic>
#include <expected>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "settings/settings.hpp"

namespace settings {

class SettingsPatch;

// Which place of a site `SettingsStore::locate` sets.
enum class Place { client, hand_history };

// A template kept by `SettingsStore::save_hud_template`.
struct SavedTemplate {
    Settings settings;
    std::string id;
};

class SettingsStore {
public:
    using Result = std::expected<Settings, std::error_code>;

    // Reads "settings.json" of the config folder (never fails; see
    // `settings::read`), sets the consent flag from it and returns the store.
    // Writes nothing; removes a "settings.json.partial" that a write cut
    // short left behind.
    static std::unique_ptr<SettingsStore> open_sharing(const std::filesystem::path& config_folder,
                                                       std::shared_ptr<std::atomic<bool>> consent);

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A copy of the current settings.
    Settings get() const;

    // The path of the settings file.
    const std::filesystem::path& path() const { return path_; }

    // When the settings file did not read in full at the opening (some or
    // all settings went back to their defaults), where the copy of it was
    // kept; else nothing. The user is told once the window shows.
    const std::optional<std::filesystem::path>& unread_copy() const { return unread_copy_; }

    // The change step: runs `operation` (void(Settings&)) on a working copy
    // and keeps it when it differs; the settings afterwards, or the error of
    // writing the file (the held settings then stay as they were). An
    // operation that refuses leaves the copy untouched and hands its refusal
    // back through what it captured.
    template <typename Operation>
    Result change(Operation&& operation) {
        std::lock_guard lock(mutex_);
        Settings working = held_;
        operation(working);
        return keep_locked(std::move(working));
    }

    // Back to the defaults: deletes the file (a missing one is fine) and
    // closes the consent flag; nothing, or the error of deleting.
    std::expected<void, std::error_code> reset();

    // Takes the settings of a restored backup: with a file, its bytes replace
    // the settings file (through the flushed sibling and a rename); without
    // one, the settings file is deleted. Then the file is read again.
    // Nothing, or the error of the copy or the deletion.
    std::expected<void, std::error_code> replace_from(const std::optional<std::filesystem::path>& backup);

    // Applies a checked patch; the settings afterwards, or the write error.
    Result update(const SettingsPatch& patch);

    // --- HUD templates -------------------------------------------------

    // Makes a template active; the settings when the HUD switched, nothing
    // when it did not (no such template, already active, no HUD value).
    std::expected<std::optional<Settings>, std::error_code> set_hud_template(std::string_view id);

    // Keeps the look that a table showing `table_template` (or the current
    // look) shows as a new template; the settings and its id, or nothing when
    // no template was made (empty name, three templates kept).
    std::expected<std::optional<SavedTemplate>, std::error_code> save_hud_template(
        std::string_view name, const std::optional<std::string>& table_template);

    // Sets one HUD format's width in the look of the table's template (or in
    // the HUD's own look); the settings afterwards.
    Result set_hud_width(std::string_view format, double width, const std::optional<std::string>& table_template);

    // Sets the key that lets panels be dragged; the settings afterwards.
    Result set_drag_key(std::string_view key);

    // --- Screen names and accounts -------------------------------------

    // Makes a cleaned name the user's, on one site or on every site.
    Result add_screen_name(const std::string& name, std::optional<sites::SiteId> site);

    // Takes a name off the user's names, from one site or from every site.
    Result remove_screen_name(const std::string& name, std::optional<sites::SiteId> site);

    // After a restore: every screen name and every name of `names` waits for
    // the user's answer; no name counts as the user's until answered.
    Result hold_restored_accounts(const std::vector<std::string>& names);

    // Settles one waiting name as the user's (`mine`) or not.
    Result answer_restored_account(const std::string& name, bool mine);

    // --- Targeted changes ----------------------------------------------

    // Runs `change` (void(overlay::positions::OverlaySettings&)) on the
    // working copy's overlay part; a change that refuses alters nothing and
    // leaves its refusal in what it captured.
    template <typename Change>
    Result change_overlay(Change&& change) {
        return this->change([&](Settings& settings) { change(settings.overlay); });
    }

    // Sets the client folder or the hand-history folder chosen for a site.
    Result locate(sites::SiteId site, Place place, std::string path);

    // Takes a site off the unread sites (`read`) or puts it on, once, in order.
    Result read_site(sites::SiteId site, bool read);

private:
    SettingsStore(std::filesystem::path path, std::shared_ptr<std::atomic<bool>> consent, Settings settings,
                  std::optional<std::filesystem::path> unread_copy);

    // Steps 4 to 8 of the change step; the lock is held by the caller.
    Result keep_locked(Settings working);

    const std::filesystem::path path_;
    const std::shared_ptr<std::atomic<bool>> consent_;
    const std::optional<std::filesystem::path> unread_copy_;
    mutable std::mutex mutex_;
    Settings held_;
};

}  // namespace settings
