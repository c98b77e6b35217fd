/*
 * Detects the installed poker sites, lets the user point at a client or a hand history folder, and
 * reads a site afresh. Detection runs the lookups over the current settings and keeps its result
 * in LastDetection to tell whether anything changed. The two locate commands go from picker to
 * check to settings store, and a closed picker or a refused place is an ordinary answer rather
 * than an error. Choosing a hand history folder or reading a site again also drops the shared hand
 * library, so that later commands do not go on with hands from the earlier folders.
 */
#include "app/commands/all.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/commands/shared_codecs.hpp"
#include "app/declare.hpp"
#include "app/record_codec.hpp"
#include "support/failed.hpp"
#include "app/hand_library.hpp"
#include "app/last_detection.hpp"
#include "app/machine_lookups.hpp"
#include "runtime/shell.hpp"
#include "db/database.hpp"
#include "db/hands/sync.hpp"
#include "logging/log.hpp"
#include "logging/paths.hpp"
#include "reporting/gate.hpp"
#include "settings/settings_json.hpp"
#include "settings/settings_store.hpp"
#include "sites/detect_all.hpp"
#include "sites/ggpoker/client.hpp"
#include "sites/partypoker/clients.hpp"
#include "sites/pokerstars/clients.hpp"
#include "sites/pokerstars/folder_check.hpp"
#include "sites/pokerstars/search_roots.hpp"
#include "sites/winamax/clients.hpp"
#include "support/try.hpp"
#include "watcher/folders_to_read.hpp"
#include "watcher/watcher.hpp"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view sites_log_target = "sites";
constexpr std::string_view sites_store_field = "store";

// The site's name as the page and the dialogs show it.
std::string_view display_name(sites::SiteId site) {
    // There is no default case, so a compiler's switch warning can point here when a site is
    // added. The empty text after the switch serves a value outside the four enumerators.
    switch (site) {
    case sites::SiteId::pokerstars:
        return "PokerStars";
    case sites::SiteId::winamax:
        return "Winamax";
    case sites::SiteId::partypoker:
        return "Party Poker";
    case sites::SiteId::ggpoker:
        return "GGPoker";
    }
    return "";
}

// A folder for a debug line, written so that the line does not name the
// user nor the account.
std::string folder_for_log(const std::optional<std::string>& folder) {
    if (!folder)
        return "none";
    // When the home folder is not known, an empty path is passed in its place.
    return logging::shown_path(*folder, sites::pokerstars::home_folder().value_or(std::filesystem::path()));
}

// What came of pointing at a place: kept, the picker closed, or refused.
struct Located {};
struct PickerClosed {};
struct PlaceRefused {
    std::string problem;
};
using LocateOutcome = std::variant<Located, PickerClosed, PlaceRefused>;

// The words of these three overloads tell the page which alternative it got. A closed picker goes
// out as "cancelled", and only "refused" carries a further field, the problem's text.
constexpr auto json_kind(std::type_identity<Located>, RecordTag) {
    return kind<Located>("located");
}
constexpr auto json_kind(std::type_identity<PickerClosed>, RecordTag) {
    return kind<PickerClosed>("cancelled");
}
constexpr auto json_kind(std::type_identity<PlaceRefused>, RecordTag) {
    return kind("refused", field("problem", &PlaceRefused::problem));
}

struct LocateOutcomeName {
    static constexpr std::string_view name = "LocateOutcome";
};
using LocateCodec = KindsCodec<LocateOutcomeName, LocateOutcome>;

// Hands the path to the check of the site in question. An empty result means nothing was found
// against the place; a text is the reason for refusing it, which locate_site logs and sends to the
// page.
std::optional<std::string> check_client(sites::SiteId site, const fs::path& path) {
    switch (site) {
    case sites::SiteId::pokerstars:
        return sites::pokerstars::check_client(path);
    case sites::SiteId::winamax:
        return sites::winamax::check_client(path);
    case sites::SiteId::partypoker:
        return sites::partypoker::check_client(path);
    case sites::SiteId::ggpoker:
        return sites::ggpoker::check_client(path);
    }
    return std::nullopt;
}

// The next hand command reads the folders again.
void drop_hand_library(const runtime::SharedState& state) {
    // Without a library there is nothing to drop. The reset is done under the library's own mutex
    // because commands declared async may use it at the same time; the holder stays registered and
    // only its content goes.
    if (auto library = state.get<HandLibrary>()) {
        std::lock_guard lock(library->mutex);
        library->library.reset();
    }
}

// Called by detect_sites with the LastDetection mutex held, and only when the checks differ from
// the last ones. The info line leaves out the folder; the debug line passes it through
// folder_for_log.
void log_detection(const std::vector<sites::SiteCheck>& checks) {
    for (const sites::SiteCheck& check : checks) {
        logging::info(sites_log_target, "Site detection changed",
                      {logging::field("site", check.site),
                       logging::field("installed", sites::status_log_name(check.status)),
                       logging::field("hand_history", sites::status_log_name(check.hand_history))});
        logging::debug(sites_log_target, "Hand history folder",
                       {logging::field("site", check.site),
                        logging::text("path", folder_for_log(check.hand_history_path))});
    }
}

std::expected<std::vector<sites::SiteCheck>, std::string> detect_sites(const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>(sites_store_field));
    auto last = TRY(context.state<LastDetection>("last_detection"));
    auto gate = TRY(context.state<reporting::Gate>("gate"));
    // A single copy of the settings serves both the detection and the client lookup below, so the
    // two agree even if the settings change meanwhile.
    const settings::Settings settings = store->get();
    std::shared_ptr<watcher::SiteLookups> lookups = site_lookups(context.shared_state());
    const std::vector<sites::SiteCheck> checks = lookups->detect_all(settings);
    {
        // Comparing, logging and storing happen under one lock. If two detections overlap and both
        // find the same new result, the first stores it and the second sees no difference, so the
        // change is logged once. The detection itself has already run outside the lock.
        std::lock_guard lock(last->mutex);
        if (last->checks != checks) {
            log_detection(checks);
            last->checks = checks;
        }
        // Later reports name the client that runs, and refusals its locale.
        gate->client_known(sites::SiteId::pokerstars, lookups->pokerstars_client(settings));
    }
    return checks;
}

// A client is a folder (the folder holding the Windows client's program in a
// Wine prefix, or an ".app"), so the user picks it with the folder picker.
struct SiteArgs {
    sites::SiteId site{};
};

// Answers three ways without an error: kept, picker closed, or refused with the reason. The error
// side is left for a missing settings store or one that could not keep the place. The store is
// looked up before the picker opens, so the user is not asked for a folder that could not be kept.
std::expected<LocateOutcome, std::string> locate_site(const SiteArgs& args, const Context& context) {
    constexpr std::string_view what = "Could not keep where the client is";
    const sites::SiteId site = args.site;
    auto store = TRY(context.state<settings::SettingsStore>(sites_store_field));
    auto picked = runtime::wait_for_folder(fmt::format("Locate {}", display_name(site)), std::string(context.window()));
    if (!picked)
        return PickerClosed{};
    // A text here means the check failed. The command then ends before the store is touched, so
    // the place kept earlier stays as it was.
    if (auto problem = check_client(site, *picked)) {
        logging::info(sites_log_target, "A client the user pointed at was refused", {logging::text("problem", *problem)});
        return PlaceRefused{*problem};
    }
    if (auto kept = store->locate(site, settings::Place::client, picked->string()); !kept)
        return std::unexpected(support::failed(what, kept.error(), sites_log_target));
    logging::info(sites_log_target, "The user pointed at the client", {logging::field("site", site)});
    return Located{};
}

// Follows the same steps as locate_site, with two more at the end: it logs the folder as the
// settings now hold it, and drops the hand library.
std::expected<LocateOutcome, std::string> locate_hand_history(const SiteArgs& args, const Context& context) {
    constexpr std::string_view what = "Could not keep where the hand histories are";
    const sites::SiteId site = args.site;
    auto store = TRY(context.state<settings::SettingsStore>(sites_store_field));
    auto picked = runtime::wait_for_folder("Choose the hand history folder", std::string(context.window()));
    if (!picked)
        return PickerClosed{};
    if (auto problem = sites::pokerstars::check_hand_history_folder(*picked, sites::pokerstars::home_folder())) {
        logging::info(sites_log_target, "A hand history folder the user pointed at was refused",
                      {logging::text("problem", *problem)});
        return PlaceRefused{*problem};
    }
    if (auto kept = store->locate(site, settings::Place::hand_history, picked->string()); !kept)
        return std::unexpected(support::failed(what, kept.error(), sites_log_target));
    logging::info(sites_log_target, "The user pointed at the hand history folder", {logging::field("site", site)});
    // Read back from the store, so the debug line shows the folder that was kept and not merely
    // the one picked.
    const settings::Settings now = store->get();
    logging::debug(sites_log_target, "Hand history folder chosen",
                   {logging::field("site", site),
                    logging::text("path", folder_for_log(sites::chosen_for(now.sites, site).hand_history))});
    // Comes after the store has kept the new folder. Dropped earlier, the library could be filled
    // again from the old folder by a hand command running in between.
    drop_hand_library(context.shared_state());
    return Located{};
}

// Works in a fixed order: settings first, then the database's record of files read, then the hand
// library, then the watcher. A failure in the first two steps ends the command before the library
// is dropped or the watcher asked to look. The answer is the settings as read_site returned them,
// in compact JSON.
std::expected<Answer, std::string> read_site_again(const SiteArgs& args, const Context& context) {
    constexpr std::string_view what = "Could not read the site again";
    const sites::SiteId site = args.site;
    auto store = TRY(context.state<settings::SettingsStore>(sites_store_field));
    auto settings = store->read_site(site, true);
    if (!settings)
        return std::unexpected(support::failed(what, settings.error(), sites_log_target));

    std::vector<fs::path> folders;
    // The lookup lists folders with the site they belong to. Just those of the site asked for are
    // gathered, so the other sites' folders are not handed to the database call below.
    for (auto& [each, folder] : watcher::folders_to_read(*settings, *site_lookups(context.shared_state())))
        if (each == site)
            folders.push_back(std::move(folder));
    // The database is optional here: without one, the command goes on to the library and the
    // watcher.
    if (auto database = context.shared_state().get<db::Database>()) {
        auto forgotten = database->with(
            [&](db::sqlite::Connection& connection) { return db::hands::forget_files_read_under(connection, folders); });
        // The result has two layers. An empty outer one is passed over, while an error in the
        // inner one is reported as the command's failure.
        if (forgotten && !*forgotten)
            return std::unexpected(support::failed(what, forgotten->error().text(), sites_log_target));
    }
    logging::info(sites_log_target, "A site read again", {logging::text("site", sites::name(site))});
    drop_hand_library(context.shared_state());
    // Asked last, once the files are forgotten and the library dropped, so that the look starts
    // from the new state.
    if (auto watcher = context.shared_state().get<watcher::Watcher>())
        watcher->look();
    return Answer::json_text(settings::compact_text(*settings));
}

}  // namespace

// Stands outside the unnamed namespace because a specialization has to be declared in a namespace
// that encloses its template. It also has to come before the declare calls below that use it,
// since specializing after the first use is ill-formed.
template <>
struct Codec<LocateOutcome> : LocateCodec {};


void add_site_commands(CommandTable& table) {
    const auto site = arguments(field("site", &SiteArgs::site));
    declare(table, {"detect_sites", Mode::async, WindowKind::main}, detect_sites);
    declare(table, {"locate_site", Mode::async, WindowKind::main}, site, locate_site);
    declare(table, {"locate_hand_history", Mode::async, WindowKind::main}, site, locate_hand_history);
    declare(table, {"read_site_again", Mode::async, WindowKind::main}, site, read_site_again);
}

}  // namespace app
