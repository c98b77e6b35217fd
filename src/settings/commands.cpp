/*
 * Carries out the front-end's settings commands by calling the store, the hand data and the
 * effects in turn, and answers with settings the store returned. A failed step ends the command
 * with its error and earlier steps are not undone, so the order of calls decides what a failure
 * leaves behind. Adding a name and suggesting names both rest on heroes(), which looks names up in
 * the hands. When a name becomes the user's, the files are forgotten first and the watcher is
 * woken after that.
 */
#include "settings/commands.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "settings/log_target.hpp"
#include "support/failed.hpp"
#include "logging/log.hpp"
#include "settings/accounts.hpp"
#include "settings/heroes.hpp"
#include "settings/settings_json.hpp"
#include "support/try.hpp"

namespace settings::commands {

namespace {

constexpr std::string_view could_not_save_settings = "Could not save settings";
constexpr std::string_view could_not_save_name = "Could not save the screen name";
constexpr std::string_view could_not_save_names = "Could not save the screen names";
constexpr std::string_view could_not_read_again = "Could not read the hands again";
constexpr std::string_view could_not_remove_hands = "Could not remove the account's hands";

std::unexpected<std::string> fail(std::string_view what, std::string_view cause) {
    return std::unexpected(support::failed(what, cause, log_target));
}

std::unexpected<std::string> fail(std::string_view what, const std::error_code& cause) {
    return std::unexpected(support::failed(what, cause, log_target));
}

bool holds(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

// Sends "settings:replayer" to "main" and "replay", but not to the window
// that made the change; a failed send is only logged.
void tell_replayer_changed(Effects& effects, std::string_view caller, const PageValue& replayer) {
    json::Value payload = replayer.value_or_null();
    for (std::string_view window : {"main", "replay"}) {
        if (window == caller)
            continue;
        if (auto sent = effects.emit_to(window, "settings:replayer", payload); !sent)
            logging::warn(log_target, fmt::format("Could not tell the {} window the replayer settings changed: {}",
                                                  window, sent.error()));
    }
}

// The sites on which a typed name was found as hero, among the account sites.
std::expected<std::vector<sites::SiteId>, std::string> sites_found_on(SettingsStore& store, HandData& data,
                                                                      const std::string& name) {
    Settings fresh = store.get();
    std::vector<sites::SiteId> found;
    for (sites::SiteId site : account_sites) {
        // A failed lookup on one site fails the whole search, so a name is not stored on a partial
        // list of sites.
        std::vector<std::string> names = TRY(heroes(data, fresh, site));
        if (holds(names, name))
            found.push_back(site);
    }
    return found;
}

}  // namespace

Answer get_settings(const SettingsStore& store) {
    return compact_text(store.get());
}

Answer update_settings(SettingsStore& store, Effects& effects, std::string_view window,
                       const UpdateSettingsArgs& args) {
    const SettingsPatch& patch = args.patch;
    // Both checks come before the update, so a refused patch never reaches the store and sets off
    // no follow-ups.
    if (auto checked = patch.check(); !checked)
        return fail(could_not_save_settings, checked.error());
    if (auto allowed = check_window(window, patch); !allowed)
        return fail(could_not_save_settings, allowed.error());
    auto updated = store.update(patch);
    if (!updated)
        return fail(could_not_save_settings, updated.error());

    // Follow-ups go by the keys the patch holds, not by what changed: the
    // same currency sent twice still makes every window show money again.
    if (patch.money) {
        effects.wake_exchange_rates();
        effects.hands_changed();
    }
    if (patch.hud) {
        effects.refresh_overlays();
        effects.tell_hud_changed(updated->hud, window);
    }
    // A new zone needs everything derived from the hands made again, which watcher_look() would
    // not do: it only reads the folders.
    if (patch.time_zone)
        effects.watcher_check();
    if (patch.replayer)
        tell_replayer_changed(effects, window, updated->replayer);
    return compact_text(*updated);
}

std::expected<std::vector<std::string>, std::string> screen_name_suggestions(SettingsStore& store, HandData& data,
                                                                            const SuggestionArgs& args) {
    Settings settings = store.get();
    // With a site, only names counting there are owned: a name kept to PokerStars is still
    // suggested for Winamax. Without one, every stored screen name is left out of the suggestions.
    std::vector<std::string> owned = args.site ? Accounts(settings).on(*args.site) : settings.screen_names;
    std::vector<std::string> found = TRY(heroes(data, settings, args.site));
    // Restored accounts still waiting for an answer are left out whatever the site, since
    // answer_restored_account() settles them.
    std::erase_if(found, [&](const std::string& name) {
        return holds(owned, name) || holds(settings.restored_accounts, name);
    });
    return found;
}

Answer add_screen_name(SettingsStore& store, HandData& data, Effects& effects, const AddScreenNameArgs& args) {
    std::string name = TRY(clean_screen_name(args.name));
    if (!args.own_account)
        return std::unexpected("Only your own accounts can be added: confirm that this one is yours");

    // The result only feeds the log line below, but a failed lookup still ends the command here,
    // before the name is stored.
    std::vector<std::string> found = TRY(heroes(data, store.get(), args.site));
    bool found_in_hand_histories = holds(found, name);

    // One entry for each store call to make. A name found on PokerStars and Winamax gives two
    // entries; found on none of the account sites, it gives a single entry without a site, which
    // stands for every site.
    std::vector<std::optional<sites::SiteId>> to_store;
    if (args.site) {
        to_store.push_back(args.site);
    } else {
        for (sites::SiteId site : TRY(sites_found_on(store, data, name)))
            to_store.push_back(site);
        if (to_store.empty())
            to_store.push_back(std::nullopt);
    }

    Settings stored;
    // The sites are stored one call at a time, so when the second fails the first stays stored.
    // The list is never empty here, and the last answer is the one that reflects all the calls.
    for (std::optional<sites::SiteId> site : to_store) {
        auto added = store.add_screen_name(name, site);
        if (!added)
            return fail(could_not_save_name, added.error());
        stored = std::move(*added);
    }
    logging::info(log_target, "Screen name added",
                  {logging::field("found_in_hand_histories", found_in_hand_histories)});

    // An empty optional means the database is not open, which is no error here; only a step that
    // ran and failed ends the command, with the name already stored. The files have to be
    // forgotten before the watcher looks, or its look would not read them all again.
    if (auto again = data.read_everything_again(); again && !*again)
        return fail(could_not_read_again, again->error());
    effects.watcher_look();
    return compact_text(stored);
}

Answer remove_screen_name(SettingsStore& store, HandData& data, Effects& effects, const RemoveScreenNameArgs& args) {
    auto removed = store.remove_screen_name(args.name, args.site);
    if (!removed)
        return fail(could_not_save_names, removed.error());

    // The hands go even when the settings did not change: the name may never
    // have been the user's, or may stay on other sites.
    auto hands = data.remove_hands_of(args.name, args.site, removed->time_zone);
    // With the database not open there are no stored hands to remove, and taking the name off the
    // settings is already a full success.
    if (!hands)
        return compact_text(*removed);
    // The name is off the settings by now, so a failure here reports an error although that part
    // of the change stays.
    if (!*hands)
        return fail(could_not_remove_hands, hands->error());
    logging::info(log_target, "Screen name removed, with its hands", {logging::field("hands", **hands)});
    if (**hands > 0)
        effects.hands_changed();
    return compact_text(*removed);
}

Answer answer_restored_account(SettingsStore& store, HandData& data, Effects& effects,
                               const AnswerRestoredAccountArgs& args) {
    Settings settings = store.get();
    // This keeps the removal below from touching the hands of a name that was never up for an
    // answer.
    if (!holds(settings.restored_accounts, args.name))
        return std::unexpected("That account was not in the restored backup");

    if (args.mine) {
        // Here the settings are saved first, the reverse of the refusal below: nothing is deleted,
        // and a failure to have the files read again leaves the name confirmed.
        auto answered = store.answer_restored_account(args.name, true);
        if (!answered)
            return fail(could_not_save_name, answered.error());
        logging::info(log_target, "Restored account confirmed");
        if (auto again = data.read_everything_again(); again && !*again)
            return fail(could_not_read_again, again->error());
        effects.watcher_look();
        return compact_text(*answered);
    }

    // The hands go first: when they cannot be removed the name keeps waiting.
    if (auto hands = data.remove_hands_of(args.name, std::nullopt, settings.time_zone)) {
        if (!*hands)
            return fail(could_not_remove_hands, hands->error());
        logging::info(log_target, "Restored account not the user's: its hands removed",
                      {logging::field("hands", **hands)});
        if (**hands > 0)
            effects.hands_changed();
    }
    // Reached once the hands are removed, or with the database not open; in that case no hands
    // were touched and the name is settled all the same.
    auto answered = store.answer_restored_account(args.name, false);
    if (!answered)
        return fail(could_not_save_names, answered.error());
    return compact_text(*answered);
}

}  // namespace settings::commands
