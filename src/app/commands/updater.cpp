/*
 * Looks for a newer release, downloads its package and installs it, reporting progress to the
 * page. The three commands share PendingUpdate: the check fills in the release found, the download
 * adds its package, and the install uses both. Its mutex is held for short reads and writes but
 * not during network work, so the commands compare versions to notice that the state has moved on.
 * An install needs an earlier check that found a release, but not an earlier download, since it
 * fetches a missing package itself.
 */
#include "app/commands/all.hpp"

#include <cstdint>
#include <optional>

#include "app/declare.hpp"
#include "app/record_codec.hpp"
#include "app/update_state.hpp"
#include "logging/log.hpp"
#include "runtime/shell.hpp"
#include "support/failed.hpp"
#include "support/try.hpp"
#include "updater/minimum.hpp"
#include "updater/updater.hpp"

namespace app {

namespace {

constexpr std::string_view look_failed = "Could not look for an update";
constexpr std::string_view download_failed = "Could not download the update";
constexpr std::string_view install_failed = "Could not install the update";
constexpr std::string_view progress_event = "update-progress";

struct UpdateInfo {
    std::string version;
    std::string current_version;
    std::optional<std::string> notes;
    // True when the running version is below the minimum that the found release's manifest states.
    bool required = false;
};

constexpr auto json_record(std::type_identity<UpdateInfo>, RecordTag) {
    return record("UpdateInfo", field("version", &UpdateInfo::version),
                  field("currentVersion", &UpdateInfo::current_version), field("notes", &UpdateInfo::notes),
                  field("required", &UpdateInfo::required));
}

// Each command builds its own Updater from the shared configuration. A missing configuration and a
// failed build both come back as the error text, to which the callers add what they were trying to
// do.
std::expected<updater::Updater, std::string> build_updater(const Context& context) {
    auto config = TRY(context.state<updater::Config>("updater configuration"));
    return updater::Updater::build(*config);
}

// Sends "update-progress" about once per hundredth of a package of known
// size (and at its last byte), else about every 256 KiB.
class ProgressEvents {
public:
    void operator()(std::uint64_t chunk, std::optional<std::uint64_t> total) {
        received_ += chunk;
        // For 1,000,000 bytes the step is 10,000: with chunks of 4,000, events go out at 12,000
        // and 24,000, as the count restarts from the last event. A package of 50 bytes would give
        // 50 / 100 = 0, which is raised to 1. The second condition below sends the final event
        // even when less than a step remains.
        const std::uint64_t step = total ? std::max<std::uint64_t>(*total / 100, 1) : unknown_size_step;
        if (received_ - at_last_event_ >= step || (total && received_ == *total)) {
            at_last_event_ = received_;
            json::Writer payload;
            payload.begin_object().key("downloaded").value(received_).key("total").value(total).end_object();
            runtime::emit_json(progress_event, payload.take());
        }
    }

private:
    static constexpr std::uint64_t unknown_size_step = 262144;
    std::uint64_t received_ = 0;
    std::uint64_t at_last_event_ = 0;
};

std::expected<updater::Package, std::string> download_with_progress(const updater::Updater& updater,
                                                                    const updater::Release& release) {
    ProgressEvents events;
    // Passed by reference so that the counts stay in this one object even if the callback is
    // copied. It lives until the download returns, and a new one for each download starts the
    // counts at zero.
    return updater.download(release, std::ref(events));
}

// Answers the update's details, or an empty value when there is none. An error marked not_found
// counts as having no update; another error is logged and returned before the pending state is
// touched, so an earlier find and its package survive a failed check.
std::expected<std::optional<UpdateInfo>, std::string> check_for_update(const Context& context) {
    auto pending = TRY(context.state<PendingUpdate>("pending update"));
    auto required_flag = TRY(context.state<UpdateRequired>("update required"));
    auto updater = build_updater(context);
    if (!updater)
        return std::unexpected(support::failed(look_failed, updater.error()));
    std::optional<updater::Release> found;
    if (auto checked = updater->check()) {
        found = std::move(*checked);
    } else if (checked.error().not_found) {
        logging::info("app", "No version is published for updates yet");
    } else {
        std::string text = fmt::format("{}: {}", look_failed, checked.error().text);
        logging::warn("app", text);
        return std::unexpected(std::move(text));
    }

    std::optional<UpdateInfo> info;
    if (found) {
        info = UpdateInfo{found->version, found->current_version, found->notes,
                          updater::below_minimum(found->manifest, found->current_version)};
        // exchange returns the previous value, so the line is logged when the flag first turns
        // true and not on later checks. The flag is left alone when the update is not required.
        if (info->required && !required_flag->required.exchange(true))
            logging::info("app", "This version is below the newest release's minimum: the HUD waits for the update");
    }
    // Locked only now, after the check has finished, so the other commands do not wait on the
    // network.
    std::lock_guard lock(pending->mutex);
    // A package outlives a new check only if it belongs to the release just found: with 1.2.0
    // downloaded, finding 1.2.0 again keeps it, while finding 1.3.0 or nothing drops it. The
    // comparison has to come before found is moved away below.
    if (!found || !pending->downloaded || pending->downloaded->version != found->version)
        pending->downloaded.reset();
    pending->found = std::move(found);
    return info;
}

// Copies the release under the lock, downloads without it, then locks again to store the package.
// Calling it again for a version already downloaded succeeds at once, with no progress events.
std::expected<void, std::string> download_update(const Context& context) {
    auto pending = TRY(context.state<PendingUpdate>("pending update"));
    updater::Release release;
    {
        std::lock_guard lock(pending->mutex);
        if (!pending->found)
            return std::unexpected(support::failed(download_failed, "there is no update to download; look for one first"));
        if (pending->downloaded && pending->downloaded->version == pending->found->version)
            return {};
        release = *pending->found;
    }
    auto updater = build_updater(context);
    if (!updater)
        return std::unexpected(support::failed(download_failed, updater.error()));
    logging::info("app", "Downloading an update", {logging::text("version", release.version)});
    auto package = download_with_progress(*updater, release);
    if (!package) {
        std::string text = fmt::format("{}: {}", download_failed, package.error());
        logging::warn("app", text);
        return std::unexpected(std::move(text));
    }
    logging::info("app", "The update is downloaded and ready to install", {logging::text("version", release.version)});
    std::lock_guard lock(pending->mutex);
    // A check may have replaced the release while the lock was free. The package is stored only if
    // its version is still the one found, so a late 1.2.0 is not kept beside a found 1.3.0.
    if (pending->found && pending->found->version == release.version)
        pending->downloaded = DownloadedPackage{release.version, std::move(*package)};
    return {};
}

// Installs and asks for the restart. The front-end's call is answered null
// once the restart is asked for; the window goes as the application ends.
std::expected<void, std::string> install_update(const Context& context) {
    auto pending = TRY(context.state<PendingUpdate>("pending update"));
    auto restart = TRY(context.state<RestartAfterExit>("restart"));
    updater::Release release;
    updater::Package package;
    {
        std::lock_guard lock(pending->mutex);
        if (!pending->found)
            return std::unexpected(support::failed(install_failed, "there is no update to install; look for one first"));
        release = *pending->found;
        // The package stays empty unless the stored one matches the release's version; the empty
        // value leads to the download further down.
        if (pending->downloaded && pending->downloaded->version == release.version)
            package = pending->downloaded->bytes;
    }
    auto updater = build_updater(context);
    if (!updater)
        return std::unexpected(support::failed(install_failed, updater.error()));
    if (!package) {
        auto downloaded = download_with_progress(*updater, release);
        if (!downloaded)
            return std::unexpected(support::failed(install_failed, downloaded.error()));
        package = std::move(*downloaded);
    }
    logging::info("app", "Installing an update", {logging::text("version", release.version)});
    // A failed install returns here, before a restart or an exit is asked for, so the application
    // keeps running.
    if (auto installed = updater->install(*package); !installed)
        return std::unexpected(support::failed(install_failed, installed.error()));
    // Asked for before the exit, so that the program to start is already known when the
    // application ends.
    restart->ask(updater->config().program);
    runtime::request_exit(0);
    return {};
}

}  // namespace

void add_updater_commands(CommandTable& table) {
    declare(table, {"check_for_update", Mode::async, WindowKind::main}, check_for_update);
    declare(table, {"download_update", Mode::async, WindowKind::main}, download_update);
    declare(table, {"install_update", Mode::async, WindowKind::main}, install_update);
}

}  // namespace app
