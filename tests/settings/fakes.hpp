// Recording stand-ins for what the settings commands call elsewhere.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "settings/effects.hpp"
#include "settings/hand_data.hpp"

namespace settings::testing {

// Records every call as one line of text, in order.
class RecordingEffects : public Effects {
public:
    // The call is recorded before the failure is decided, so attempts on a gone window are listed
    // too.
    std::expected<void, std::string> emit_to(std::string_view window, std::string_view event,
                                             const json::Value& payload) override {
        calls.push_back(fmt::format("emit {} {} {}", window, event, payload.dump()));
        if (failing_windows.contains(std::string(window)))
            return std::unexpected("the window is gone");
        return {};
    }
    void wake_exchange_rates() override { calls.push_back("wake rates"); }
    void hands_changed() override { calls.push_back("hands changed"); }
    void refresh_overlays() override { calls.push_back("refresh overlays"); }
    void tell_hud_changed(const PageValue& hud, std::string_view caller) override {
        // A missing HUD is written as "null", the same text that a JSON null would give.
        calls.push_back(fmt::format("tell hud {} from {}", hud ? hud->dump() : "null", caller));
    }
    void watcher_check() override { calls.push_back("watcher check"); }
    void watcher_look() override { calls.push_back("watcher look"); }

    std::vector<std::string> calls;
    std::set<std::string> failing_windows;
};

// A hand database, library and site detection held in memory.
class FakeHandData : public HandData {
public:
    // Leaves out sites the user has switched off. This call is not recorded, so an empty call list
    // does not rule it out.
    std::vector<std::pair<sites::SiteId, std::string>> hand_history_folders(const Settings& settings) override {
        std::vector<std::pair<sites::SiteId, std::string>> kept;
        for (const auto& [site, folder] : detected)
            if (std::ranges::find(settings.unread_sites, site) == settings.unread_sites.end())
                kept.emplace_back(site, folder);
        return kept;
    }

    // The answer has three outcomes: no value when the database is closed, an error when it fails,
    // and otherwise the names. Closed is checked first, so an error set on a closed database does
    // not show.
    WhenOpen<std::vector<std::string>> database_heroes(const std::optional<std::string>& folder) override {
        calls.push_back("database heroes " + folder.value_or("*"));
        if (!database_open)
            return std::nullopt;
        if (database_error)
            return std::unexpected(*database_error);
        std::vector<std::string> names;
        // Folders come in the map's order, sorted by path, and a name keeps its first place:
        // "/hh/pp" with "Party" comes before "/hh/wmx" with "WinOnly", "Both", "Party", which
        // gives "Party", "WinOnly", "Both".
        for (const auto& [each_folder, heroes] : heroes_by_folder)
            if (!folder || each_folder == *folder)
                for (const std::string& name : heroes)
                    if (std::ranges::find(names, name) == names.end())
                        names.push_back(name);
        return names;
    }

    std::expected<std::vector<std::string>, std::string> library_heroes(const Settings&,
                                                                        std::optional<sites::SiteId> site) override {
        calls.push_back("library heroes");
        if (library_error)
            return std::unexpected(*library_error);
        // A site without an entry gets an empty list through the map's operator[]. The list for
        // all sites is a separate field and is not gathered from the single ones.
        return site ? library_by_site[*site] : library_all;
    }

    std::vector<std::string> winamax_account_names(const std::string& folder) override {
        calls.push_back("winamax accounts " + folder);
        return winamax_accounts;
    }

    WhenOpen<void> read_everything_again() override {
        calls.push_back("read everything again");
        if (!database_open)
            return std::nullopt;
        if (database_error)
            return std::unexpected(*database_error);
        // The inner success is spelled out because an empty pair of braces would mean a closed
        // database.
        return std::expected<void, std::string>{};
    }

    WhenOpen<std::uint64_t> remove_hands_of(const std::string& name, std::optional<sites::SiteId> site,
                                            const std::optional<std::string>& time_zone) override {
        // Recorded before the checks, so the line appears even when the database is closed or
        // fails.
        calls.push_back(fmt::format("remove hands of {} on {} in {}", name,
                                    site ? sites::name(*site) : std::string_view("every site"),
                                    time_zone.value_or("the system's zone")));
        if (!database_open)
            return std::nullopt;
        if (database_error)
            return std::unexpected(*database_error);
        // Gives the preset number whatever the name and site, and removes nothing from the heroes
        // held here.
        return hands_removed;
    }

    std::map<sites::SiteId, std::string> detected;
    std::map<std::string, std::vector<std::string>> heroes_by_folder;
    std::map<sites::SiteId, std::vector<std::string>> library_by_site;
    std::vector<std::string> library_all;
    std::vector<std::string> winamax_accounts;
    // Open and without errors by default; tests change these fields to reach the other outcomes.
    bool database_open = true;
    // Shared by the database calls, so one text fails the lookup, the read again and the removal
    // alike.
    std::optional<std::string> database_error;
    std::optional<std::string> library_error;
    std::uint64_t hands_removed = 0;
    std::vector<std::string> calls;
};

}  // namespace settings::testing
