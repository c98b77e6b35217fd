/*
 * Settles on one data folder, lists the clients, and builds the site's check from both. The folder
 * is the user's choice if it exists, else the outcome of a search filtered through last_found,
 * which carries an earlier result over a failed read. Clients and folder are judged separately, so
 * either can be present without the other.
 */
#include "sites/partypoker/detect.hpp"

#include <map>
#include <mutex>

#include "logging/log.hpp"
#include "sites/folder_reads.hpp"
#include "sites/partypoker/clients.hpp"
#include "sites/partypoker/folders.hpp"
#include "sites/path_components.hpp"
#include "sites/wine/prefixes.hpp"

namespace sites::partypoker {

namespace {

using Path = std::filesystem::path;

// The data folder found last, per search roots' data folder.
std::mutex last_found_mutex;
// Roots without a data folder share the entry whose key is empty.
std::map<std::optional<Path>, Path> last_found;

}  // namespace

std::optional<Path> found_or_last(const pokerstars::SearchRoots& roots,
                                  const std::expected<std::optional<Path>, std::error_code>& outcome) {
    std::lock_guard lock(last_found_mutex);
    // The outcome has three cases: a folder is stored, a completed search without one erases the
    // entry, and an error leaves the entry as it was.
    if (outcome && *outcome) {
        last_found.insert_or_assign(roots.config, **outcome);
        return *outcome;
    }
    if (outcome) {
        last_found.erase(roots.config);
        return std::nullopt;
    }
    logging::debug("sites", "Party Poker's folder could not be read: the one found before stands",
                   {logging::text("error", outcome.error().message())});
    auto found = last_found.find(roots.config);
    if (found == last_found.end())
        return std::nullopt;
    return found->second;
}

SiteCheck detect(const pokerstars::SearchRoots& roots, const SiteLocations& chosen) {
    std::optional<Path> folder;
    // A chosen folder that exists skips the search and leaves last_found untouched. The search
    // runs as an argument, so it is finished before found_or_last takes the lock.
    if (chosen.hand_history && is_folder(*chosen.hand_history))
        folder = Path(*chosen.hand_history);
    else
        folder = found_or_last(roots, search(roots));
    auto clients = client_paths(roots, chosen);
    SiteCheck check{.site = SiteId::partypoker,
                    .status = ok_when(!clients.empty()),
                    .hand_history = ok_when(folder.has_value()),
                    .tournament_summaries = ok_when(folder.has_value())};
    auto prefix = wine::first_prefix(clients);
    // The clients' prefix takes precedence; the data folder is asked only when no client gave one.
    if (!prefix && folder)
        prefix = wine::prefix_holding(*folder);
    if (prefix)
        check.wine_prefix = path_text(*prefix);
    if (folder)
        check.hand_history_path = path_text(*folder);
    return check;
}

}  // namespace sites::partypoker
